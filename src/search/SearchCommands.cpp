#include "SearchCommands.h"

#include "DocumentSearch.h"
#include "EditorText.h"
#include "FindDialog.h"
#include "FindEngine.h"
#include "ReplaceAll.h"
#include "ReplaceDialog.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>

namespace {

QPointer<FindDialog> g_find;
QPointer<ReplaceDialog> g_replace;

// Opening steps: the other dialog closes, the new one is placed over the frame. An open
// dialog is returned as it is, where the user left it.
template <typename Dialog> Dialog *openDialog(QPointer<Dialog> &dialog, SearchDialog *other)
{
    if (dialog)
        return dialog;
    if (other)
        other->close();
    QWidget *frame = dialogParentWindow();
    dialog = new Dialog(frame);
    QObject::connect(dialog, &SearchDialog::closed, dialog, [&dialog] { dialog = nullptr; });
    if (frame)
        dialog->placeOver(*frame);
    return dialog;
}

} // namespace

FindDialog *openFindDialog()
{
    return g_find;
}

ReplaceDialog *openReplaceDialog()
{
    return g_replace;
}

void showSearchDialog(SearchDialogKind kind)
{
    const EditorWindow *document = activeEditorWindow();
    if (!document)
        return;
    SearchState &state = searchState();
    const QString selected = document->textBox()->selText();
    // A selection is looked for as it is, also when the search text is an expression.
    const QString query = selected.isEmpty()        ? state.searchText
                          : state.regularExpression ? QRegularExpression::escape(selected)
                                                    : selected;

    SearchDialog *dialog = kind == SearchDialogKind::Find
                               ? static_cast<SearchDialog *>(openDialog(g_find, g_replace.data()))
                               : openDialog(g_replace, g_find.data());
    dialog->setQuery(query);
    state.phase = 0;
    if (state.matchCase)
        dialog->matchCaseCheck()->setChecked(true);
    if (state.wholeWord)
        dialog->wholeWordCheck()->setChecked(true);
    if (state.regularExpression)
        dialog->regularExpressionCheck()->setChecked(true);
    if (state.allDocuments)
        dialog->allDocumentsCheck()->setChecked(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void showFindDialog()
{
    showSearchDialog(SearchDialogKind::Find);
}

void showReplaceDialog()
{
    showSearchDialog(SearchDialogKind::Replace);
}

void findNext()
{
    if (searchState().searchText.isEmpty())
        showSearchDialog(SearchDialogKind::Find);
    else
        findInActiveDocument();
}

void resetSearchPhase()
{
    searchState().phase = 0;
}

void closeSearchDialogs()
{
    if (g_find)
        g_find->close();
    if (g_replace)
        g_replace->close();
}

namespace {

// A search text that cannot be searched for is explained in the search dialog, never in a
// message box: the open dialog already says why, otherwise Find opens to say it.
bool explainUnsearchable()
{
    if (searchTextError().isEmpty())
        return false;
    if (!openFindDialog() && !openReplaceDialog())
        showSearchDialog(SearchDialogKind::Find);
    return true;
}

void showFound(EditorWindow *document, FocusAfterFind focus)
{
    if (focus == FocusAfterFind::Editor || document != activeEditorWindow()) {
        // Making another editor window the frame's active one makes the frame the active
        // window too; the dialog the user searches from keeps the keyboard.
        QWidget *keyboard = QApplication::activeWindow();
        if (QMdiSubWindow *sub = document->subWindow())
            sub->mdiArea()->setActiveSubWindow(sub);
        if (focus == FocusAfterFind::Unchanged && keyboard && keyboard != document->window())
            keyboard->activateWindow();
    }
    if (focus == FocusAfterFind::Editor) {
        document->window()->activateWindow();
        document->textBox()->setFocus();
    }
}

} // namespace

void findInActiveDocument(FocusAfterFind focus)
{
    if (searchesAcrossCycle()) {
        if (explainUnsearchable())
            return;
        const CrossFindResult result = findAcrossCycle();
        if (result.found)
            showFound(result.window, focus);
        else
            Messages::inform(result.message);
        return;
    }
    // With no editor window open the text reads as empty and the search fails.
    EditorWindow *document = activeEditorWindow();
    TextBox *box = document ? document->textBox() : nullptr;
    const EditorText text(document ? &document->document().store() : nullptr);
    const int selStart = box ? box->selStart() : 0;
    const int selLength = box ? box->selLength() : 0;

    const FindResult result = findInText(searchState(), text, selStart, selLength);
    // Empty text holds no match, so a match always has its editor window.
    if (result.found && box) {
        searchState() = result.state;
        box->setSelection(result.matchStart, result.matchLength);
        showFound(document, focus);
        return;
    }
    Messages::inform(result.message);
    searchState() = result.state;
}

void replaceAllInActiveDocument(const QString &replacement)
{
    if (explainUnsearchable())
        return;
    const int count = replaceAllAcrossCycle(replacement);
    // Set here too: a replacement equal to what it replaces leaves the text, and so the cycle,
    // as it was.
    searchState().phase = 0;
    Messages::inform(replaceAllMessage(count, searchState().searchText));
}
