#pragma once

class frmFind;
class frmReplace;

// The Edit menu's search items and the toolbar's Find button.
void ShowFindDialog();
void ShowReplaceDialog();
void FindNextCommand();
// Any edit of any editor window starts a new search cycle.
void ResetSearchPhase();
// The last editor window closed: an open Find or Replace dialog closes with it.
void CloseSearchDialogs();

enum class SearchDialogKind { Find, Replace };

// Opens the dialog (closing the other one) or brings it to the front, primed with the
// editor's selection or else the last search text; the next search begins a new cycle.
// Does nothing while no editor window is open.
void ShowSearchDialog(SearchDialogKind dialog);

// One Find Next in the frame's active editor window: selects the next occurrence and gives the
// window the focus, or tells the user that there is none.
void FindInActiveDocument();

// The open dialogs; nullptr when closed.
frmFind *openFindDialog();
frmReplace *openReplaceDialog();
