#pragma once

// The Edit menu's search items and the toolbar's Find button.
void ShowFindDialog();
void ShowReplaceDialog();
void FindNextCommand();
// Any edit of any editor window starts a new search cycle.
void ResetSearchPhase();
// The last editor window closed: an open Find or Replace dialog closes with it.
void CloseSearchDialogs();
