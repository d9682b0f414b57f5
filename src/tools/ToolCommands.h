#pragma once

class frmNotePad;

// Compile (0), Run Application (1) or View Applet (2) on the active document: sets the
// pending tool action and shows the compile window modally.
void ShowCompileWindow(int pendingToolAction);
// Tools > Start Command Window of the frame (in the file dialog's folder) and of an editor
// window (in its source's package root).
void StartCommandWindowFromFrame();
void StartCommandWindowFromEditor(frmNotePad &window);
