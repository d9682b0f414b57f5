/*
 * Drives the whole-line commands through a real view: each row's text carries its selection as
 * marks, View loads it, a key or a named command is applied, and the result is marked again and
 * compared. After the change a single undo must bring back the starting text. In the command tests
 * nothing may be left to undo after that, which shows the change was one step. The no-change rows
 * check that a move at the text's edge, an indent of empty lines, or any command in a read-only
 * view leaves both the text and the undo history as they were.
 */
#include "MarkedText.h"
#include "ShownEditorView.h"

#include <QTest>

namespace {

// A view whose indentation unit a test picks, as the Java editor's text box picks the file's.
class View : public ShownEditorView
{
public:
    // The selection is set only after the base class holds the text, because its offsets index
    // that text.
    View(const MarkedText &marked, const QString &unit)
        : ShownEditorView(marked.text)
        , m_unit(unit)
    {
        setSelection(marked.anchor, marked.position);
    }

    // Lets each Tab and Shift+Tab row pick a tab or four spaces as the unit.
    QString indentUnit() const override { return m_unit; }

    // Writes the current text back in marked form with the view's anchor and caret, so a result
    // compares directly with a row's expected string.
    QString marked() const { return MarkedText::mark(plainText(), anchor(), position()); }

    // Key sequences as written in menus: "Tab", "Shift+Tab".
    void press(const QString &key)
    {
        // Only the first combination of the parsed sequence is sent. For example, "Shift+Tab"
        // gives Key_Tab with ShiftModifier.
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(this, combination.key(), combination.keyboardModifiers());
    }

private:
    QString m_unit;
};

} // namespace

// The commands on whole lines through the view, the selection marked in the text ("["
// anchor, "|" caret): each is one undo step and keeps the selection over the same text.
class tst_LineCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");

        const QString tab = QStringLiteral("\t");
        const QString four = QStringLiteral("    ");
        QTest::newRow("tab indents the lines of a selection")
            << tab << u"[ab\ncd|"_qs << u"Tab"_qs << u"[\tab\n\tcd|"_qs;
        // An end at the start of the next line selects only the line before it, so "cd" gets no
        // tab and the caret stays before it.
        QTest::newRow("tab indents whole lines selected")
            << tab << u"[ab\n|cd"_qs << u"Tab"_qs << u"[\tab\n|cd"_qs;
        QTest::newRow("tab indents by spaces")
            << four << u"a[b\nc|d"_qs << u"Tab"_qs << u"    a[b\n    c|d"_qs;
        // A selection inside one line is replaced by the unit instead of being indented.
        QTest::newRow("tab replaces a selection within a line")
            << tab << u"a[b|c"_qs << u"Tab"_qs << u"a\t|c"_qs;
        QTest::newRow("tab inserts the spaces of the unit")
            << four << u"a[b|c"_qs << u"Tab"_qs << u"a    |c"_qs;
        QTest::newRow("shift+tab unindents the caret's line")
            << tab << u"\tab|"_qs << u"Shift+Tab"_qs << u"ab|"_qs;
        QTest::newRow("shift+tab unindents a selection")
            << tab << u"[\ta\n\t\tb|"_qs << u"Shift+Tab"_qs << u"[a\n\tb|"_qs;
        // Unindent removes at most one unit: six spaces lose four, leaving two, and four lose all.
        QTest::newRow("shift+tab by the unit of spaces")
            << four << u"[      a\n    b|"_qs << u"Shift+Tab"_qs << u"[  a\nb|"_qs;
        QTest::newRow("backtab unindents")
            << tab << u"\t|ab"_qs << u"Shift+Backtab"_qs << u"|ab"_qs;
        QTest::newRow("home goes to the first character after the indentation")
            << tab << u"\tab|"_qs << u"Home"_qs << u"\t|ab"_qs;
    }
    void keys()
    {
        QFETCH(QString, unit);
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, after);
        const MarkedText start = MarkedText::parse(before);
        View view(start, unit);
        view.press(key);
        QCOMPARE(view.marked(), after);
        // The undo goes through the keyboard like the command. Only the text is compared
        // afterwards, not the selection.
        view.press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(view.plainText(), start.text);
    }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("comment lines") << "comment" << u"[a\nb|"_qs << u"[// a\n// b|"_qs;
        QTest::newRow("uncomment the caret's line") << "comment" << u"  // a|"_qs << u"  a|"_qs;
        QTest::newRow("duplicate the caret's line")
            << "duplicate" << u"ab|c\nx"_qs << u"abc\nab|c\nx"_qs;
        QTest::newRow("duplicate the last line") << "duplicate" << u"x\nab|"_qs << u"x\nab\nab|"_qs;
        // The copy goes after the original, and the selection moves onto the copy: "bc" at 1..3
        // becomes 3..5.
        QTest::newRow("duplicate a selection") << "duplicate" << u"a[bc|d"_qs << u"abc[bc|d"_qs;
        // A backwards selection keeps its direction on the copy.
        QTest::newRow("duplicate a selection made backwards")
            << "duplicate" << u"a|bc[d"_qs << u"abc|bc[d"_qs;
        QTest::newRow("move a line up") << "up" << u"a\nb|"_qs << u"b|\na"_qs;
        QTest::newRow("move selected lines up") << "up" << u"x\n[a\nb|\ny"_qs << u"[a\nb|\nx\ny"_qs;
        QTest::newRow("move whole lines down") << "down" << u"[a\n|b\nc"_qs << u"b\n[a\n|c"_qs;
        // The moved line becomes the last one with no break after it, so an end that was at the
        // next line's start ends at the text's end.
        QTest::newRow("move down before the last line") << "down" << u"[a\n|b"_qs << u"b\n[a|"_qs;
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const MarkedText start = MarkedText::parse(before);
        View view(start, u"\t"_qs);
        run(view, command);
        QCOMPARE(view.marked(), after);
        // One undo must restore the text and leave no more history, which shows the command was a
        // single undo step.
        view.undo();
        QCOMPARE(view.plainText(), start.text);
        QVERIFY(!view.isUndoAvailable());
    }

    // At the text's first or last line a move does nothing, and leaves nothing to undo; a
    // read-only view takes no command.
    void commandsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("up from the first line") << "up" << u"[a|\nb"_qs << false;
        QTest::newRow("down from the last line") << "down" << u"a\n[b|"_qs << false;
        QTest::newRow("indent empty lines") << "indent" << u"[\n|"_qs << false;
        QTest::newRow("read-only comment") << "comment" << u"a|"_qs << true;
        QTest::newRow("read-only duplicate") << "duplicate" << u"a|"_qs << true;
        QTest::newRow("read-only unindent") << "unindent" << u"\ta|"_qs << true;
    }
    void commandsThatChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(bool, readOnly);
        View view(MarkedText::parse(text), u"\t"_qs);
        // Rows with false still run in an editable view.
        view.setReadOnly(readOnly);
        run(view, command);
        // Comparing the marked form checks that the selection is unchanged as well as the text.
        QCOMPARE(view.marked(), text);
        QVERIFY(!view.isUndoAvailable());
    }

private:
    static void run(View &view, const QString &command)
    {
        // Any name not listed here falls through to unindentLines, which is how the "unindent" row
        // reaches it.
        if (command == u"comment")
            view.toggleLineComments();
        else if (command == u"duplicate")
            view.duplicateLineOrSelection();
        else if (command == u"up")
            view.moveLinesUp();
        else if (command == u"down")
            view.moveLinesDown();
        else if (command == u"indent")
            view.indentLines();
        else
            view.unindentLines();
    }
};

QTEST_MAIN(tst_LineCommands)
#include "tst_linecommands.moc"
