#include "OptionsCommand.h"

// Placeholder until the Options dialog lands.
void ShowOptionsDialog() {}
