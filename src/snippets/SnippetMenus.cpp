#include "SnippetMenus.h"

// Placeholder until the snippets land.
void FillJavaMenu(QMenu &, frmNotePad &) {}
void FillServletMenu(QMenu &, frmNotePad &) {}
