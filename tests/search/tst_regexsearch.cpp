/*
 * Tests the search functions on their own, with no application object. searchExpression builds a
 * QRegularExpression from a pattern and the match-case flag, and findExpression finds one match in
 * a text between two offsets. replaceAllMatches rewrites every match, expressionError words a bad
 * pattern, and findInCycle steps Find Next across several documents. allMatches imitates repeated
 * Find Next over one text, so one data table checks both finding and Replace All. The cycle test
 * feeds the state each press returns into the next press.
 */
#include "search/RegexSearch.h"
#include "search/SearchCycle.h"

#include <QTest>

namespace {

// Every match from the start on as "start+length", stepping as Find Next steps: after the
// match, or one further after an empty one.
QStringList allMatches(const QRegularExpression &expression, const QString &text, bool wholeWord)
{
    QStringList found;
    qsizetype from = 0;
    // The guard allows text.size() + 2 tries. Each match moves from on by at least one, so at most
    // size + 1 matches fit, from 0 through an empty match at the end, and the try after that
    // returns not found. A finder that never fails ends with "(no end)" instead of looping.
    for (int guard = 0; guard <= text.size() + 1; ++guard) {
        // The upper bound text.size() + 1 lets a match start at text.size(), so an empty match
        // after the last character, such as $ at the end, is found.
        const TextMatch match = findExpression(expression, text, from, text.size() + 1, wholeWord);
        if (!match.found())
            return found;
        found << QStringLiteral("%1+%2").arg(match.start).arg(match.length);
        // Stepping one past an empty match keeps it from being found again. For x* in axxb this
        // gives 0+0, 1+2, 3+0 and 4+0, then stops.
        from = match.start + qMax(match.length, qsizetype(1));
    }
    found << QStringLiteral("(no end)");
    return found;
}

} // namespace

class TestRegexSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QStringList>("matches");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");

        QTest::newRow("digits") << "a1 b22 c333"
                                << "\\d+" << false << false << QStringList{"1+1", "4+2", "8+3"}
                                << "#"
                                << "a# b# c#";
        QTest::newRow("case ignored")
            << "Int int INT"
            << "int" << false << false << QStringList{"0+3", "4+3", "8+3"} << "x"
            << "x x x";
        QTest::newRow("case matched") << "Int int INT"
                                      << "int" << true << false << QStringList{"4+3"} << "x"
                                      << "Int x INT";
        // As in Perl, not after the line break that ends the text.
        QTest::newRow("^ at every line start")
            << "ab\ncd\n"
            << "^" << false << false << QStringList{"0+0", "3+0"} << "> "
            << "> ab\n> cd\n";
        // $ matches before the line break and at the very end of the text.
        QTest::newRow("$ at every line end")
            << "ab\ncd"
            << "$" << false << false << QStringList{"2+0", "5+0"} << ";"
            << "ab;\ncd;";
        // .* stops at the line break, so the 11 characters of "  return a;" from offset 7 are
        // replaced and the break after them stays.
        QTest::newRow("whole lines")
            << "int a;\n  return a;\n"
            << "^\\s*return.*$" << true << false << QStringList{"7+11"} << "// gone"
            << "int a;\n// gone\n";
        // An empty match may follow a non-empty one directly: after xx ends at 3, the empty match
        // at 3 counts, giving -a--b-.
        QTest::newRow("empty matches advance")
            << "axxb"
            << "x*" << false << false << QStringList{"0+0", "1+2", "3+0", "4+0"} << "-"
            << "-a--b-";
        QTest::newRow("backreference \\1")
            << "int a = b;"
            << "(\\w+) = (\\w+)" << true << false << QStringList{"4+5"} << "\\2 = \\1"
            << "int b = a;";
        QTest::newRow("backreference $1")
            << "get(x) get(y)"
            << "get\\((\\w)\\)" << true << false << QStringList{"0+6", "7+6"} << "$1()"
            << "x() y()";
        QTest::newRow("whole match \\0 and $0")
            << "ab"
            << "b" << true << false << QStringList{"1+1"} << "[\\0$0]"
            << "a[bb]";
        QTest::newRow("escaped \\ and $")
            << "a"
            << "a" << true << false << QStringList{"0+1"} << "\\\\$$1\\q"
            << "\\$1\\q";
        // \n and \t in the replacement become a line break and a tab.
        QTest::newRow("\\n and \\t in the replacement")
            << "a;b;"
            << ";" << true << false << QStringList{"1+1", "3+1"} << ";\\n\\t"
            << "a;\n\tb;\n\t";
        QTest::newRow("a line break in the pattern")
            << "a\nb\na"
            << "a\\nb" << true << false << QStringList{"0+3"} << "ab"
            << "ab\na";
        // A group that did not take part in the match gives an empty string.
        QTest::newRow("group that did not take part")
            << "ac"
            << "a(b)?c" << true << false << QStringList{"0+2"} << "[\\1]"
            << "[]";
        // Parentheses count as word boundaries, while abc and cab are passed over.
        QTest::newRow("whole words only")
            << "ab abc (ab) cab"
            << "ab" << false << true << QStringList{"0+2", "8+2"} << "X"
            << "X abc (X) cab";
        // fo+ reaches foo inside foox, which is followed by x and so rejected; only the foo before
        // the dot is a whole word.
        QTest::newRow("whole words over a longer match")
            << "foo.bar foox"
            << "fo+" << false << true << QStringList{"0+3"} << "F"
            << "F.bar foox";
        QTest::newRow("no match") << "abc"
                                  << "x+" << false << false << QStringList{} << "y"
                                  << "abc";
        // An invalid pattern makes no match and leaves the text as it was.
        QTest::newRow("invalid pattern finds nothing")
            << "a(b"
            << "a(b" << false << false << QStringList{} << "y"
            << "a(b";
        // Case is ignored for Ä as it is for ASCII letters.
        QTest::newRow("characters beyond ASCII, case ignored")
            << "Äpfel äpfel"
            << "äpfel" << false << false << QStringList{"0+5", "6+5"} << "x"
            << "x x";
    }

    // Finding every match as Find Next steps, and Replace All over the same text.
    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QStringList, matches);
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);

        // The matchCase flag is built into the expression, so allMatches and replaceAllMatches
        // work with the same options.
        const QRegularExpression expression = searchExpression(pattern, matchCase);
        QCOMPARE(allMatches(expression, text, wholeWord), matches);
        const ExpressionReplacement result =
            replaceAllMatches(expression, text, replacement, wholeWord);
        QCOMPARE(result.count, matches.size());
        QString whole = text;
        // Splicing the span back into the original must give the whole expected text.
        whole.replace(result.start, result.length, result.replaced);
        QCOMPARE(whole, replaced);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("error"); // empty: the pattern is valid
        QTest::newRow("valid") << "a(b)c"
                               << "";
        // The character position counts from 1: the 3-character a(b is reported at 4, past its
        // end, and *a at 1, the asterisk itself.
        QTest::newRow("open group")
            << "a(b"
            << "Not a valid regular expression: missing closing parenthesis "
               "(at character 4).";
        QTest::newRow("nothing to repeat")
            << "*a"
            << "Not a valid regular expression: quantifier does not follow a "
               "repeatable item (at character 1).";
        QTest::newRow("open class")
            << "[ab"
            << "Not a valid regular expression: missing terminating ] for character "
               "class (at character 4).";
    }

    void errors()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, error);
        QCOMPARE(expressionError(searchExpression(pattern, false)), error);
    }

    // Successive Find Next presses through a cycle over several documents, each written as
    // "document:start+length", or "!" for the not-found message. The texts are separated by
    // "|"; the search starts in document `active` at `caret`.
    void cycles_data()
    {
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("script");

        // From caret 3 the cycle finds 3 and 6, wraps to 0, and reports not found on reaching its
        // start again. The next press begins a new cycle that finds the selection at 0 itself.
        QTest::newRow("one document wraps to its start") << "ab ab ab" << 0 << 3 << "ab"
                                                         << "0:3+2 0:6+2 0:0+2 ! 0:0+2";
        // The active document is searched from the caret to its end, then the others in order,
        // then back to the first. The part before caret 0 is empty, so the cycle ends after 2:2+1.
        QTest::newRow("on to the next document and round") << "x a|a a|b a" << 0 << 0 << "a"
                                                           << "0:2+1 1:0+1 1:2+1 2:2+1 !";
        // Starting in document 1 at 2, the search wraps from the last document to document 0. The
        // cycle ends with the part of document 1 before the caret.
        QTest::newRow("from the middle document, wrapping to the first")
            << "a|xa a|a" << 1 << 2 << "a"
            << "1:3+1 2:0+1 0:0+1 1:1+1 !";
        QTest::newRow("documents without a match are passed over")
            << "zz|none|here z" << 0 << 2 << "z"
            << "2:5+1 0:0+1 0:1+1 !";
        // Empty documents have size 0 and are stepped over without a match.
        QTest::newRow("empty documents") << "|a|" << 2 << 0 << "a"
                                         << "1:0+1 !";
        QTest::newRow("nothing anywhere") << "a|b" << 0 << 0 << "z"
                                          << "! !";
        // The empty match at the caret is found once, and the empty document 1 still holds one at
        // offset 0.
        QTest::newRow("empty matches do not repeat") << "ab\ncd|" << 0 << 0 << "^"
                                                     << "0:0+0 0:3+0 1:0+0 !";
        // An empty match is found at each document's very end: offset 2 in ab and 1 in c.
        QTest::newRow("empty match at a document's end") << "ab|c" << 0 << 0 << "$"
                                                         << "0:2+0 1:1+0 !";
    }

    void cycles()
    {
        QFETCH(QString, texts);
        QFETCH(int, active);
        QFETCH(int, caret);
        QFETCH(QString, pattern);
        QFETCH(QString, script);

        // sizes gives findInCycle each document's length, while the finder below reads the texts
        // themselves.
        const QStringList documents = texts.split(u'|');
        QList<qsizetype> sizes;
        for (const QString &text : documents)
            sizes << text.size();
        const QRegularExpression expression = searchExpression(pattern, false);
        // Searches one document between from and before, as allMatches does for a single text.
        const DocumentFinder finder = [&](int document, qsizetype from, qsizetype before) {
            return findExpression(expression, documents[document], from, before, false);
        };
        SearchState state;
        state.searchText = pattern;
        state.regularExpression = true;
        qsizetype selStart = caret;
        qsizetype selLength = 0;
        QStringList steps;
        // One press per word in the script.
        for (qsizetype step = 0; step < script.split(u' ').size(); ++step) {
            const CycleResult result =
                findInCycle(state, sizes, active, selStart, selLength, finder);
            // The returned state carries the cycle's progress; passing it back is what lets the
            // next press know where the cycle began.
            state = result.state;
            // A failed press leaves the selection where it was, so the next press starts a new
            // cycle from it.
            if (!result.found) {
                QCOMPARE(result.message, QStringLiteral("Cannot find \"%1\"").arg(pattern));
                steps << QStringLiteral("!");
                continue;
            }
            active = result.document;
            selStart = result.match.start;
            selLength = result.match.length;
            steps << QStringLiteral("%1:%2+%3").arg(active).arg(selStart).arg(selLength);
        }
        QCOMPARE(steps.join(u' '), script);
    }
};

QTEST_APPLESS_MAIN(TestRegexSearch)
#include "tst_regexsearch.moc"
