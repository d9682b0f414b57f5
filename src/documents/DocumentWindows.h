#pragma once

#include "DocumentTable.h"

class TextBox;

// Creating and closing editor windows, shared by File > New and every way of opening a file.

// Creates the editor window of `slot` for the file `filePath` (empty: an untitled document),
// not shown yet, so that a file's text is in before the window appears.
EditorWindow *createEditorWindow(DocumentSlot slot, const QString &filePath);
// Shows it, maximized and active, in the frame; enables the frame's document buttons. Each time
// it becomes the active window it looks whether its file was changed elsewhere.
void showEditorWindow(EditorWindow *window);

// The window part of File > New: a fresh untitled window, active, with its recent files.
void newUntitledDocument();

// The unload step of a closing editor window: frees its slot and, when it was the last,
// disables the document buttons, announces it (the search dialogs close) and refreshes the
// recent files.
void unloadEditorWindow(EditorWindow &window);

// The text box of the active editor window, or null when there is none.
TextBox *activeTextBox();
