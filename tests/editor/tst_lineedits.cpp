/*
 * Tests the line-edit functions on a bare block of text, without a view. linesOf maps a character
 * range of a TextStore to the first and last line it touches. indent, unindent, toggleComment and
 * the two move functions each take the block's text with anchor and caret offsets and return a
 * BlockEdit holding the new text and the moved selection. Each row writes the selection as marks,
 * which MarkedText parses into offsets and writes back for comparison. The last test covers a
 * selection end that lies one past the block, at the next line's start.
 */
#include "MarkedText.h"
#include "editor/LineEdits.h"
#include "editor/TextStore.h"

#include <QTest>

// The line commands over a block of lines, the selection marked in it ("[" anchor, "|"
// caret): the block's new text and where the selection goes.
class tst_LineEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesOf_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // "ab\ncd\nef": a=0 b=1 LF=2 c=3 d=4 LF=5 e=6 f=7
        QTest::newRow("caret") << 4 << 4 << 1 << 1;
        QTest::newRow("caret at a line's start") << 3 << 3 << 1 << 1;
        QTest::newRow("within a line") << 0 << 2 << 0 << 0;
        QTest::newRow("across a break") << 1 << 4 << 0 << 1;
        QTest::newRow("whole lines end at the next one's start") << 0 << 6 << 0 << 1;
        QTest::newRow("one character into the next line") << 0 << 7 << 0 << 2;
        // End 8 equals the text length and still maps to the last line.
        QTest::newRow("the whole text") << 0 << 8 << 0 << 2;
    }
    void linesOf()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, first);
        QFETCH(int, last);
        TextStore store;
        store.setText(QStringLiteral("ab\ncd\nef"));
        const LineEdits::LineSpan lines = LineEdits::linesOf(store, start, end);
        QCOMPARE(lines.first, first);
        QCOMPARE(lines.last, last);
    }

    void edits_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        const QString tab = QStringLiteral("\t");
        const QString four = QStringLiteral("    ");
        const auto row = [](const char *name, const char *command, const QString &unit,
                            const QString &before, const QString &after) {
            QTest::newRow(name) << QString::fromLatin1(command) << unit << before << after;
        };

        row("indent lines", "indent", tab, u"[ab\ncd|"_qs, u"[\tab\n\tcd|"_qs);
        // Anchor and caret move by the unit added on their lines, so they stay on the same
        // characters: anchor 1 becomes 2 and caret 4 becomes 6.
        row("indent keeps the columns selected", "indent", tab, u"a[b\nc|d"_qs, u"\ta[b\n\tc|d"_qs);
        row("indent by spaces", "indent", four, u"[a\n b|"_qs, u"[    a\n     b|"_qs);
        // A line with no characters gets no unit, while a line of blanks does, as the next row
        // shows.
        row("indent skips empty lines", "indent", tab, u"[a\n\nb|"_qs, u"[\ta\n\n\tb|"_qs);
        row("indent blank lines", "indent", tab, u"[a\n  \nb|"_qs, u"[\ta\n\t  \n\tb|"_qs);
        row("indent, caret before the anchor", "indent", tab, u"|a\nb["_qs, u"|\ta\n\tb["_qs);

        row("unindent tabs", "unindent", tab, u"[\ta\n\t\tb|"_qs, u"[a\n\tb|"_qs);
        row("unindent spaces", "unindent", four, u"[    a\n      b|"_qs, u"[a\n  b|"_qs);
        row("unindent short of a unit", "unindent", four, u"[  a\nb|"_qs, u"[a\nb|"_qs);
        // With a tab as the unit, spaces are removed up to the tab width passed in (8 in edits()):
        // twelve spaces lose eight, leaving four.
        row("unindent spaces by a tab's width", "unindent", tab, QString(12, u' ') + u"x|"_qs,
            u"    x|"_qs);
        // This row and the next show that indentation is removed from its end, next to the text:
        // here the tab goes and the four spaces stay, and in the next row the four spaces go and
        // the tab stays.
        row("unindent the tab after spaces", "unindent", four, u"    \ta|"_qs, u"    a|"_qs);
        row("unindent the unit after a tab", "unindent", four, u"\t    a|"_qs, u"\ta|"_qs);
        // A caret inside the removed blanks goes to where they ended, offset 0 here.
        row("caret in the removed blanks", "unindent", four, u"  |  a"_qs, u"|a"_qs);
        row("line without indentation stays", "unindent", tab, u"[x\n\ty|"_qs, u"[x\ny|"_qs);

        row("comment lines", "comment", tab, u"[int a;\nint b;|"_qs, u"[// int a;\n// int b;|"_qs);
        // Markers go at the smallest indentation of the lines, four spaces here, so the deeper
        // line keeps its other four spaces after "// ".
        row("comment at the common indentation", "comment", tab, u"[    a;\n        b;|"_qs,
            u"[    // a;\n    //     b;|"_qs);
        // The shared indentation is a common prefix of characters, not a width: "\t  " and "\t"
        // share only the tab.
        row("comment mixed blanks at what they share", "comment", tab, u"[\t  a;\n\tb;|"_qs,
            u"[\t//   a;\n\t// b;|"_qs);
        row("comment skips blank lines", "comment", tab, u"[a;\n\n  \nb;|"_qs,
            u"[// a;\n\n  \n// b;|"_qs);
        // Lines are uncommented only when every non-blank line has a marker. One plain line makes
        // every line get a new marker, so "// a;" becomes "// // a;".
        row("comment when one line lacks it", "comment", tab, u"[// a;\nb;|"_qs,
            u"[// // a;\n// b;|"_qs);
        // A block of only blank lines still gets a marker, placed after the blanks, with the caret
        // after it.
        row("comment a blank line alone", "comment", tab, u"  |"_qs, u"  // |"_qs);
        row("comment the caret's line", "comment", tab, u"int |a;"_qs, u"// int |a;"_qs);
        // A marker with no space after it is removed too. The space after a marker goes with it
        // when present.
        row("uncomment", "comment", tab, u"[// a;\n//b;|"_qs, u"[a;\nb;|"_qs);
        row("uncomment indented", "comment", tab, u"[    // a;\n\t// b;|"_qs, u"[    a;\n\tb;|"_qs);
        // A caret inside the removed marker goes to the start of what remains.
        row("uncomment, caret in the marker", "comment", tab, u"/|/ a"_qs, u"|a"_qs);
        row("uncomment keeps the caret on its character", "comment", tab, u"// int |a;"_qs,
            u"int |a;"_qs);

        row("move a line up", "up", tab, u"above\nmo|ved"_qs, u"mo|ved\nabove"_qs);
        row("move lines up", "up", tab, u"x\n[a\nb|"_qs, u"[a\nb|\nx"_qs);
        row("move a line down", "down", tab, u"mo|ved\nbelow"_qs, u"below\nmo|ved"_qs);
        row("move lines down", "down", tab, u"[a\nb|\nx"_qs, u"x\n[a\nb|"_qs);
        row("move an empty line", "down", tab, u"|\nx"_qs, u"x\n|"_qs);
    }
    void edits()
    {
        QFETCH(QString, command);
        QFETCH(QString, unit);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const MarkedText block = MarkedText::parse(before);
        LineEdits::BlockEdit edit;
        // The block includes the neighbouring line, so moving a line up is the same edit as moving
        // the block's first line down, and moving a line down is the same as moving the last line
        // up.
        if (command == u"indent")
            edit = LineEdits::indent(block.text, block.anchor, block.position, unit);
        else if (command == u"unindent")
            edit = LineEdits::unindent(block.text, block.anchor, block.position, unit, 8);
        else if (command == u"comment")
            edit = LineEdits::toggleComment(block.text, block.anchor, block.position);
        else if (command == u"up")
            edit = LineEdits::moveFirstLineDown(block.text, block.anchor, block.position);
        else
            edit = LineEdits::moveLastLineUp(block.text, block.anchor, block.position);
        // Only the text and selection of the result are compared.
        QCOMPARE(MarkedText::mark(edit.text, edit.anchor, edit.position), after);
    }

    // A selection that ends at the start of the line after the block (whole lines selected)
    // keeps its end there, moved by what the block gained or lost.
    void selectionEndPastTheBlock()
    {
        const QString block = QStringLiteral("a\nb");
        // nextLine is the offset just after a break following the block: 3 + 1 = 4.
        const int nextLine = int(block.size()) + 1;
        const LineEdits::BlockEdit indented = LineEdits::indent(block, 0, nextLine, u"\t"_qs);
        QCOMPARE(indented.anchor, 0);
        // Indenting "a\nb" adds two tabs, so the text grows to 5 and the end moves from 4 to 6,
        // still one past the block.
        QCOMPARE(indented.position, int(indented.text.size()) + 1);
        const LineEdits::BlockEdit unindented =
            LineEdits::unindent(QStringLiteral("\ta\n\tb"), 0, 6, u"\t"_qs, 8);
        QCOMPARE(unindented.text, block);
        // Unindenting removes two tabs, so the end moves back from 6 to 4.
        QCOMPARE(unindented.position, nextLine);
    }
};

QTEST_APPLESS_MAIN(tst_LineEdits)
#include "tst_lineedits.moc"
