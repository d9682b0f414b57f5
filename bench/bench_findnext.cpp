// Find Next over a 10 MB document with the only occurrence near its end: prints the time each
// call takes (median, fastest, slowest) for the ways a search runs, and what reading the whole
// text would cost for comparison. Measures only; asserts nothing.

#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "search/FindEngine.h"
#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Odd, so the median is the single middle time, index 7 of 15.
constexpr int rounds = 15;

// Repeats a five-line CR-LF block until at least size characters; the reserve covers the overshoot
// of one block.
QString javaText(qsizetype size)
{
    const QString lines = QStringLiteral(
        "    public static void main(String[] args) {\r\n"
        "        int count = 0; // Straße, Größe\r\n"
        "        for (int i = 0; i < args.length; i++) count += args[i].length();\r\n"
        "        System.out.println(\"Count: \" + count);\r\n"
        "    }\r\n");
    QString text;
    text.reserve(size + lines.size());
    while (text.size() < size)
        text += lines;
    return text;
}

// Each round runs prepare untimed, times call alone and reads outcome untimed; only the last
// round's outcome is printed.
void report(const char *what, const std::function<void()> &prepare,
            const std::function<void()> &call, const std::function<QString()> &outcome)
{
    std::vector<double> ms;
    QString seen;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        call();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        seen = outcome();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-50s median %8.2f ms   fastest %8.2f   slowest %8.2f   (%s)\n", what,
                ms[ms.size() / 2], ms.front(), ms.back(), qPrintable(seen));
}

double once(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Order matters: each report changes the shared search state, and the edit rounds leave their
// edits in the document for the cases after them.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config; // never the user's own settings
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    Messages::setTestMode(true); // the not-found message must not wait for a click

    MainFrame frame;
    frame.resize(900, 700);
    frame.show();
    EditorWindow *other =
        createEditorWindow(DocumentTable::allocateDocumentSlot(), QStringLiteral("Untitled:1"));
    EditorWindow *window =
        createEditorWindow(DocumentTable::allocateDocumentSlot(), QStringLiteral("Untitled:2"));
    showEditorWindow(other);
    showEditorWindow(window);
    TextBox *box = window->textBox();

    QString text = javaText(10'000'000);
    // The other document gets the text before the occurrence is inserted, so it has none.
    other->textBox()->setText(text);
    const int needleAt = int(text.size()) - 500;
    text.insert(needleAt, QStringLiteral(" Needle "));
    box->setText(text);
    // The word starts one past needleAt, after its leading space; where should report this offset.
    const int expected = needleAt + 1;
    std::printf("document: %d characters, %d lines; occurrence at %d\n", box->textLength(),
                box->lineCount(), expected);

    SearchState &state = searchState();
    // Lower case: it finds Needle only while case is ignored.
    state.searchText = QStringLiteral("needle");
    // Every timed search begins with the caret at 0 and the search phase reset.
    const auto fromStart = [&] {
        box->setSelection(0, 0);
        resetSearchPhase();
    };
    // The start of the selection a successful search leaves, for comparison with expected.
    const auto where = [&] {
        return box->selLength() ? QStringLiteral("selected %1").arg(box->selStart())
                                : QStringLiteral("not found");
    };
    const auto activate = [&](EditorWindow *document) {
        frame.mdiArea()->setActiveSubWindow(document->subWindow());
    };

    // The editor lays its text out on first use; that is not the search's time.
    std::printf("editor: first move of the caret to the end         %8.2f ms\n", once([&] {
                    box->setSelection(box->textLength(), 0);
                    QApplication::processEvents();
                }));
    // The first search is timed apart from the repeated ones.
    std::printf("first Find Next in a document                      %8.2f ms\n", once([&] {
                    fromStart();
                    findInActiveDocument();
                }));
    report(
        "Find Next after switching documents",
        [&] {
            // A search in the other document, which has no occurrence, leaves a message that
            // takeAsked takes; the timed search is then the first after switching back.
            activate(other);
            findInActiveDocument(); // the search now holds the other document
            Messages::takeAsked();
            activate(window);
            fromStart();
        },
        [] { findInActiveDocument(); }, where);

    report(
        "Find Next, ignoring case", fromStart, [] { findInActiveDocument(); }, where);
    // Match Case needs the exact Needle.
    state.matchCase = true;
    state.searchText = QStringLiteral("Needle");
    std::printf("first Find Next with Match Case                    %8.2f ms\n", once([&] {
                    fromStart();
                    findInActiveDocument();
                }));
    report(
        "Find Next, match case", fromStart, [] { findInActiveDocument(); }, where);
    state.matchCase = false;
    state.searchText = QStringLiteral("needle");
    // The occurrence has spaces on both sides, so it passes as a whole word.
    state.wholeWord = true;
    report(
        "Find Next, whole word", fromStart, [] { findInActiveDocument(); }, where);
    state.searchText = QStringLiteral("coun"); // 460,000 occurrences, none a whole word
    // The outcome counts the messages taken, not a position.
    report(
        "Find Next, whole word, every occurrence rejected", fromStart,
        [] { findInActiveDocument(); },
        [] { return QStringLiteral("%1 message").arg(Messages::takeAsked().size()); });
    // The options go back to the plain lowercase search for the edit cases.
    state.wholeWord = false;
    state.searchText = QStringLiteral("needle");

    report(
        "Find Next after typing a character",
        [&] {
            // One x at offset 0 per round: after 15 rounds the occurrence lies 15 characters past
            // expected.
            box->setSelection(0, 0);
            box->replaceSelection(QStringLiteral("x"));
            box->setSelection(0, 0);
        },
        [] { findInActiveDocument(); }, where);
    report(
        "Find Next after pasting 3 lines",
        [&] {
            // Three lines are inserted at offset 100 before each search, so the occurrence moves
            // later each round.
            box->setSelection(100, 0);
            box->replaceSelection(QStringLiteral("a\r\nb\r\nc"));
            box->setSelection(0, 0);
        },
        [] { findInActiveDocument(); }, where);
    report(
        "whole cycle without an occurrence",
        [&] {
            // absent appears nowhere in the text, so the search covers the whole cycle without a
            // match; searchText stays absent afterwards.
            state.searchText = QStringLiteral("absent");
            fromStart();
        },
        [] { findInActiveDocument(); },
        [] { return QStringLiteral("%1 message").arg(Messages::takeAsked().size()); });

    // Baselines: the cost of copying the whole text and of upper-casing it character by character.
    std::printf("for comparison, one copy of the whole text       %8.2f ms\n",
                once([&] { (void)box->text(); }));
    const QString whole = box->text();
    std::printf("for comparison, upper-casing the whole text      %8.2f ms\n",
                once([&] { (void)upperCasePerCharacter(whole); }));
    // Both windows are closed before the application ends.
    window->closeAgreed();
    other->closeAgreed();
    return 0;
}
