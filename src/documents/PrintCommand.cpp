#include "PrintCommand.h"

// Placeholder until printing lands.
void PrintDocument(frmNotePad &) {}
