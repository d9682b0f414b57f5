/*
 * Qt Test suite that drives the Find and Replace dialogs and the Edit menu against real editor
 * windows, and checks selections, document text, undo steps and the messages shown to the user.
 * Each test builds its own TestFrame with documents. It then opens a dialog with showFindDialog or
 * showReplaceDialog followed by openFindDialog or openReplaceDialog, sets the options and the
 * query, clicks buttons and reads the results back. Two pieces of global state are shared: the
 * searchState() record, which the dialogs' check boxes write and later dialogs show again, and the
 * queue of asked messages. init resets both before each test, and askedTexts drains the queue
 * after each step.
 */
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "search/FindDialog.h"
#include "search/ReplaceDialog.h"
#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

// Regular expressions and the search through all open documents, through the dialogs and the
// Edit menu of real editor windows (positions count a line break as CR-LF).
namespace {

// The menu item `item` of the editor windows, chosen while `window` is active.
void trigger(EditorWindow *window, const char *item)
{
    // QVERIFY only returns from this helper on failure, so the menu item is triggered only when
    // the intended window is the active one that menu commands act on.
    QVERIFY(activeEditorWindow() == window);
    QAction *action = MainFrame::instance()->commandAction(item);
    // Passing the item name as the message makes a missing action name itself in the failure
    // output.
    QVERIFY2(action, item);
    action->trigger();
}

QStringList askedTexts()
{
    // Used to drain the queue after every step, so each check sees only the messages raised by its
    // own click.
    QStringList texts;
    for (const Messages::Asked &asked : Messages::takeAsked())
        texts << asked.text;
    return texts;
}

QString selectionOf(const EditorWindow *window)
{
    // Gives the form "start+length" used by the expected strings; for example, a selection at 8 of
    // length 8 reads "8+8".
    return QStringLiteral("%1+%2")
        .arg(window->textBox()->selStart())
        .arg(window->textBox()->selLength());
}

ReplaceDialog *openReplace(const QString &query, const QString &replacement, bool expression)
{
    showReplaceDialog();
    // Returns null when no Replace dialog is open, so callers can QVERIFY the result.
    ReplaceDialog *replace = openReplaceDialog();
    if (!replace)
        return nullptr;
    replace->regularExpressionCheck()->setChecked(expression);
    // setText replaces any query the dialog prefilled from the selection, so the dialog holds
    // exactly these values.
    replace->queryBox()->setText(query);
    replace->replacementBox()->setText(replacement);
    return replace;
}

} // namespace

class TestCrossSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fresh record keeps the options and query of an earlier test from leaking into this
        // one.
        searchState() = SearchState{};
        // Drops messages left over from earlier tests.
        Messages::takeAsked();
    }

    void expressionFindNext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("selections"); // "!" for the not-found message
        // "int a;\r\n" is 6 characters plus 2 for CR-LF, so the line start is at 8, and "  return"
        // is 8 long: 8+8. The second press finds nothing.
        QTest::newRow("line starts over CR-LF") << "int a;\r\n  return a;\r\n}"
                                                << "^\\s*return"
                                                << "8+8 !";
        // The ";" characters sit at 1 and 5, because "a;" plus CR-LF takes positions 0–3 and "b"
        // is at 4. Each match ends right before a line break.
        QTest::newRow("line ends over CR-LF") << "a;\r\nb;\r\nc"
                                              << ";$"
                                              << "1+1 5+1 !";
        // The \n in the pattern matches the whole CR-LF, so ";\r\nb" counts as 4 characters from
        // 1.
        QTest::newRow("a line break in the pattern") << "a;\r\nb;"
                                                     << ";\\nb"
                                                     << "1+4 !";
        // Empty matches at the two line starts, 0 and 4 (after "ab" plus CR-LF). Each press must
        // move past an empty match rather than find it again.
        QTest::newRow("empty matches advance") << "ab\r\ncd"
                                               << "^"
                                               << "0+0 4+0 !";
        // "1" is at 1, and "22" at 4 with length 2.
        QTest::newRow("digits") << "x1 y22"
                                << "\\d+"
                                << "1+1 4+2 !";
    }

    // Find Next with the caret at the start: each press selects the next match.
    void expressionFindNext()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, selections);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(text);
        window->textBox()->setSelection(0, 0);
        showFindDialog();
        FindDialog *find = openFindDialog();
        QVERIFY(find);
        find->regularExpressionCheck()->setChecked(true);
        find->queryBox()->setText(pattern);
        QVERIFY(find->findNextButton()->isEnabled());
        QStringList steps;
        // Presses once per expected token, so the last press goes past the final match and must
        // raise the not-found message.
        for (qsizetype i = 0; i < selections.split(u' ').size(); ++i) {
            find->findNextButton()->click();
            const QStringList asked = askedTexts();
            if (!asked.isEmpty()) {
                // The message quotes the pattern exactly as typed.
                QCOMPARE(asked, QStringList{QStringLiteral("Cannot find \"%1\"").arg(pattern)});
                steps << QStringLiteral("!");
            } else {
                steps << selectionOf(window);
            }
        }
        QCOMPARE(steps.join(u' '), selections);
    }

    // An invalid expression is explained in the dialog, which cannot search it; no message box.
    void invalidExpressionSaysWhyInTheDialog()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("f(x)"));
        showReplaceDialog();
        ReplaceDialog *replace = openReplaceDialog();
        replace->queryBox()->setText(QStringLiteral("f("));
        // While the expression option is off, "f(" is plain text, so it is valid and searchable.
        QVERIFY(replace->errorLabel()->text().isEmpty());
        QVERIFY(replace->findNextButton()->isEnabled());

        replace->regularExpressionCheck()->setChecked(true);
        // Turning the option on checks the current query at once and shows the reason in the
        // label.
        QCOMPARE(replace->errorLabel()->text(),
                 QStringLiteral("Not a valid regular expression: missing closing parenthesis (at "
                                "character 3)."));
        QVERIFY(!replace->findNextButton()->isEnabled());
        QVERIFY(!replace->replaceButton()->isEnabled());
        QVERIFY(!replace->replaceAllButton()->isEnabled());
        QTest::keyClick(replace->queryBox(), Qt::Key_Return);

        // Typing "x)" completes the query as "f(x)", which is valid, so the error clears and the
        // buttons come back.
        QTest::keyClicks(replace->queryBox(), QStringLiteral("x)"));
        QVERIFY(replace->errorLabel()->text().isEmpty());
        QVERIFY(replace->replaceAllButton()->isEnabled());
        QVERIFY(askedTexts().isEmpty());

        // F3 with the invalid expression kept and no dialog open shows the dialog instead.
        replace->queryBox()->setText(QStringLiteral("(("));
        // Cancel closes the dialog with the invalid "((" left as the query.
        replace->cancelButton()->click();
        QVERIFY(!openReplaceDialog());
        trigger(window, "mnuSearchFindNext");
        FindDialog *find = openFindDialog();
        QVERIFY(find);
        // The error shown in the newly opened Find dialog proves the invalid query was kept after
        // cancelling.
        QVERIFY(!find->errorLabel()->text().isEmpty());
        QVERIFY(askedTexts().isEmpty());
        // Nothing was searched or changed.
        QCOMPARE(window->textBox()->text(), QStringLiteral("f(x)"));
    }

    // Replace fills the groups of the match it overwrites, one match per press.
    void replaceWithGroups()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("f(a)\r\nf(b)"));
        window->textBox()->setSelection(0, 0);
        ReplaceDialog *replace =
            openReplace(QStringLiteral("f\\((\\w)\\)"), QStringLiteral("g(\\1, $1)"), true);
        QVERIFY(replace);
        replace->replaceButton()->click(); // only finds
        QCOMPARE(selectionOf(window), QStringLiteral("0+4"));
        // The second press overwrites the selected "f(a)": both \1 and $1 stand for group 1,
        // giving "g(a, a)". It then selects the next match: 7 characters plus CR-LF puts "f(b)" at
        // 9+4.
        replace->replaceButton()->click();
        QCOMPARE(window->textBox()->text(), QStringLiteral("g(a, a)\r\nf(b)"));
        QCOMPARE(selectionOf(window), QStringLiteral("9+4"));
        // The third press replaces the last match and then finds nothing more, so the not-found
        // message appears.
        replace->replaceButton()->click();
        QCOMPARE(window->textBox()->text(), QStringLiteral("g(a, a)\r\ng(b, b)"));
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Cannot find \"f\\((\\w)\\)\"")});
    }

    void expressionReplaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("message");
        // Only the trailing spaces are removed (one after "a;", two after "b;"); the line breaks
        // stay, which makes 2 matches.
        QTest::newRow("line ends") << "a; \r\nb;  \r\nc"
                                   << "\\s+$"
                                   << ""
                                   << "a;\r\nb;\r\nc"
                                   << "2 occurrences replaced.";
        // Both group syntaxes, $n and \n, work in the replacement.
        QTest::newRow("swap with groups") << "x = y;\r\np = q;"
                                          << "(\\w) = (\\w)"
                                          << "$2 = \\1"
                                          << "y = x;\r\nq = p;"
                                          << "2 occurrences replaced.";
        // \n in the replacement inserts a line break, stored as CR-LF.
        QTest::newRow("new lines from \\n") << "a,b"
                                            << ","
                                            << "\\n"
                                            << "a\r\nb"
                                            << "1 occurrence replaced.";
        // "x*" matches the empty string at 0, 1 and 2, so three dashes are inserted.
        QTest::newRow("empty matches") << "ab"
                                       << "x*"
                                       << "-"
                                       << "-a-b-"
                                       << "3 occurrences replaced.";
        // With no match, the text stays the same and the not-found message replaces the count.
        QTest::newRow("none") << "ab"
                              << "\\d"
                              << "-"
                              << "ab"
                              << "Cannot find \"\\d\"";
    }

    // Replace All with an expression: one undo step brings the text back.
    void expressionReplaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);
        QFETCH(QString, message);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(text);
        ReplaceDialog *replace = openReplace(pattern, replacement, true);
        QVERIFY(replace);
        replace->replaceAllButton()->click();
        QCOMPARE(window->textBox()->text(), replaced);
        QCOMPARE(askedTexts(), QStringList{message});
        // The "none" row leaves nothing to undo, so the undo check applies only where text
        // changed.
        if (window->textBox()->canUndo()) {
            window->textBox()->undo();
            QCOMPARE(window->textBox()->text(), text);
            // The whole Replace All must be exactly one undo step.
            QVERIFY(!window->textBox()->canUndo());
        }
    }

    void allDocumentsFindNext_data()
    {
        // The same cycle runs with plain text and with an expression; "f\\w+" matches the same
        // "foo"s as the plain query.
        QTest::addColumn<bool>("expression");
        QTest::newRow("plain") << false;
        QTest::newRow("expression") << true;
    }

    // Find Next goes on in the next window's document after the active one's end, makes that
    // window active, and ends the cycle where it began.
    void allDocumentsFindNext()
    {
        QFETCH(bool, expression);
        TestFrame frame;
        EditorWindow *first = frame.newDocument(QStringLiteral("foo x\r\nfoo"));
        EditorWindow *second = frame.newDocument(QStringLiteral("none"));
        EditorWindow *third = frame.newDocument(QStringLiteral("y foo"));
        first->subWindow()->mdiArea()->setActiveSubWindow(first->subWindow());
        QCOMPARE(activeEditorWindow(), first);
        // The caret at 2 sits inside the first "foo", so the first match is the second one: "foo
        // x" is 5 characters plus CR-LF, which gives 7.
        first->textBox()->setSelection(2, 0);
        showFindDialog();
        FindDialog *find = openFindDialog();
        find->regularExpressionCheck()->setChecked(expression);
        find->allDocumentsCheck()->setChecked(true);
        find->queryBox()->setText(expression ? QStringLiteral("f\\w+") : QStringLiteral("foo"));
        // Waits until the dialog is really active, so the focus checks at the end mean something.
        QVERIFY(QTest::qWaitForWindowActive(find));

        QStringList steps;
        for (int i = 0; i < 5; ++i) {
            find->findNextButton()->click();
            // Any message counts as "!"; its text is not checked here.
            if (!askedTexts().isEmpty()) {
                steps << QStringLiteral("!");
                continue;
            }
            EditorWindow *active = activeEditorWindow();
            const QString name = active == first    ? QStringLiteral("first")
                                 : active == second ? QStringLiteral("second")
                                 : active == third  ? QStringLiteral("third")
                                                    : QStringLiteral("?");
            steps << name + u':' + selectionOf(active);
        }
        // "second" never shows up because "none" has no match. After returning to first:0+3, the
        // next press reaches the starting point and shows the message. The fifth press finds
        // first:0+3 again.
        QCOMPARE(steps.join(u' '), QStringLiteral("first:7+3 third:2+3 first:0+3 ! first:0+3"));
        // Find Next must not change the text.
        QCOMPARE(first->textBox()->text(), QStringLiteral("foo x\r\nfoo"));
        // The keyboard stays in the dialog, also when the match is in another window.
        QCOMPARE(QApplication::activeWindow(), find);
        QCOMPARE(QApplication::focusWidget(), find->queryBox());
    }

    // Replace All in all documents changes each one in one undo step and counts them all.
    void allDocumentsReplaceAll()
    {
        TestFrame frame;
        EditorWindow *first = frame.newDocument(QStringLiteral("a a"));
        EditorWindow *second = frame.newDocument(QStringLiteral("b"));
        EditorWindow *third = frame.newDocument(QStringLiteral("a\r\nb a"));
        ReplaceDialog *replace = openReplace(QStringLiteral("a"), QStringLiteral("cc"), false);
        replace->allDocumentsCheck()->setChecked(true);
        replace->replaceAllButton()->click();
        // The count adds up across documents: 2 in the first, 0 in the second and 2 in the third.
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("4 occurrences replaced.")});
        QCOMPARE(first->textBox()->text(), QStringLiteral("cc cc"));
        QCOMPARE(second->textBox()->text(), QStringLiteral("b"));
        QCOMPARE(third->textBox()->text(), QStringLiteral("cc\r\nb cc"));
        // Only the documents that were changed become modified.
        QVERIFY(first->document().isModified());
        QVERIFY(!second->document().isModified());
        // Each changed document gets exactly one undo step of its own.
        for (EditorWindow *window : {first, third}) {
            window->textBox()->undo();
            QVERIFY(!window->textBox()->canUndo());
        }
        QCOMPARE(first->textBox()->text(), QStringLiteral("a a"));
        QCOMPARE(third->textBox()->text(), QStringLiteral("a\r\nb a"));

        // Without the option only the active document changes.
        replace->allDocumentsCheck()->setChecked(false);
        replace->replaceAllButton()->click();
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("2 occurrences replaced.")});
        QCOMPARE(activeEditorWindow(), third);
        QCOMPARE(first->textBox()->text(), QStringLiteral("a a"));
    }

    // With the expression option on, a selection opening the dialog is looked for as it is.
    void selectionIsFoundAsItIs()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("axb(1) a.b(1)"));
        // Set before the dialog opens, because the dialog takes its option from the record.
        searchState().regularExpression = true;
        // Selects "a.b(1)", which starts at 7 and is 6 characters long.
        window->textBox()->setSelection(7, 6);
        showFindDialog();
        FindDialog *find = openFindDialog();
        QVERIFY(find->regularExpressionCheck()->isChecked());
        // The selection is escaped, so its metacharacters are matched literally.
        QCOMPARE(find->queryBox()->text(), QStringLiteral("a\\.b\\(1\\)"));
        window->textBox()->setSelection(0, 0);
        find->findNextButton()->click();
        // The caret was moved to 0, so finding 7+6 without a message shows that the escaped query
        // matches only the literal text.
        QCOMPARE(selectionOf(window), QStringLiteral("7+6"));
        QVERIFY(askedTexts().isEmpty());
    }

    // The options are kept in the record and shown again when a dialog opens.
    void optionsMirrorTheRecord()
    {
        TestFrame frame;
        frame.newDocument(QStringLiteral("x"));
        showFindDialog();
        FindDialog *find = openFindDialog();
        find->regularExpressionCheck()->setChecked(true);
        find->allDocumentsCheck()->setChecked(true);
        // Checking a box writes the record right away, not only when a search runs.
        QVERIFY(searchState().regularExpression);
        QVERIFY(searchState().allDocuments);
        // The Find dialog's Replace button opens the Replace dialog, which reads its options from
        // the record.
        find->replaceButton()->click();
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(replace);
        QVERIFY(replace->regularExpressionCheck()->isChecked());
        QVERIFY(replace->allDocumentsCheck()->isChecked());
    }

private:
    TestEnvironment m_environment;
};

// QTEST_MAIN creates the application and runs every private slot, with init before each test. The
// .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCrossSearch)
#include "tst_crosssearch.moc"
