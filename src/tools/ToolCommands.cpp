#include "ToolCommands.h"

// Placeholder until the Java tools land.
void ShowCompileWindow(int) {}
void StartCommandWindowFromFrame() {}
void StartCommandWindowFromEditor(frmNotePad &) {}
