#pragma once

#include <QString>

class FindDialog;
class FindInFilesWindow;
class ReplaceDialog;

// The Edit menu's search items and the toolbar's Find button.
void showFindDialog();
void showReplaceDialog();
void findNext();
// Any edit of any editor window starts a new search cycle.
void resetSearchPhase();
// The last editor window closed: an open Find or Replace dialog closes with it.
void closeSearchDialogs();

enum class SearchDialogKind { Find, Replace };

// Opens the dialog (closing the other one) or brings it to the front, primed with the
// editor's selection or else the last search text; the next search begins a new cycle.
// Does nothing while no editor window is open.
void showSearchDialog(SearchDialogKind dialog);

// Where the keyboard focus goes when a search finds something: into the editor window (Find
// Next from the editor), or nowhere, so that an open dialog keeps it and the user can press its
// keys again.
enum class FocusAfterFind { Editor, Unchanged };

// One Find Next in the frame's active editor window: selects the next occurrence, or tells the
// user that there is none.
void findInActiveDocument(FocusAfterFind focus = FocusAfterFind::Editor);
// Replace All in the frame's active editor window under the search record, as one undoable
// change; tells the user how many occurrences it replaced. The next search begins a new cycle.
void replaceAllInActiveDocument(const QString &replacement);

// Edit > Find in Files...: opens the Find in Files window (or brings it to the front), primed
// with the editor's selection and the folder of the active file's package root (for an
// untitled document, the folder searched last).
void showFindInFiles();

// The open dialogs; nullptr when closed.
FindDialog *openFindDialog();
ReplaceDialog *openReplaceDialog();
FindInFilesWindow *openFindInFilesWindow();
