/*
 * Keeps at most one Find in Files window, held in a QPointer so it reads null again once that
 * window, which deletes itself on close, is gone. showFindInFiles creates the window on first use
 * and seeds its options and query from the shared search record. It then takes the query from a
 * one-line selection in the active editor and the folder from that document's package root.
 * Finally it brings the window forward with the query selected, ready for typing over.
 */
#include "FindInFilesWindow.h"
#include "SearchCommands.h"
#include "SearchState.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "java/SourceIntrospection.h"
#include "ui/Workspace.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {

// Cleared by QPointer itself when the window is destroyed, so a closed window is never reused.
QPointer<FindInFilesWindow> g_findInFiles;

// The folder that holds the package root of the document's file, as the tools find it; empty
// for an untitled document.
QString packageRootOf(const EditorWindow &window)
{
    const Document &document = window.document();
    if (document.isUntitled())
        return {};
    const QString text = document.text();
    // The qualified name the source declares when there is one, otherwise the name read from the
    // source.
    const QString className = qualifiedClassName(text).value_or(classNameFromSource(text));
    return QDir::toNativeSeparators(
        QDir::cleanPath(classRootDirectory(className, document.filePath())));
}

} // namespace

FindInFilesWindow *openFindInFilesWindow()
{
    // Null when no window is open.
    return g_findInFiles;
}

void showFindInFiles()
{
    // Only a new window takes the shared record's options and text, so an open window keeps what
    // the user last set in it.
    const bool fresh = !g_findInFiles;
    if (fresh) {
        g_findInFiles = new FindInFilesWindow(dialogParentWindow());
        const SearchState &state = searchState();
        g_findInFiles->matchCaseCheck()->setChecked(state.matchCase);
        g_findInFiles->wholeWordCheck()->setChecked(state.wholeWord);
        g_findInFiles->regularExpressionCheck()->setChecked(state.regularExpression);
        g_findInFiles->queryBox()->setText(state.searchText);
    }
    if (const EditorWindow *window = activeEditorWindow()) {
        // A selection within one line is what the user wants to find.
        const QString selected = window->textBox()->selText();
        // With regular expressions on, the selection is escaped so that it still matches
        // literally, e.g. "a.b" becomes "a\.b".
        if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
            g_findInFiles->queryBox()->setText(g_findInFiles->regularExpressionCheck()->isChecked()
                                                   ? QRegularExpression::escape(selected)
                                                   : selected);
        const QString root = packageRootOf(*window);
        // A window that is still searching keeps its folder, so the folder box goes on showing the
        // one under search.
        if (!root.isEmpty() && (fresh || !g_findInFiles->isSearching()))
            g_findInFiles->folderBox()->setText(root);
    }
    g_findInFiles->show();
    g_findInFiles->raise();
    g_findInFiles->activateWindow();
    g_findInFiles->queryBox()->setFocus();
    g_findInFiles->queryBox()->selectAll();
}
