#pragma once

#include "MessagePlaces.h"

#include <optional>

class EditorWindow;

// What follows a successful compile: 0 compile only, 1 Run Application, 2 View Applet. Set
// by the commands just before they show the compile window; never reset.
extern int PendingToolAction;

// Compile (0), Run Application (1) or View Applet (2) on the active document: sets the
// pending tool action and shows the compile window modally.
void ShowCompileWindow(int pendingToolAction);
// Tools > Start Command Window of the frame (in the file dialog's folder) and of an editor
// window (in its source's package root).
void StartCommandWindowFromFrame();
void StartCommandWindowFromEditor(EditorWindow &window);

// The place with its file made absolute against `folder`, when that file exists.
std::optional<SourcePlace> ExistingPlace(const std::optional<SourcePlace> &place,
                                         const QString &folder);
// Opens the place's file (or activates its window) and puts the caret there.
void GoToSourcePlace(const SourcePlace &place);
