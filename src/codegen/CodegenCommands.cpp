#include "CodegenCommands.h"

// Placeholder until the generators land.
void ShowNewFileWizard() {}
void ShowAddMethodDialog() {}
