/*
 * Exercises the text box adapter through its public calls and through simulated key presses. It
 * checks that text, selection offsets and line starts count each line break as CR-LF, and that
 * replacing a selection moves the caret and can be undone. It also checks that Tab, Shift+Tab and
 * Enter follow the indentation settings or the file's own indentation. Each data-driven test fills
 * a table in its _data slot, and the matching slot fetches one row per run. Tests that store
 * settings create a TestEnvironment before storing any, and the last test checks the go-to-line
 * answer parser without a box.
 */
#include "documents/GoToLine.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"

#include "TestSupport.h"

#include <QTest>

// The text box adapter: offsets count each line break as CR-LF, whatever the widget stores.
class TestTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row must come back unchanged, including a trailing break, a no-break space, an embedded
    // NUL and non-ASCII letters, so nothing is dropped or rewritten on the way through the widget.
    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one line") << "abc";
        QTest::newRow("lines") << "a\r\nbc\r\n\r\nd";
        QTest::newRow("ends with break") << "a\r\n";
        QTest::newRow("nbsp and nul")
            << QStringLiteral("a\u00a0b") + QChar(0) + QStringLiteral("c");
        QTest::newRow("tabs and unicode") << "\tÄ€\r\n\t\tß";
    }
    void textRoundTrip()
    {
        QFETCH(QString, text);
        TextBox box;
        box.setText(text);
        QCOMPARE(box.text(), text);
        // textLength must equal the QString size, so it too counts CR-LF as two units; for "a\r\n"
        // that is 3.
        QCOMPARE(box.textLength(), text.size());
    }

    void offsets_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("line");
        // "ab\r\ncd\r\n\r\nef": a=0 b=1 CR=2 LF=3 c=4 d=5 CR=6 LF=7 CR=8 LF=9 e=10 f=11
        QTest::newRow("first line") << 0 << 2 << "ab" << 1;
        // Offset 1 with length 4 spans b, CR, LF and c; the caret line stays 1 here, as in the
        // "whole text" row, so caretLine follows the selection's start rather than its end.
        QTest::newRow("across a break") << 1 << 4 << "b\r\nc" << 1;
        QTest::newRow("second line") << 4 << 2 << "cd" << 2;
        QTest::newRow("empty line") << 8 << 0 << "" << 3;
        QTest::newRow("last line") << 10 << 2 << "ef" << 4;
        QTest::newRow("whole text") << 0 << 12 << "ab\r\ncd\r\n\r\nef" << 1;
        QTest::newRow("caret at end") << 12 << 0 << "" << 4;
    }
    void offsets()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        QFETCH(int, line);
        TextBox box;
        box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        // Offsets set in CR-LF units must read back as the same numbers and select the expected
        // characters.
        box.setSelection(start, length);
        QCOMPARE(box.selStart(), start);
        QCOMPARE(box.selLength(), length);
        QCOMPARE(box.selText(), selected);
        QCOMPARE(box.caretLine(), line);
    }

    void replaceSelectionAndLines()
    {
        TextBox box;
        box.setText(QStringLiteral("one\r\ntwo\r\nthree"));
        // Offsets 5 to 7 are "two", which follows "one" and its CR-LF (5 units).
        box.setSelection(5, 3);
        // The replacement is 5 units long and starts at 5, so the caret ends at 5 + 5 = 10 with
        // nothing selected.
        box.replaceSelection(QStringLiteral("2\r\n2b"));
        QCOMPARE(box.text(), QStringLiteral("one\r\n2\r\n2b\r\nthree"));
        QCOMPARE(box.selStart(), 10); // the caret after the inserted text
        QCOMPARE(box.selLength(), 0);
        // There are now four lines: one, 2, 2b and three.
        QCOMPARE(box.lineCount(), 4);
        QCOMPARE(box.lineStartOffset(1), 0);
        QCOMPARE(box.lineStartOffset(3), 8);
        QCOMPARE(box.lineStartOffset(4), 12);
        QCOMPARE(box.lineStartOffset(5), -1);
        // The replacement left an undo step, and emptyUndoBuffer must clear it.
        QVERIFY(box.canUndo());
        box.emptyUndoBuffer();
        QVERIFY(!box.canUndo());
    }

    void longDocumentOffsets()
    {
        // Offsets far beyond 16 bits convert exactly in both directions.
        QString text;
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("line %1\r\n").arg(i);
        TextBox box;
        box.setText(text);
        const int offset = int(text.indexOf(QStringLiteral("line 19999")));
        box.setSelection(offset, 10);
        QCOMPARE(box.selText(), QStringLiteral("line 19999"));
        QCOMPARE(box.caretLine(), 20000);
        QCOMPARE(box.selStart(), offset);
    }

    void tabKey_data()
    {
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("expected");
        // Indent 0 means a tab, and a positive Indent means that many spaces; either way Tab
        // replaces the selected b.
        QTest::newRow("a tab replaces the selection") << 0 << "a\tc";
        QTest::newRow("four spaces replace the selection") << 4 << "a    c";
    }
    void tabKey()
    {
        QFETCH(int, indent);
        QFETCH(QString, expected);
        TestEnvironment env;
        Settings::Indent.store(indent);
        TextBox box;
        box.setText(QStringLiteral("abc"));
        box.setSelection(1, 1);
        QTest::keyClick(&box, Qt::Key_Tab);
        QCOMPARE(box.text(), expected);
    }

    void enterInsertsAPlainBreakWithoutAutoIndent()
    {
        TestEnvironment env;
        Settings::AutoIndent.store(false);
        TextBox box;
        box.setText(QStringLiteral("\tindented"));
        // Offset 9 is the end of "\tindented"; with AutoIndent off, the leading tab is not copied
        // to the new line.
        box.setSelection(9, 0);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("\tindented\r\n"));
    }

    // Typed through the keys: the setting, "Indent" and the text before the caret decide.
    void autoIndent_data()
    {
        QTest::addColumn<bool>("autoIndent");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("text");  // the caret at its end
        QTest::addColumn<QString>("typed"); // "\n" for Enter
        QTest::addColumn<QString>("expected");

        // With Indent 0 the unit added after an opening brace is a tab.
        QTest::newRow("after a brace, a tab")
            << true << 0 << u"class A {"_qs << u"\nx"_qs << u"class A {\r\n\tx"_qs;
        QTest::newRow("after a brace, the spaces of Indent")
            << true << 4 << u"class A {"_qs << u"\nx"_qs << u"class A {\r\n    x"_qs;
        QTest::newRow("the line's indentation kept")
            << true << 0 << u"\tint a;"_qs << u"\nb"_qs << u"\tint a;\r\n\tb"_qs;
        // Each open brace adds one unit to the line after it, so the second level gets two tabs.
        QTest::newRow("nested braces") << true << 0 << u"class A {\r\n\tvoid f() {"_qs << u"\nx"_qs
                                       << u"class A {\r\n\tvoid f() {\r\n\t\tx"_qs;
        // A "}" typed first on the new line drops one unit of the copied indentation.
        QTest::newRow("closing brace outdents") << true << 0 << u"class A {\r\n\tint a;"_qs
                                                << u"\n}"_qs << u"class A {\r\n\tint a;\r\n}"_qs;
        // Indent 2 on a two-space line gives four spaces inside the block, and the "}" returns to
        // two.
        QTest::newRow("closing brace outdents spaces")
            << true << 2 << u"  if (a) {"_qs << u"\nx;\n}"_qs << u"  if (a) {\r\n    x;\r\n  }"_qs;
        // The "}" follows code on its line, so the tab before the code is kept.
        QTest::newRow("closing brace after code stays")
            << true << 0 << u"\tint[] a = {1"_qs << u"}"_qs << u"\tint[] a = {1}"_qs;
        // The brace after // lies inside a comment and adds no indentation.
        QTest::newRow("brace in a comment adds nothing")
            << true << 0 << u"x; // {"_qs << u"\ny"_qs << u"x; // {\r\ny"_qs;
        // The file's four-space indentation wins over Indent 0, so eight spaces follow the second
        // brace.
        QTest::newRow("a file indented by spaces keeps to them")
            << true << 0 << u"class A {\r\n    void f() {"_qs << u"\nx"_qs
            << u"class A {\r\n    void f() {\r\n        x"_qs;
        QTest::newRow("Javadoc opened, then closed below")
            << true << 0 << u"\t/**"_qs << u"\nx"_qs << u"\t/**\r\n\t * x\r\n\t */"_qs;
        QTest::newRow("Javadoc continued")
            << true << 0 << u"/**\r\n * a"_qs << u"\nb"_qs << u"/**\r\n * a\r\n * b"_qs;
        QTest::newRow("block comment continued")
            << true << 0 << u"  /*"_qs << u"\nx"_qs << u"  /*\r\n   * x"_qs;
        QTest::newRow("after a Javadoc, its own indentation")
            << true << 4 << u"    /**\r\n     * a\r\n     */"_qs << u"\nx"_qs
            << u"    /**\r\n     * a\r\n     */\r\n    x"_qs;
        // With AutoIndent off, Enter adds neither indentation nor comment text, and a typed "}"
        // removes nothing.
        QTest::newRow("off: Enter at the margin")
            << false << 0 << u"class A {"_qs << u"\nx"_qs << u"class A {\r\nx"_qs;
        QTest::newRow("off: no comment continued")
            << false << 0 << u"/**"_qs << u"\nx"_qs << u"/**\r\nx"_qs;
        QTest::newRow("off: closing brace stays")
            << false << 0 << u"\tint a;\r\n\t"_qs << u"}"_qs << u"\tint a;\r\n\t}"_qs;
    }
    void autoIndent()
    {
        QFETCH(bool, autoIndent);
        QFETCH(int, indent);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TestEnvironment env;
        Settings::AutoIndent.store(autoIndent);
        Settings::Indent.store(indent);
        TextBox box;
        box.setText(text);
        // The caret goes to the end of the text, where each row types.
        box.setSelection(box.textLength(), 0);
        // Characters are typed one at a time, and "\n" becomes the Return key, so the box's own
        // key handling produces the result.
        for (const QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(&box, Qt::Key_Return);
            else
                QTest::keyClicks(&box, QString(c));
        }
        QCOMPARE(box.text(), expected);
    }

    // A Javadoc comment closed further on gets no second closing; the next comment's closing
    // does not count for one opened above it.
    void javadocClosingOnlyWhereNoneFollows_data()
    {
        QTest::addColumn<QString>("text"); // the caret after the first line's "/**"
        QTest::addColumn<QString>("expected");
        QTest::newRow("closed below")
            << u"/**\r\n */\r\nclass A {}"_qs << u"/**\r\n * x\r\n */\r\nclass A {}"_qs;
        QTest::newRow("another comment below")
            << u"/**\r\n/** Doc. */\r\nclass A {}"_qs
            << u"/**\r\n * x\r\n */\r\n/** Doc. */\r\nclass A {}"_qs;
    }
    void javadocClosingOnlyWhereNoneFollows()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestEnvironment env;
        TextBox box;
        box.setText(text);
        box.setSelection(3, 0);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, u"x"_qs);
        QCOMPARE(box.text(), expected);
        // Two undo steps take back the typed x and the Enter with every line it inserted,
        // restoring the loaded text.
        box.undo();
        box.undo();
        QCOMPARE(box.text(), text);
    }

    // A file's own indentation decides what Tab, Shift+Tab and Enter use; a text without
    // indentation takes the setting, read at each use.
    void fileIndentationWinsOverTheSetting()
    {
        TestEnvironment env;
        Settings::Indent.store(0);
        TextBox box;
        const QString fields = u"class A {\r\n    int a;\r\n    int b;\r\n}"_qs;
        box.setText(fields);
        // The four-space fields decide the unit, although Indent is 0.
        QCOMPARE(box.indentUnit(), u"    "_qs);
        // Offset 11 starts the first field's line, and 11 + 20 = 31 falls inside the second
        // field's line, which starts at 23. Both lines are indented, then outdented, by one unit.
        box.setSelection(11, 20); // from the first field's line into the second's
        QTest::keyClick(&box, Qt::Key_Tab);
        QCOMPARE(box.text(), u"class A {\r\n        int a;\r\n        int b;\r\n}"_qs);
        QTest::keyClick(&box, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(box.text(), fields);
        // With no indented line the unit comes from the setting: 0 gives a tab, and storing 2
        // afterwards changes the same box's unit without reloading.
        box.setText(u"class A {\r\n}"_qs);
        QCOMPARE(box.indentUnit(), u"\t"_qs);
        Settings::Indent.store(2);
        QCOMPARE(box.indentUnit(), u"  "_qs);
    }

    void autoIndentedEnterUndoesInOneStep()
    {
        TestEnvironment env;
        TextBox box;
        box.setText(u"class A {"_qs);
        box.setSelection(9, 0);
        // With the environment's settings, Enter after the brace adds CR-LF and a tab; one undo
        // must remove both.
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), u"class A {\r\n\t"_qs);
        box.undo();
        QCOMPARE(box.text(), u"class A {"_qs);
    }

    // The parser reads a leading number. An answer with no usable number gives 0, a fraction is
    // cut to its whole part, and leading blanks and trailing text are ignored. An exponent is
    // honoured.
    void goToLineAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<long long>("line");
        QTest::newRow("zero") << "0" << 0LL;
        QTest::newRow("negative") << "-3" << 0LL;
        QTest::newRow("letters") << "abc" << 0LL;
        QTest::newRow("empty") << "" << 0LL;
        QTest::newRow("fraction") << "2.9" << 2LL;
        QTest::newRow("blanks first") << "   7" << 7LL;
        QTest::newRow("number then text") << "12abc" << 12LL;
        QTest::newRow("exponent") << "1e2" << 100LL;
        // Values beyond the int range come back as 2147483647, the largest int.
        QTest::newRow("huge") << "99999999999999" << 2147483647LL;
    }
    void goToLineAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(long long, line);
        QCOMPARE(lineNumberFromAnswer(answer), line);
    }
};

// QTEST_MAIN supplies main, creates the application object and runs each private slot as a test,
// each _data slot before its test.
QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
