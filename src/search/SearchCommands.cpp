#include "SearchCommands.h"

// Placeholder until search lands.
void ShowFindDialog() {}
void ShowReplaceDialog() {}
void FindNextCommand() {}
void ResetSearchPhase() {}
void CloseSearchDialogs() {}
