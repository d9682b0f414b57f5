#pragma once

#include "DocumentTable.h"

// Creating and closing editor windows, shared by File > New and every way of opening a file.

// Creates the editor window of `slot` with its Tag and Caption, not shown yet, so that a
// file's text is in before the window appears.
frmNotePad *CreateDocumentWindow(DocumentSlot slot, const QString &caption);
// Shows it, maximized and active, in the frame; enables the frame's document buttons.
void ShowDocumentWindow(frmNotePad *window);

// File > New: a fresh untitled window, then the New File wizard over it.
void NewDocument();

// The unload step of a closing editor window: frees its slot and, when it was the last,
// disables the document buttons, closes the search dialogs and refreshes the recent files.
void UnloadDocumentWindow(frmNotePad &window);
