/*
 * Tests findBracketPair over a TextStore, with a JavaHighlighter giving each line's starting lexer
 * state so that brackets in strings, characters, comments and text blocks are skipped or get no
 * pair. Each row marks the caret with "|". find removes the mark, builds the store and
 * highlighter, and passes a reach. The result is compared as two offsets into the unmarked text,
 * or as no pair when the expected bracket is -1.
 */
#include "editor/BracketMatch.h"
#include "editor/JavaHighlighter.h"
#include "editor/TextStore.h"

#include <QTest>

namespace {

// The text with its caret marked by "|" taken out; the caret's position.
std::pair<QString, int> withoutCaret(QString text)
{
    // Offsets in the rows count the text without the mark: "(a)|" becomes "(a)" with the caret at
    // 3, and the expected pair is bracket 2, partner 0.
    const int caret = int(text.indexOf(u'|'));
    text.remove(caret, 1);
    return {text, caret};
}

std::optional<BracketPair> find(const QString &marked, int reach = BracketReach)
{
    const auto [text, caret] = withoutCaret(marked);
    TextStore store;
    store.setText(text);
    JavaHighlighter highlighter(store);
    // The lambda asks the highlighter for a line's start state only when the search reaches that
    // line; the highlighter outlives the call because it is a local of this function.
    return findBracketPair(
        store, caret, [&](int line) { return highlighter.stateAtStart(line); }, reach);
}

} // namespace

class tst_BracketMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsThePartner_data()
    {
        QTest::addColumn<QString>("text"); // "|" marks the caret
        QTest::addColumn<int>("bracket");  // -1: no pair
        QTest::addColumn<int>("partner");

        auto row = [](const char *name, const char16_t *text, int bracket, int partner) {
            QTest::newRow(name) << QString::fromUtf16(text) << bracket << partner;
        };
        row("after a closing bracket", u"(a)|", 2, 0);
        row("before an opening bracket", u"|(a)", 0, 2);
        row("after an opening bracket", u"f(|a)", 1, 3);
        // With brackets on both sides of the caret, the one before it is taken: "(|)" pairs 1 with
        // 0.
        row("the bracket at the caret first", u"(|)", 1, 0);
        row("nested of one kind", u"((a)(b))|", 7, 0);
        row("other kinds are not counted", u"f(a[1])|", 6, 1);
        // A bracket further away than the caret's neighbours is not used, so "|a[i[j]]" has no
        // pair, while "a|[i[j]]" pairs 1 with 6.
        row("square brackets", u"|a[i[j]]", -1, -1);
        row("square bracket at the caret", u"a|[i[j]]", 1, 6);
        // A line break counts as one character: the last "}" is at 27 and the class's brace at 8.
        row("braces over lines", u"class A {\n  void f() {\n  }\n}|", 27, 8);
        row("forward over lines", u"class A |{\n  void f() {\n  }\n}", 8, 27);
        row("string skipped", u"f(\")\")|", 5, 1);
        row("character skipped", u"f(')')|", 5, 1);
        row("line comment skipped", u"{ // }\n}|", 7, 0);
        row("block comment over lines skipped backward", u"{\n/*\n}\n*/\n}|", 10, 0);
        row("block comment over lines skipped forward", u"|{\n/* }\n}\n*/\n}", 0, 12);
        row("several spans back", u"(\"(\" + ')' + /* ) */ x)|", 22, 0);
        row("several spans forward", u"|(\"(\" + ')' + /* ) */ x)", 0, 22);
        row("text block skipped", u"(\"\"\"\n)\n\"\"\")|", 10, 0);
        // A bracket next to the caret but inside a comment or string gets no pair at all, rather
        // than being matched within that span.
        row("bracket in a comment has no pair", u"// (|)", -1, -1);
        row("bracket in a string has no pair", u"s = \"(|)\";", -1, -1);
        row("bracket in a block comment line", u"/*\n(|)\n*/", -1, -1);
        row("unmatched", u"|((a)", -1, -1);
        row("wrong kind only", u"(]|", -1, -1);
        row("no bracket near", u"a|b", -1, -1);
        row("empty text", u"|", -1, -1);
    }

    void findsThePartner()
    {
        QFETCH(QString, text);
        QFETCH(int, bracket);
        QFETCH(int, partner);

        const std::optional<BracketPair> found = find(text);
        if (bracket < 0) {
            QVERIFY(!found);
        } else {
            QVERIFY(found);
            QCOMPARE(found->bracket, bracket);
            QCOMPARE(found->partner, partner);
        }
    }

    void givesUpBeyondItsReach()
    {
        // The braces are fifty line breaks apart: the default BracketReach finds the pair, but a
        // reach of 20 gives up before the opening brace.
        const QString far = u"{"_qs + QString(50, u'\n') + u"}|"_qs;
        QVERIFY(find(far));
        QVERIFY(!find(far, 20));
    }
};

QTEST_APPLESS_MAIN(tst_BracketMatch)
#include "tst_bracketmatch.moc"
