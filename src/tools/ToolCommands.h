#pragma once

#include "MessagePlaces.h"
#include "ToolTexts.h"

#include <optional>

class EditorWindow;

// Compile (F5), Run Application (F6) or View Applet (F7) on the active document: compiles it
// while the editor stays free, then shows the compile window or hands over to the Run
// Application or View Applet window. Does nothing while an earlier one is in progress
// (ToolActivity says when).
void startToolAction(ToolAction action);
// Tools > Start Command Window of the frame (in the file dialog's folder) and of an editor
// window (in its source's package root).
void startCommandWindowFromFrame();
void startCommandWindowFromEditor(EditorWindow &window);

// The place with its file made absolute against `folder`, when that file exists.
std::optional<SourcePlace> existingPlace(const std::optional<SourcePlace> &place,
                                         const QString &folder);
// Opens the place's file (or activates its window) and puts the caret there.
void goToSourcePlace(const SourcePlace &place);
