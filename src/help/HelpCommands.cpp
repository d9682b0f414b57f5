#include "HelpCommands.h"

// Placeholder until help lands.
void ShowOnlineDocumentation(Documentation) {}
void ShowAboutBox() {}
