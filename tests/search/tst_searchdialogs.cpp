/*
 * Drives the Find and Replace dialogs through their buttons, access keys and the editor's menu
 * commands. It checks what they leave in the editor, in the shared search record and in the
 * message queue. Each test builds a TestFrame with one or more documents, opens a dialog with
 * trigger or a show function, and fetches it with openFindDialog or openReplaceDialog. init resets
 * the record and drains the queue, so askedTexts sees only the current test's boxes and every
 * cycle starts at phase 0. Selections are compared as Selection values, so a failure prints
 * start+length.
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

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// The menu item `item` of the editor windows, chosen while `window` is active.
void trigger(EditorWindow *window, const char *item)
{
    // Menu commands act on the active editor, so the window must be active first. A failed QVERIFY
    // here returns from this helper only; the test records the failure and goes on.
    QVERIFY(activeEditorWindow() == window);
    // QVERIFY2 prints the item name if there is no action by that name.
    QAction *action = MainFrame::instance()->commandAction(item);
    QVERIFY2(action, item);
    action->trigger();
}

SearchDialog *openDialog(const QString &which)
{
    // Any name other than Find gives the Replace dialog.
    if (which == u"Find")
        return openFindDialog();
    return openReplaceDialog();
}

QPoint expectedPlace(const MainFrame &frame)
{
    // The dialog's top-left corner is expected at the frame's horizontal middle and 30% down its
    // outer height: a frame at (100, 50) sized 800 by 600 gives (500, 230).
    const QRect outer = frame.frameGeometry();
    return {outer.left() + outer.width() / 2, outer.top() + qRound(outer.height() * 0.3)};
}

struct Selection {
    int start;
    int length;
    // The defaulted == lets QCOMPARE compare selections field by field.
    bool operator==(const Selection &) const = default;
};

Selection selectionOf(const EditorWindow *window)
{
    return {window->textBox()->selStart(), window->textBox()->selLength()};
}

// Every control inside the dialog, none over another, every caption given the room it needs.
void verifyLayout(const QDialog &dialog)
{
    // Only the dialog's direct children are checked, each against the dialog's rect and against
    // each other.
    const QList<QWidget *> controls = dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : controls) {
        QVERIFY2(dialog.rect().contains(w->geometry()), qPrintable(w->objectName()));
        // Labels and buttons must be at least as wide as their size hint, so no caption is cut.
        if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w))
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
        // Every pair is checked both ways, skipping a control against itself.
        for (const QWidget *other : controls)
            QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                     qPrintable(w->objectName() + " over " + other->objectName()));
    }
}

// An access key clicks its button after a short animation: the click is done once the button
// is up again.
void pressAccessKey(QAbstractButton *button, Qt::Key key)
{
    // The key goes to whichever widget has focus, so the focus must already be inside the dialog.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // The button being down right after the key shows the access key reached this button and no
    // other.
    QVERIFY(button->isDown());
    QTRY_VERIFY(!button->isDown());
}

QStringList askedTexts()
{
    QStringList texts;
    // takeAsked empties the queue, so each call returns only the boxes asked since the last one.
    for (const Messages::Asked &asked : Messages::takeAsked()) {
        texts << asked.text;
        // A box with another title or other buttons adds a marker line, so a comparison with the
        // expected texts fails and shows why.
        if (asked.title != u"Zephlyn" || asked.buttons != QMessageBox::Ok)
            texts << QStringLiteral("(not an OK box titled Zephlyn)");
    }
    return texts;
}

} // namespace

namespace QTest {
template <> char *toString(const Selection &s)
{
    // QTest frees the returned string with delete[], hence qstrdup.
    const QByteArray text = QByteArray::number(s.start) + "+" + QByteArray::number(s.length);
    return qstrdup(text.constData());
}
} // namespace QTest

class TestSearchDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each test begins with an empty record, so an earlier search cannot prime a dialog or
        // leave a cycle under way.
        searchState() = SearchState{};
        Messages::takeAsked();
    }

    void findStartsWithTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("next");
        // The selected last foo is found first, then the search wraps to the one at 0.
        QTest::newRow("word") << "foo bar foo" << 8 << 3 << 0;
        // A selection holding a CR-LF, a then CR-LF then b at 5, primes the query as it is and is
        // found again, then at 0.
        QTest::newRow("two lines") << "a\r\nb a\r\nb" << 5 << 4 << 0;
    }

    void findStartsWithTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, next);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(text);
        window->textBox()->setSelection(start, length);
        trigger(window, "mnuSearchFind");

        FindDialog *find = openFindDialog();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        // The dialog belongs to the main frame, not to the editor window.
        QCOMPARE(find->parentWidget(), &frame.frame());
        QCOMPARE(find->windowTitle(), QStringLiteral("Find"));
        QCOMPARE(find->pos(), expectedPlace(frame.frame()));
        // The query is primed with the selected text.
        QCOMPARE(find->queryBox()->text(), text.mid(start, length));
        QVERIFY(find->findNextButton()->isEnabled());

        // The first search selects the selected text again, the next one moves on.
        find->findNextButton()->click();
        // The first press finds the selection itself, because the cycle starts at its beginning,
        // and stores the query in the record.
        QCOMPARE(selectionOf(window), (Selection{start, length}));
        QCOMPARE(searchState().searchText, text.mid(start, length));
        find->findNextButton()->click();
        QCOMPARE(selectionOf(window), (Selection{next, length}));
        QVERIFY(askedTexts().isEmpty());
    }

    // Enter in the Find dialog finds again and again: the keyboard stays in the dialog while
    // the editor shows each occurrence selected, and the text is never changed.
    void enterTwiceFindsTwice()
    {
        TestFrame frame;
        // Each line is 6 characters plus CR-LF, so the three int words start at 0, 8 and 16.
        const QString text = QStringLiteral("int a;\r\nint b;\r\nint c;");
        EditorWindow *window = frame.newDocument(text);
        trigger(window, "mnuSearchFind");
        FindDialog *find = openFindDialog();
        QVERIFY(QTest::qWaitForWindowActive(find));
        // The dialog opens with the keyboard in its query box.
        QCOMPARE(QApplication::focusWidget(), find->queryBox());
        QTest::keyClicks(find->queryBox(), QStringLiteral("int"));
        // Return in the query box acts as Find Next and leaves the focus where it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(selectionOf(window), (Selection{0, 3}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(selectionOf(window), (Selection{8, 3}));
        QCOMPARE(QApplication::focusWidget(), find->queryBox());
        QVERIFY(find->isActiveWindow());
        // Enter never changes the text, unlike Return in the editor itself.
        QCOMPARE(window->textBox()->text(), text);
        QVERIFY(askedTexts().isEmpty());
        // F3 in the editor still hands it the keyboard.
        frame.frame().activateWindow();
        trigger(window, "mnuSearchFindNext");
        QCOMPARE(selectionOf(window), (Selection{16, 3}));
        // QTRY_COMPARE gives the focus change time to arrive.
        QTRY_COMPARE(QApplication::focusWidget(), window->textBox());
    }

    // Alt+R replaces one occurrence per press and Enter finds the next, all from the keyboard
    // of the Replace dialog.
    void replaceKeysStayInTheDialog()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab ab ab ab"));
        trigger(window, "mnuSearchReplace");
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(QTest::qWaitForWindowActive(replace));
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        // Alt+W moves the keyboard into the replacement box.
        press(Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), replace->replacementBox());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
        TextBox *box = window->textBox();

        pressAccessKey(replace->replaceButton(), Qt::Key_R); // only finds
        QCOMPARE(box->text(), QStringLiteral("ab ab ab ab"));
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        // The second Alt+R replaces the found ab at 0 with X and selects the next ab, now at 2
        // because the text shrank by one.
        pressAccessKey(replace->replaceButton(), Qt::Key_R);
        QCOMPARE(box->text(), QStringLiteral("X ab ab ab"));
        QCOMPARE(selectionOf(window), (Selection{2, 2}));
        pressAccessKey(replace->replaceButton(), Qt::Key_R);
        QCOMPARE(box->text(), QStringLiteral("X X ab ab"));
        QCOMPARE(selectionOf(window), (Selection{4, 2}));
        // Return finds from the current selection on, so the ab at 4 is left alone and the one at
        // 7 is selected.
        press(Qt::Key_Return); // Find Next skips one
        QCOMPARE(selectionOf(window), (Selection{7, 2}));
        QCOMPARE(box->text(), QStringLiteral("X X ab ab"));
        // After both kinds of press, the keyboard is still in the replacement box.
        QCOMPARE(QApplication::focusWidget(), replace->replacementBox());
        QVERIFY(askedTexts().isEmpty());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("message");
        QTest::newRow("any case") << "ab Ab aB"
                                  << "ab"
                                  << "X" << false << false << "X X X"
                                  << "3 occurrences replaced.";
        QTest::newRow("match case") << "ab Ab aB ab"
                                    << "ab"
                                    << "X" << true << false << "X Ab aB X"
                                    << "2 occurrences replaced.";
        QTest::newRow("whole words") << "ab abc (ab) cab"
                                     << "ab"
                                     << "X" << false << true << "X abc (X) cab"
                                     << "2 occurrences replaced.";
        QTest::newRow("one") << "int x;"
                             << "x"
                             << "y" << false << false << "int y;"
                             << "1 occurrence replaced.";
        QTest::newRow("none") << "int x;"
                              << "z"
                              << "y" << false << false << "int x;"
                              << "Cannot find \"z\"";
        // The search goes on after the inserted text, so the ab inside abab is not replaced again.
        QTest::newRow("replacement holds the query") << "ab ab"
                                                     << "ab"
                                                     << "abab" << false << false << "abab abab"
                                                     << "2 occurrences replaced.";
        // An empty replacement deletes each match.
        QTest::newRow("empty replacement") << "a,b,c"
                                           << ","
                                           << "" << false << false << "abc"
                                           << "2 occurrences replaced.";
        // Matches do not overlap: aa at 0 and at 2 are replaced, and the fifth a stays.
        QTest::newRow("no overlaps") << "aaaaa"
                                     << "aa"
                                     << "b" << false << false << "bba"
                                     << "2 occurrences replaced.";
        QTest::newRow("over line breaks") << "ab\r\n  ab\r\n"
                                          << "ab"
                                          << "X" << false << false << "X\r\n  X\r\n"
                                          << "2 occurrences replaced.";
        // Replacing ab with ab still counts 2 and marks the document modified, as the check below
        // expects for every row except none.
        QTest::newRow("replacement equal to the query") << "ab ab"
                                                        << "ab"
                                                        << "ab" << false << false << "ab ab"
                                                        << "2 occurrences replaced.";
    }
    // Alt+A replaces every occurrence under the dialog's options as one undoable step, says
    // how many, and leaves the keyboard in the dialog with a new cycle to begin.
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, replaced);
        QFETCH(QString, message);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(text);
        TextBox *box = window->textBox();
        trigger(window, "mnuSearchReplace");
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(QTest::qWaitForWindowActive(replace));
        // Replace All is disabled while the query is empty.
        QVERIFY(!replace->replaceAllButton()->isEnabled());
        replace->queryBox()->setText(query);
        replace->replacementBox()->setText(replacement);
        replace->matchCaseCheck()->setChecked(matchCase);
        replace->wholeWordCheck()->setChecked(wholeWord);
        replace->queryBox()->setFocus();
        // A Find Next first puts the dialog mid-cycle, so Replace All is checked from there. That
        // Find Next raises a message only when the query is absent.
        replace->findNextButton()->click();
        // Draining here leaves only Replace All's own message for the check after it.
        QVERIFY(askedTexts().isEmpty() || message.startsWith(u"Cannot"));

        pressAccessKey(replace->replaceAllButton(), Qt::Key_A);
        QCOMPARE(box->text(), replaced);
        QCOMPARE(askedTexts(), QStringList{message});
        // Replace All ends the cycle and sets phase back to 0.
        QCOMPARE(searchState().phase, 0);
        QCOMPARE(QApplication::focusWidget(), replace->queryBox());
        QCOMPARE(window->document().isModified(), !message.startsWith(u"Cannot"));
        // There is an undo step only when something was replaced. One undo restores the text and
        // leaves nothing more to undo, so the whole replacement is a single step.
        if (box->canUndo()) {
            box->undo();
            QCOMPARE(box->text(), text);
            QVERIFY(!box->canUndo());
        }
    }

    void emptyQueryCannotSearch()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("foo bar"));
        // An empty selection leaves the query empty, and with it Find Next disabled.
        window->textBox()->setSelection(1, 0);
        showFindDialog();
        FindDialog *find = openFindDialog();
        QVERIFY(find);
        QCOMPARE(find->queryBox()->text(), QString());
        QVERIFY(!find->findNextButton()->isEnabled());
        // Return with an empty query searches nothing: no message, and the caret stays at 1.
        QTest::keyClick(find->queryBox(), Qt::Key_Return);
        QVERIFY(askedTexts().isEmpty());
        QCOMPARE(selectionOf(window), (Selection{1, 0}));

        // Enter is Find Next once the query holds text.
        QTest::keyClicks(find->queryBox(), QStringLiteral("bar"));
        QVERIFY(find->findNextButton()->isEnabled());
        QTest::keyClick(find->queryBox(), Qt::Key_Return);
        // From caret 1, the first bar is at 4.
        QCOMPARE(selectionOf(window), (Selection{4, 3}));
        // Find Next does not close the dialog.
        QVERIFY(openFindDialog());
    }

    void findNextKey()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab ab ab"));

        // Nothing searched yet: F3 opens Find.
        trigger(window, "mnuSearchFindNext");
        FindDialog *find = openFindDialog();
        QVERIFY(find);
        find->queryBox()->setText(QStringLiteral("ab"));
        find->findNextButton()->click();
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        find->close();
        QVERIFY(!openFindDialog());

        // Now F3 searches on, and opens nothing.
        trigger(window, "mnuSearchFindNext");
        QCOMPARE(selectionOf(window), (Selection{3, 2}));
        trigger(window, "mnuSearchFindNext");
        QCOMPARE(selectionOf(window), (Selection{6, 2}));
        // The cycle began at 0, so reaching it again gives Cannot find and leaves the selection at
        // 6.
        trigger(window, "mnuSearchFindNext");
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Cannot find \"ab\"")});
        // F3 with a query never opens a dialog, even after the message.
        QCOMPARE(selectionOf(window), (Selection{6, 2}));
        QVERIFY(!openFindDialog());
        QVERIFY(!openReplaceDialog());
    }

    // Cancel (or Esc) stores the query and options as each dialog's rule says; the close box
    // stores nothing. The record is changed behind the dialog's back to see what is written.
    void closing_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        // Find's Cancel and Esc write the query and both boxes as the dialog shows them, so
        // wholeWord goes back to false.
        QTest::newRow("Find, Cancel") << "Find"
                                      << "cancel"
                                      << "new" << true << false;
        QTest::newRow("Find, Esc") << "Find"
                                   << "esc"
                                   << "new" << true << false;
        // The close box writes nothing: the record keeps old and the values set behind the dialog.
        QTest::newRow("Find, close box") << "Find"
                                         << "close"
                                         << "old" << false << true;
        // Replace's Cancel and Esc write the query and match case, but wholeWord keeps the true
        // set behind the dialog.
        QTest::newRow("Replace, Cancel") << "Replace"
                                         << "cancel"
                                         << "new" << true << true;
        QTest::newRow("Replace, Esc") << "Replace"
                                      << "esc"
                                      << "new" << true << true;
        QTest::newRow("Replace, close box") << "Replace"
                                            << "close"
                                            << "old" << false << true;
    }

    void closing()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, how);
        QFETCH(QString, searchText);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        TestFrame frame;
        frame.newDocument(QStringLiteral("old new"));
        searchState().searchText = QStringLiteral("old");
        showSearchDialog(dialog == u"Find" ? SearchDialogKind::Find : SearchDialogKind::Replace);
        SearchDialog *open = openDialog(dialog);
        QVERIFY(open);
        QCOMPARE(open->queryBox()->text(), QStringLiteral("old"));
        open->queryBox()->setText(QStringLiteral("new"));
        open->matchCaseCheck()->click();
        QVERIFY(searchState().matchCase); // a click writes at once
        searchState().matchCase = false;
        searchState().wholeWord = true;

        if (how == u"cancel")
            open->cancelButton()->click();
        else if (how == u"esc")
            QTest::keyClick(open->queryBox(), Qt::Key_Escape);
        else
            open->close();
        // Each way of closing removes the dialog.
        QVERIFY(!openDialog(dialog));
        QCOMPARE(searchState().searchText, searchText);
        QCOMPARE(searchState().matchCase, matchCase);
        QCOMPARE(searchState().wholeWord, wholeWord);
    }

    void replaceFindsFirstThenReplacesOnePerPress()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab ab ab"));
        trigger(window, "mnuSearchReplace");
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(replace);
        QCOMPARE(replace->windowTitle(), QStringLiteral("Replace"));
        // Replace is disabled until the query holds text.
        QVERIFY(!replace->replaceButton()->isEnabled());
        QTest::keyClicks(replace->queryBox(), QStringLiteral("ab"));
        QVERIFY(replace->replaceButton()->isEnabled());
        replace->replacementBox()->setText(QStringLiteral("X"));
        TextBox *box = window->textBox();

        replace->replaceButton()->click(); // only finds
        QCOMPARE(box->text(), QStringLiteral("ab ab ab"));
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        replace->replaceButton()->click(); // replaces, a new cycle starts after the replacement
        QCOMPARE(box->text(), QStringLiteral("X ab ab"));
        QCOMPARE(selectionOf(window), (Selection{2, 2}));
        // The new cycle starts at 1, just after the inserted X.
        QCOMPARE(searchState().startPosition, 1);
        replace->replaceButton()->click();
        QCOMPARE(box->text(), QStringLiteral("X X ab"));
        QCOMPARE(selectionOf(window), (Selection{4, 2}));
        QVERIFY(askedTexts().isEmpty());
        // The last ab is replaced and none is left, so the press shows Cannot find and resets the
        // phase to 0.
        replace->replaceButton()->click();
        QCOMPARE(box->text(), QStringLiteral("X X X"));
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Cannot find \"ab\"")});
        QCOMPARE(searchState().phase, 0);
        // After the message the next press only searches again.
        replace->replaceButton()->click();
        QCOMPARE(box->text(), QStringLiteral("X X X"));
        // This press has no found match to replace, so it only searches and shows the message
        // again.
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Cannot find \"ab\"")});
    }

    void replaceOverwritesWhateverIsSelected()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab ab ab"));
        showReplaceDialog();
        ReplaceDialog *replace = openReplaceDialog();
        replace->queryBox()->setText(QStringLiteral("ab"));
        replace->replacementBox()->setText(QStringLiteral("X"));
        replace->replaceButton()->click();
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        // Replace writes over the current selection even when it is not the found match, so the a
        // at 3 becomes X.
        window->textBox()->setSelection(3, 1); // the user selects something else
        replace->replaceButton()->click();
        QCOMPARE(window->textBox()->text(), QStringLiteral("ab Xb ab"));
        // After a replacement the search goes on from behind it, so the next ab is at 6.
        QCOMPARE(selectionOf(window), (Selection{6, 2}));
        // With nothing selected the replacement goes in at the caret.
        window->textBox()->setSelection(2, 0);
        replace->replaceButton()->click();
        QCOMPARE(window->textBox()->text(), QStringLiteral("abX Xb ab"));
        // The X inserted at 2 moves the last ab to 7. The ab at 0 lies before the new cycle's
        // start and is skipped.
        QCOMPARE(selectionOf(window), (Selection{7, 2}));
    }

    // An empty replacement with nothing selected changes nothing, and still the press begins a
    // new cycle at the caret, as an edit does: the search goes on from there.
    void emptyReplacementAtTheCaretStartsANewCycle()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab cd ab"));
        trigger(window, "mnuSearchReplace");
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(QTest::qWaitForWindowActive(replace));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        const auto altR = [replace] { pressAccessKey(replace->replaceButton(), Qt::Key_R); };
        altR(); // finds the first
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        window->textBox()->setSelection(4, 0); // the user puts the caret inside "cd"
        altR();
        QCOMPARE(window->textBox()->text(), QStringLiteral("ab cd ab"));
        // Nothing was replaced, yet the new cycle starts at the caret, 4, and the next ab after it
        // is at 6.
        QCOMPARE(searchState().startPosition, 4);
        QCOMPARE(selectionOf(window), (Selection{6, 2}));
        // The cycle that began at the caret goes on to the occurrence before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The wrap reaches the ab at 0, before the cycle's start, without a message.
        QCOMPARE(selectionOf(window), (Selection{0, 2}));
        QCOMPARE(window->textBox()->text(), QStringLiteral("ab cd ab"));
        QVERIFY(askedTexts().isEmpty());
    }

    void switchButtons_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("query");
        QTest::newRow("Find to Replace") << "Find" << false << "typed";
        QTest::newRow("Find to Replace, text selected") << "Find" << true << "sel";
        QTest::newRow("Replace to Find") << "Replace" << false << "typed";
        QTest::newRow("Replace to Find, text selected") << "Replace" << true << "sel";
    }

    void switchButtons()
    {
        QFETCH(QString, from);
        QFETCH(bool, selection);
        QFETCH(QString, query);
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("typed sel"));
        const bool fromFind = from == u"Find";
        showSearchDialog(fromFind ? SearchDialogKind::Find : SearchDialogKind::Replace);
        SearchDialog *old = openDialog(from);
        QVERIFY(old);
        old->queryBox()->setText(QStringLiteral("typed"));
        // Offsets 6 to 9 hold sel; when selected, it primes the new dialog instead of the typed
        // query.
        if (selection)
            window->textBox()->setSelection(6, 3);

        if (fromFind)
            openFindDialog()->replaceButton()->click();
        else
            openReplaceDialog()->findButton()->click();
        // The switch stores the typed query in the record.
        QCOMPARE(searchState().searchText, QStringLiteral("typed"));
        SearchDialog *opened =
            openDialog(fromFind ? QStringLiteral("Replace") : QStringLiteral("Find"));
        QVERIFY(opened);
        // The dialog switched from is closed.
        QVERIFY(!openDialog(from));
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->queryBox()->text(), query);
        // The opened dialog is placed anew, not where the old one stood.
        QCOMPARE(opened->pos(), expectedPlace(frame.frame()));
    }

    void oneDialogAtATimePlacedWhenOpened()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("one two"));
        trigger(window, "mnuSearchFind");
        QVERIFY(openFindDialog());
        trigger(window, "mnuSearchReplace");
        // Only one dialog is open at a time: opening Replace closes Find.
        QVERIFY(!openFindDialog());
        ReplaceDialog *replace = openReplaceDialog();
        QVERIFY(replace);
        QCOMPARE(replace->pos(), expectedPlace(frame.frame()));

        // Shown again while open: not moved, primed with the new selection.
        replace->move(replace->pos() + QPoint(40, 30));
        const QPoint moved = replace->pos();
        window->textBox()->setSelection(4, 3);
        trigger(window, "mnuSearchReplace");
        QCOMPARE(openReplaceDialog(), replace);
        QCOMPARE(replace->pos(), moved);
        // Shown again while open, the dialog takes the new selection two as its query.
        QCOMPARE(replace->queryBox()->text(), QStringLiteral("two"));

        trigger(window, "mnuSearchFind");
        QVERIFY(!openReplaceDialog());
        QVERIFY(openFindDialog());
        // Find opens as a new dialog, at the expected place again.
        QCOMPARE(openFindDialog()->pos(), expectedPlace(frame.frame()));
    }

    void optionBoxesMirrorTheRecord_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Find") << "Find";
        QTest::newRow("Replace") << "Replace";
    }

    void optionBoxesMirrorTheRecord()
    {
        QFETCH(QString, dialog);
        const SearchDialogKind kind =
            dialog == u"Find" ? SearchDialogKind::Find : SearchDialogKind::Replace;
        TestFrame frame;
        frame.newDocument(QStringLiteral("x"));
        showSearchDialog(kind);
        SearchDialog *open = openDialog(dialog);
        QVERIFY(!open->matchCaseCheck()->isChecked());
        QVERIFY(!open->wholeWordCheck()->isChecked());
        // Each click writes its option to the record at once.
        open->matchCaseCheck()->click();
        open->wholeWordCheck()->click();
        QVERIFY(searchState().matchCase);
        QVERIFY(searchState().wholeWord);
        open->close();

        showSearchDialog(kind);
        open = openDialog(dialog);
        // When reopened, the boxes show what the record holds.
        QVERIFY(open->matchCaseCheck()->isChecked());
        QVERIFY(open->wholeWordCheck()->isChecked());
        // Unchecking one box changes only its own option.
        open->wholeWordCheck()->click();
        QVERIFY(!searchState().wholeWord);
        QVERIFY(searchState().matchCase);
    }

    void newCycleOnShowQueryChangeAndEdit()
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab ab"));
        showFindDialog();
        FindDialog *find = openFindDialog();
        find->queryBox()->setText(QStringLiteral("ab"));
        find->findNextButton()->click();
        // Phase 1 means a cycle is under way; typing in the query starts a new one.
        QCOMPARE(searchState().phase, 1);
        QTest::keyClicks(find->queryBox(), QStringLiteral("x"));
        QCOMPARE(searchState().phase, 0);

        find->queryBox()->setText(QStringLiteral("ab"));
        find->findNextButton()->click();
        QCOMPARE(searchState().phase, 1);
        // Showing the dialog again while it is open starts a new cycle too.
        showFindDialog();
        QCOMPARE(searchState().phase, 0);

        // The user types in the editor while the dialog stays open.
        find->findNextButton()->click();
        QCOMPARE(searchState().phase, 1);
        window->textBox()->setSelection(5, 0);
        QTest::keyClicks(window->textBox(), QStringLiteral(" ab"));
        QCOMPARE(window->textBox()->text(), QStringLiteral("ab ab ab"));
        // An edit in the text resets the phase, and the dialog stays open as the same object.
        QCOMPARE(searchState().phase, 0);
        QCOMPARE(openFindDialog(), find);
        QVERIFY(find->isVisible());
    }

    void dialogsCloseWithTheLastEditor_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Find") << "Find";
        QTest::newRow("Replace") << "Replace";
    }

    void dialogsCloseWithTheLastEditor()
    {
        QFETCH(QString, dialog);
        TestFrame frame;
        EditorWindow *first = frame.newDocument(QStringLiteral("one"));
        EditorWindow *second = frame.newDocument(QStringLiteral("two"));
        showSearchDialog(dialog == u"Find" ? SearchDialogKind::Find : SearchDialogKind::Replace);
        QVERIFY(openDialog(dialog));
        // Closing one of two editors keeps the dialog; it closes only with the last one.
        QVERIFY(first->subWindow()->close());
        QVERIFY(openDialog(dialog));
        QVERIFY(second->subWindow()->close());
        QVERIFY(!openDialog(dialog));
    }

    void toolbarFindAndNoEditor()
    {
        TestFrame frame;
        // No editor window: the toolbar's Find does nothing, a search fails at once.
        showFindDialog();
        // Without an editor, no dialog opens.
        QVERIFY(!openFindDialog());
        searchState().searchText = QStringLiteral("Int");
        // A search with no active document reports Cannot find at once.
        findInActiveDocument();
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Cannot find \"Int\"")});

        EditorWindow *window = frame.newDocument(QStringLiteral("int x"));
        frame.frame().commandAction("mnuSearchFind")->trigger(); // also the toolbar's Find
        FindDialog *find = openFindDialog();
        QVERIFY(find);
        // With nothing selected, the query comes from the record: Int.
        QCOMPARE(find->queryBox()->text(), QStringLiteral("Int"));
        find->findNextButton()->click();
        // Case is ignored by default, so Int finds int at 0.
        QCOMPARE(selectionOf(window), (Selection{0, 3}));
    }

    void captionsAndAccessKeys()
    {
        TestFrame frame;
        frame.newDocument(QStringLiteral("x"));
        showFindDialog();
        FindDialog *find = openFindDialog();
        QCOMPARE(find->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Fi&nd What:"));
        // Access keys differ between the dialogs: Find uses N for its label and F for Find Next,
        // while Replace uses them the other way round.
        QCOMPARE(find->findNextButton()->text(), QStringLiteral("&Find Next"));
        QCOMPARE(find->replaceButton()->text(), QStringLiteral("&Replace..."));
        // The buddy makes the label's access key move the focus into the query box.
        QCOMPARE(find->findChild<QLabel *>(QStringLiteral("Label1"))->buddy(), find->queryBox());
        verifyLayout(*find);

        showReplaceDialog();
        ReplaceDialog *replace = openReplaceDialog();
        QCOMPARE(replace->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("&Find What:"));
        QCOMPARE(replace->findNextButton()->text(), QStringLiteral("Find &Next"));
        QCOMPARE(replace->replaceButton()->text(), QStringLiteral("&Replace"));
        QCOMPARE(replace->replaceAllButton()->text(), QStringLiteral("Replace &All"));
        QCOMPARE(replace->findButton()->text(), QStringLiteral("F&ind..."));
        // Label2's access key leads to the replacement box.
        QCOMPARE(replace->findChild<QLabel *>(QStringLiteral("Label2"))->buddy(),
                 replace->replacementBox());
        verifyLayout(*replace);
    }

private:
    TestEnvironment m_environment;
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
