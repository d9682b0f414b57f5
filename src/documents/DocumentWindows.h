#pragma once

#include "DocumentTable.h"

// Creating and closing editor windows, shared by File > New and every way of opening a file.

// Creates the editor window of `slot` with its Tag and Caption and shows it, maximized and
// active, in the frame; enables the frame's document buttons.
frmNotePad *CreateDocumentWindow(DocumentSlot slot, const QString &caption);

// File > New: a fresh untitled window, then the New File wizard over it.
void NewDocument();

// The unload step of a closing editor window: frees its slot and, when it was the last,
// disables the document buttons, closes the search dialogs and refreshes the recent files.
void UnloadDocumentWindow(frmNotePad &window);
