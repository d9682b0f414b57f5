#pragma once

class frmNotePad;

// File > Print of an editor window.
void PrintDocument(frmNotePad &window);
