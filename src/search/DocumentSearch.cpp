/*
 * Runs Find Next, Replace All and Replace for a regular expression or for a search through all
 * open documents, driven by the shared search record. CycleDocuments adapts a list of windows to
 * findInCycle: it reports each document's size and finds matches in the units the search uses. A
 * regular expression works in editor positions over a cached copy of the text, and a plain search
 * works in CR-LF offsets through EditorText. Selections are converted into those units before a
 * search and back into text-box offsets after it.
 */
#include "DocumentSearch.h"

#include "EditorText.h"
#include "FindEngine.h"
#include "RegexSearch.h"
#include "ReplaceAll.h"
#include "SearchCycle.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/LineBreaks.h"
#include "documents/TextBox.h"
#include "editor/TextStore.h"
#include "ui/Workspace.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>
#include <vector>

namespace {

// The text store behind a window's document; every read in this file goes through it.
const TextStore &storeOf(const EditorWindow &window)
{
    return window.document().store();
}

// Finds in the documents of a cycle, each read once however often the cycle comes back to
// it. A regular expression searches the editor's own text (positions), a plain search the
// CR-LF form (offsets).
class CycleDocuments
{
public:
    // The expression is built once for the whole cycle. m_texts gets one empty slot per window
    // here and is never resized, so the references that textOf returns stay valid.
    CycleDocuments(QList<EditorWindow *> windows, const SearchState &state)
        : m_windows(std::move(windows))
        , m_state(state)
        , m_expression(searchExpression(state.searchText, state.matchCase))
        , m_texts(size_t(m_windows.size()))
    {}

    // Example: "ab", a line break, then "c" has an editor length of 4 but a CR-LF length of 5;
    // each search uses the size in its own units.
    QList<qsizetype> sizes() const
    {
        QList<qsizetype> sizes;
        for (const EditorWindow *window : m_windows)
            sizes << (m_state.regularExpression ? storeOf(*window).length()
                                                : crLfLength(storeOf(*window)));
        return sizes;
    }

    // The selection of a document where its finder counts.
    qsizetype toFinder(const EditorWindow &window, int offset) const
    {
        // The text box counts in the CR-LF form, so only a regular expression needs its offsets
        // turned into editor positions.
        return m_state.regularExpression ? window.textBox()->toPosition(offset) : offset;
    }
    // A match as offsets of the text box.
    std::pair<int, int> toSelection(const EditorWindow &window, const TextMatch &match) const
    {
        if (!m_state.regularExpression)
            return {int(match.start), int(match.length)};
        const TextBox *box = window.textBox();
        const int start = box->toOffset(int(match.start));
        // The length comes from converting the end, so a match that spans one line break becomes
        // one unit longer as a selection.
        return {start, box->toOffset(int(match.start + match.length)) - start};
    }

    TextMatch find(int document, qsizetype from, qsizetype before)
    {
        const EditorWindow &window = *m_windows[document];
        if (m_state.regularExpression)
            return findExpression(m_expression, textOf(document), from, before, m_state.wholeWord);
        const SearchPattern pattern{m_state.searchText, m_state.matchCase, m_state.wholeWord};
        const qsizetype at = EditorText(&storeOf(window)).find(pattern, from, before);
        // A plain match is as long as the search text; a negative result becomes an empty
        // TextMatch.
        return at < 0 ? TextMatch{} : TextMatch{at, m_state.searchText.size()};
    }

private:
    const QString &textOf(int document)
    {
        std::optional<QString> &text = m_texts[size_t(document)];
        if (!text)
            text = storeOf(*m_windows[document]).text();
        return *text;
    }

    QList<EditorWindow *> m_windows;
    SearchState m_state;
    QRegularExpression m_expression;
    std::vector<std::optional<QString>> m_texts;
};

// The windows one search goes through: all open ones, or the active one alone.
QList<EditorWindow *> cycleWindows(EditorWindow *active)
{
    // With no active window the list is empty, so findAcrossCycle passes an index of -1 and an
    // empty selection at 0.
    if (!active)
        return {};
    if (!searchState().allDocuments)
        return {active};
    return windowsInWindowOrder();
}

} // namespace

bool searchesAcrossCycle()
{
    // True when either the regular-expression flag or the all-documents flag is set.
    return searchState().regularExpression || searchState().allDocuments;
}

QList<EditorWindow *> windowsInWindowOrder()
{
    EditorWindow *active = activeEditorWindow();
    const QMdiSubWindow *sub = active ? active->subWindow() : nullptr;
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    // When the active window is missing or not in an MDI area, the document table's order is used
    // instead.
    if (!area)
        return DocumentTable::openWindows();
    QList<EditorWindow *> windows;
    for (QMdiSubWindow *each : area->subWindowList()) {
        // Sub-windows that hold anything other than an editor window are skipped.
        if (auto *window = qobject_cast<EditorWindow *>(each->widget()))
            windows << window;
    }
    return windows;
}

QString searchTextError()
{
    const SearchState &state = searchState();
    // Plain text can always be searched for, so only an expression can report an error.
    if (!state.regularExpression)
        return {};
    return expressionError(searchExpression(state.searchText, state.matchCase));
}

CrossFindResult findAcrossCycle()
{
    EditorWindow *active = activeEditorWindow();
    const QList<EditorWindow *> windows = cycleWindows(active);
    CycleDocuments documents(windows, searchState());
    const int activeIndex = int(windows.indexOf(active));
    const TextBox *box = active ? active->textBox() : nullptr;
    // The selection's start and end are both converted, and the length is their difference in the
    // finder's units.
    const qsizetype selStart = box ? documents.toFinder(*active, box->selStart()) : 0;
    const qsizetype selEnd =
        box ? documents.toFinder(*active, box->selStart() + box->selLength()) : 0;
    const CycleResult result =
        findInCycle(searchState(), documents.sizes(), activeIndex, selStart, selEnd - selStart,
                    [&documents](int document, qsizetype from, qsizetype before) {
                        return documents.find(document, from, before);
                    });
    // The record is written back whether or not a match was found, so the cycle's progress carries
    // over to the next call.
    searchState() = result.state;
    if (!result.found)
        return {false, nullptr, result.message};
    // result.document indexes the same window list that was passed to findInCycle.
    EditorWindow *window = windows[result.document];
    const auto [start, length] = documents.toSelection(*window, result.match);
    window->textBox()->setSelection(start, length);
    return {true, window, QString()};
}

int replaceAllAcrossCycle(const QString &replacement)
{
    const SearchState &state = searchState();
    // The expression is built once and used for every window.
    const QRegularExpression expression = searchExpression(state.searchText, state.matchCase);
    int count = 0;
    for (EditorWindow *window : cycleWindows(activeEditorWindow())) {
        TextBox *box = window->textBox();
        int start = 0;
        int length = 0;
        QString replaced;
        if (state.regularExpression) {
            const ExpressionReplacement result = replaceAllMatches(
                expression, storeOf(*window).text(), replacement, state.wholeWord);
            // A document without a match is left untouched and adds nothing to the count.
            if (result.count == 0)
                continue;
            count += result.count;
            // The expression's result is in editor positions and is converted into text-box
            // offsets, as toSelection does.
            start = box->toOffset(int(result.start));
            length = box->toOffset(int(result.start + result.length)) - start;
            replaced = result.replaced;
        } else {
            const ReplaceAllResult result =
                replaceAllInText(state, EditorText(&storeOf(*window)), replacement);
            if (result.count == 0)
                continue;
            count += result.count;
            // The plain result is already in text-box offsets.
            start = result.start;
            length = result.length;
            replaced = result.replaced;
        }
        // One change per document, so one undo step each.
        box->setSelection(start, length);
        box->replaceSelection(replaced);
    }
    return count;
}

QString replacementForSelection(const EditorWindow &window, const QString &replacement)
{
    const SearchState &state = searchState();
    if (!state.regularExpression)
        return replacement;
    const TextBox *box = window.textBox();
    const QString text = storeOf(window).text();
    // The match is anchored at the selection's start and must end exactly at its end. Example:
    // with "a+" and "aa" selected inside "aaa", the greedy match runs past the selection, so no
    // groups are filled in.
    const int start = box->toPosition(box->selStart());
    const int end = box->toPosition(box->selStart() + box->selLength());
    const QRegularExpressionMatch match = searchExpression(state.searchText, state.matchCase)
                                              .match(text, start, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
    // A selection the expression does not match exactly has no groups to fill in.
    if (!match.hasMatch() || match.capturedEnd() != end)
        return expandReplacement(replacement, QRegularExpressionMatch());
    return expandReplacement(replacement, match);
}
