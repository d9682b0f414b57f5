/*
 * Checks three free functions against tables of cases: parseJavacOutput turns javac's console text
 * into Diagnostics, resolving relative paths against a folder. markFor turns one Diagnostic and
 * the text of its line into a Mark with a column span. marksAfterChange moves or drops Marks after
 * one edit. Each data slot feeds rows to its test slot through QFETCH, so the custom types are
 * registered as metatypes first. Throughout, columns are 1-based with an exclusive end, a tab
 * counts as one column, and 0 stands for no column or no line.
 */
#include "checking/JavacOutput.h"
#include "checking/Marks.h"

#include <QTest>

// javac's command-line messages read back as diagnostics, the marks they make on their lines,
// and how the marks follow the edits of the text.

Q_DECLARE_METATYPE(Diagnostic)
Q_DECLARE_METATYPE(Mark)

namespace {

// Short names keep the table rows on one line.
constexpr auto E = DiagnosticKind::Error;
constexpr auto W = DiagnosticKind::Warning;
constexpr auto N = DiagnosticKind::Note;

// Marks on lines 2, 4 and 6 of the text "one" to "six", one a line, each with its line's word.
Marks sixLines()
{
    // Each Mark is {line, column, endColumn, kind, message}, with the end one past the word, so
    // "two" spans 1 to 4. The marksAfterChange slot calls this again for every index, so it must
    // build the same list each time.
    return {{2, 1, 4, E, "two"}, {4, 1, 5, E, "four"}, {6, 1, 4, W, "six"}};
}

} // namespace

class TestDiagnostics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void javacOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<Diagnostics>("expected");

        // The caret sits at index 12, the '.' before "printn", so the column is 13. The expected
        // end is column 20, the '(', so the span covers the dot and the name after it. The
        // indented symbol and location lines join the message after a line break; the source,
        // caret and count lines add nothing.
        QTest::newRow("an error with its details, tabs before the caret")
            << "Two.java:4: error: cannot find symbol\n"
               "\t\tSystem.out.printn(total);\n"
               "\t\t          ^\n"
               "  symbol:   method printn(int)\n"
               "  location: variable out of type PrintStream\n"
               "1 error\n"
            << Diagnostics{{"/src/Two.java", 4, 13, 4, 20, E,
                            "cannot find symbol\n  symbol:   method printn(int)\n"
                            "  location: variable out of type PrintStream"}};
        // CR-LF endings must leave no '\r' in the messages. The caret under "add" gives columns 11
        // to 14. The "';' expected" caret falls one past the 17-character source line, giving the
        // empty span 18 to 18. The where clause joins the warning's message, the Note line becomes
        // a Note without a place, and the count lines are dropped.
        QTest::newRow("a warning in a package, CR-LF, where clauses, notes and counts")
            << "com/acme/Box.java:5: warning: [unchecked] unchecked call to add(E) as a member "
               "of the raw type List\r\n"
               "        l.add(1);\r\n"
               "          ^\r\n"
               "  where E is a type-variable:\r\n"
               "    E extends Object declared in interface List\r\n"
               "com/acme/Box.java:9: error: ';' expected\r\n"
               "        int x = 1\r\n"
               "                 ^\r\n"
               "Note: Some messages have been simplified.\r\n"
               "1 error\r\n"
               "1 warning\r\n"
            << Diagnostics{{"/src/com/acme/Box.java", 5, 11, 5, 14, W,
                            "[unchecked] unchecked call to add(E) as a member of the raw type "
                            "List\n  where E is a type-variable:\n"
                            "    E extends Object declared in interface List"},
                           {"/src/com/acme/Box.java", 9, 18, 9, 18, E, "';' expected"},
                           {"", 0, 0, 0, 0, N, "Some messages have been simplified."}};
        // Lines with no "file:line:" part still give diagnostics when they begin with "warning:"
        // or "error:", with an empty file and zeros for the place; the usage text after them
        // yields nothing.
        QTest::newRow("messages without a place")
            << "warning: [options] bootstrap class path not set in conjunction with -source 8\n"
               "error: invalid flag: -foo\n"
               "Usage: javac <options> <source files>\n"
               "use --help for a list of possible options\n"
            << Diagnostics{{"", 0, 0, 0, 0, W,
                            "[options] bootstrap class path not set in conjunction with -source 8"},
                           {"", 0, 0, 0, 0, E, "invalid flag: -foo"}};
        // The file name itself holds ": ", so the place cannot be split at the first colon. An
        // absolute path is kept instead of being joined to the folder, and the caret under '+'
        // gives the one-column span 7 to 8.
        QTest::newRow("an absolute path with a colon and blanks")
            << "/home/me/my work: v2/A.java:3: error: not a statement\n"
               "    x + 1;\n"
               "      ^\n"
            << Diagnostics{{"/home/me/my work: v2/A.java", 3, 7, 3, 8, E, "not a statement"}};
        // Without source and caret lines, both columns stay 0 while the line is still set.
        QTest::newRow("a message without its source line")
            << "Gone.java:1: error: file does not contain class Gone\n"
               "2 errors\n"
            << Diagnostics{{"/src/Gone.java", 1, 0, 1, 0, E, "file does not contain class Gone"}};
        // The caret at index 13 lands on the first letter of the name with a diaeresis. Its five
        // letters count one column each, giving 14 to 19, so a letter outside ASCII is still part
        // of the word.
        QTest::newRow("names of other letters")
            << QStringLiteral(u"Caf\u00e9.java:2: error: cannot find symbol\n"
                              u"  String s = na\u00efve;\n"
                              u"             ^\n"
                              u"  symbol:   variable na\u00efve\n")
            << Diagnostics{
                   {QStringLiteral(u"/src/Caf\u00e9.java"), 2, 14, 2, 19, E,
                    QStringLiteral(u"cannot find symbol\n  symbol:   variable na\u00efve")}};
        // The ".." climbs out of the folder, so "/src" with "../lib/A.java" becomes "/lib/A.java".
        // The caret under the '.' again spans the dot and the name, columns 2 to 4.
        QTest::newRow("a path up from the folder")
            << "../lib/A.java:1: warning: [deprecation] f() in B has been deprecated\n"
               "b.f();\n"
               " ^\n"
            << Diagnostics{
                   {"/lib/A.java", 1, 2, 1, 4, W, "[deprecation] f() in B has been deprecated"}};
        // Version, progress and indented lines match no pattern and give an empty list, as empty
        // output does.
        QTest::newRow("other text") << "javac 25.0.3\nCompiling A.java\n  indented\n"
                                    << Diagnostics();
        QTest::newRow("nothing") << "" << Diagnostics();
    }
    void javacOutput()
    {
        QFETCH(QString, output);
        QFETCH(Diagnostics, expected);
        // Relative paths in every row resolve against the folder passed here.
        QCOMPARE(parseJavacOutput(output, QStringLiteral("/src")), expected);
    }

    void markFor_data()
    {
        QTest::addColumn<Diagnostic>("diagnostic");
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("endColumn");

        // The line has 27 characters, two tabs and then the call, so "System" spans columns 3 to 9
        // and "printn" spans 14 to 20.
        const QString call = QStringLiteral("\t\tSystem.out.printn(total);");
        QTest::newRow("the compiler's span on the line")
            << Diagnostic{"A.java", 1, 13, 1, 20, E, "m"} << call << 13 << 20;
        // When the span ends on a later line, only the word at the start column is marked, so
        // "System" gives 3 to 9.
        QTest::newRow("a span running on to a later line: the token")
            << Diagnostic{"A.java", 1, 3, 9, 2, W, "m"} << call << 3 << 9;
        // A start with no width widens to the whole word under it.
        QTest::newRow("only the start: the token")
            << Diagnostic{"A.java", 1, 14, 1, 14, E, "m"} << call << 14 << 20;
        // Column 28 is one past the last character, so an end of 99 is cut there.
        QTest::newRow("a span past the line's end is cut at it")
            << Diagnostic{"A.java", 1, 20, 1, 99, E, "m"} << call << 20 << 28;
        // On a blank the mark is one column wide.
        QTest::newRow("a blank: one column")
            << Diagnostic{"A.java", 1, 2, 1, 2, E, "m"} << "a b" << 2 << 3;
        QTest::newRow("just after the text (a missing \";\")")
            << Diagnostic{"A.java", 1, 10, 1, 10, E, "m"} << "int x = 1" << 10 << 11;
        // A stale column beyond the 5-character text falls back to the place just after it, 6 to
        // 7.
        QTest::newRow("a column past the line (the text changed)")
            << Diagnostic{"A.java", 1, 40, 1, 44, E, "m"} << "int x" << 6 << 7;
        // Without a column, the mark covers the text between the leading and trailing blanks: four
        // spaces then "int x;" gives 5 to 11.
        QTest::newRow("no column: the line's text")
            << Diagnostic{"A.java", 1, 0, 1, 0, E, "m"} << "    int x;" << 5 << 11;
        // An empty line still gets a mark one column wide, 1 to 2.
        QTest::newRow("no column on an empty line")
            << Diagnostic{"A.java", 1, 0, 1, 0, E, "m"} << "" << 1 << 2;
    }
    void markFor()
    {
        QFETCH(Diagnostic, diagnostic);
        QFETCH(QString, lineText);
        QFETCH(int, column);
        QFETCH(int, endColumn);
        // The "::" reaches the free function, which the slot of the same name would otherwise
        // hide.
        const Mark mark = ::markFor(diagnostic, lineText);
        // Only the columns vary by row. Line, kind and message pass through from the diagnostic,
        // and the end line has no place in a Mark.
        QCOMPARE(mark, (Mark{diagnostic.line, column, endColumn, diagnostic.kind, "m"}));
    }

    // The text is "one" to "six", a word a line (line 3 "three", line 5 "five"), with marks on
    // lines 2, 4 and 6.
    void marksAfterChange_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("inserted");
        // The flag is set in rows where a line break follows the changed text, such as typing or
        // Enter at a line's end. It is clear where more of the line follows, as when Delete
        // removes the break at a line's end.
        QTest::addColumn<bool>("followedByLineBreak");
        QTest::addColumn<QList<int>>("lines"); // of the marks "two", "four", "six"; 0: gone

        // An edit anywhere in a marked line's text, including its start and end, drops that line's
        // mark, while the other marks keep their lines.
        QTest::newRow("typing on a marked line") << 4 << 3 << ""
                                                 << "x" << false << QList<int>{2, 0, 6};
        QTest::newRow("typing at the end of a marked line") << 4 << 5 << ""
                                                            << "x" << true << QList<int>{2, 0, 6};
        QTest::newRow("typing at the start of a marked line")
            << 4 << 1 << ""
            << "x" << false << QList<int>{2, 0, 6};
        QTest::newRow("typing on a line without marks") << 3 << 2 << ""
                                                        << "x" << false << QList<int>{2, 4, 6};
        QTest::newRow("deleting a character of a marked line")
            << 2 << 1 << "t"
            << "" << false << QList<int>{0, 4, 6};
        QTest::newRow("a line inserted above (Enter at a line's start)")
            << 4 << 1 << ""
            << "\n"
            << false << QList<int>{2, 5, 7};
        // At a line's end the break opens a new line below, so only the marks under it move.
        QTest::newRow("Enter at the end of a marked line") << 4 << 5 << ""
                                                           << "\n"
                                                           << true << QList<int>{2, 4, 7};
        // Splitting the marked word drops its mark.
        QTest::newRow("Enter in the middle of a marked line") << 4 << 3 << ""
                                                              << "\n"
                                                              << false << QList<int>{2, 0, 7};
        // The two line breaks in the pasted text move every mark below them down by two.
        QTest::newRow("lines pasted at a line's start") << 3 << 1 << ""
                                                        << "a\nb\n"
                                                        << false << QList<int>{2, 6, 8};
        QTest::newRow("lines pasted after a marked line's end")
            << 2 << 4 << ""
            << "\na\nb" << true << QList<int>{2, 6, 8};
        QTest::newRow("whole lines deleted") << 3 << 1 << "three\nfour\n"
                                             << "" << false << QList<int>{2, 0, 4};
        QTest::newRow("lines joined: Backspace at a marked line's start")
            << 3 << 6 << "\n"
            << "" << false << QList<int>{2, 0, 5};
        QTest::newRow("lines joined: Delete at a marked line's end")
            << 2 << 4 << "\n"
            << "" << false << QList<int>{0, 3, 5};
        QTest::newRow("a selection over lines replaced") << 2 << 3 << "o\nthree\nfo"
                                                         << "X" << false << QList<int>{0, 0, 4};
        QTest::newRow("the last line removed") << 5 << 5 << "\nsix"
                                               << "" << true << QList<int>{2, 4, 0};
        // Even with the line count unchanged, rewriting the marked line drops its mark.
        QTest::newRow("a whole marked line replaced by another") << 4 << 1 << "four\n"
                                                                 << "FOUR\n"
                                                                 << false << QList<int>{2, 0, 6};
    }
    void marksAfterChange()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, removed);
        QFETCH(QString, inserted);
        QFETCH(bool, followedByLineBreak);
        QFETCH(QList<int>, lines);
        // The braces build the change in place as {line, column, removed, inserted,
        // followedByLineBreak}.
        const Marks after =
            ::marksAfterChange(sixLines(), {line, column, removed, inserted, followedByLineBreak});
        Marks expected;
        // The expected list keeps the input order, leaves out the marks whose row says 0, and
        // changes only the line of the rest.
        for (qsizetype i = 0; i < sixLines().size(); ++i) {
            if (lines.at(i) != 0) {
                Mark moved = sixLines().at(i);
                moved.line = lines.at(i);
                expected.append(moved);
            }
        }
        QCOMPARE(after, expected);
    }

    // Empty lines: deleting one below a mark keeps the mark where it is, deleting one above
    // moves it up. The text is "a", "b", "", "d" with marks on lines 2 and 4.
    void emptyLinesRemoved()
    {
        const Marks marks{{2, 1, 2, E, "b"}, {4, 1, 2, E, "d"}};
        QCOMPARE(::marksAfterChange(marks, {2, 2, u"\n", u"", true}),
                 (Marks{{2, 1, 2, E, "b"}, {3, 1, 2, E, "d"}}));
        QCOMPARE(::marksAfterChange(marks, {3, 1, u"\n", u"", false}),
                 (Marks{{2, 1, 2, E, "b"}, {3, 1, 2, E, "d"}}));
    }
};

// QTEST_APPLESS_MAIN creates no QApplication; the slots call only free functions.
QTEST_APPLESS_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
