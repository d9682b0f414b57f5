/*
 * Table tests for AutoIndent's pure functions, run with no application object. afterEnter gives
 * the next line's indentation from the text before the caret, the lexer state at the line's start
 * and the indent unit. closingAfterEnter gives the text that closes a newly opened Javadoc.
 * commentClosedAfter tells whether a comment opened just before a position is closed later in a
 * TextStore. beforeClosingBrace gives the blanks left when a closing brace outdents. Each _data
 * function fills rows, and its test fetches them in column order and compares with one call.
 */
#include "editor/AutoIndent.h"
#include "editor/TextStore.h"

#include <QTest>

using JavaLexer::State;

// Registers State as a metatype so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(JavaLexer::State)

namespace {

const QString tab = u"\t"_qs;
const QString four = u"    "_qs;

} // namespace

class tst_AutoIndent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void afterEnter_data()
    {
        QTest::addColumn<QString>("line"); // before the caret
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("indentation");

        const State normal = State::Normal;
        QTest::newRow("empty") << u""_qs << normal << tab << u""_qs;
        QTest::newRow("statement at the margin") << u"int x;"_qs << normal << tab << u""_qs;
        QTest::newRow("tab kept") << u"\tint x;"_qs << normal << tab << u"\t"_qs;
        QTest::newRow("spaces kept") << u"    int x;"_qs << normal << four << u"    "_qs;
        // Leading blanks are copied exactly as they are, not converted to the unit, so "  \t "
        // stays "  \t ".
        QTest::newRow("mixed blanks kept") << u"  \t x;"_qs << normal << tab << u"  \t "_qs;
        QTest::newRow("only blanks") << u"\t\t"_qs << normal << tab << u"\t\t"_qs;
        // A line ending in an opening brace adds one unit to its leading blanks: "\tvoid f() {"
        // with a tab unit gives two tabs, and "    if (a) {" with a four-space unit gives eight
        // spaces.
        QTest::newRow("class brace") << u"class A {"_qs << normal << tab << u"\t"_qs;
        QTest::newRow("method brace") << u"\tvoid f() {"_qs << normal << tab << u"\t\t"_qs;
        QTest::newRow("space unit") << u"    if (a) {"_qs << normal << four << u"        "_qs;
        QTest::newRow("array initialiser") << u"int[] a = {"_qs << normal << tab << u"\t"_qs;
        // Trailing blanks and comments after the brace do not hide it; the brace still counts as
        // the line's end.
        QTest::newRow("blanks after the brace") << u"class A {  \t"_qs << normal << tab << u"\t"_qs;
        QTest::newRow("line comment after the brace")
            << u"class A { // opens"_qs << normal << tab << u"\t"_qs;
        QTest::newRow("block comment after the brace")
            << u"class A { /* x */ "_qs << normal << tab << u"\t"_qs;
        QTest::newRow("closed braces") << u"\tint[] a = {};"_qs << normal << tab << u"\t"_qs;
        // Only a brace ending the code counts, and braces inside strings (closed or still open),
        // character literals or line comments never do, so these rows keep the margin.
        QTest::newRow("brace then code") << u"{ x"_qs << normal << tab << u""_qs;
        QTest::newRow("brace in a string") << u"s = \"{\""_qs << normal << tab << u""_qs;
        QTest::newRow("brace in an open string") << u"s = \"{"_qs << normal << tab << u""_qs;
        QTest::newRow("brace in a character") << u"c = '{'"_qs << normal << tab << u""_qs;
        QTest::newRow("brace in a line comment") << u"x; // {"_qs << normal << tab << u""_qs;
        QTest::newRow("line ends in a comment: continued under its opening")
            << u"{ /* open"_qs << normal << tab << u"   * "_qs;
        // An opened Javadoc continues with " * " after the line's own blanks, and a star with no
        // space after it ("  *x") is still continued as "  * ".
        QTest::newRow("Javadoc opened") << u"\t/**"_qs << normal << tab << u"\t * "_qs;
        QTest::newRow("Javadoc continued")
            << u"\t * Text."_qs << State::Javadoc << tab << u"\t * "_qs;
        QTest::newRow("star without a space")
            << u"  *x"_qs << State::BlockComment << tab << u"  * "_qs;
        // The closing star at column 5 sits under the opening's star, so the opening began at
        // column 4, and four spaces are returned.
        QTest::newRow("after the closing, the opening's indentation")
            << u"     */"_qs << State::Javadoc << four << four;
        QTest::newRow("comment after code")
            << u"int x; /* why"_qs << normal << tab << u"        * "_qs;
        // Inside a block comment a line not starting with a star keeps its blanks, and its brace
        // does not indent.
        QTest::newRow("inside a comment")
            << u"  still {"_qs << State::BlockComment << tab << u"  "_qs;
        // Once the comment closes on the line, the brace counts again: one blank plus a tab.
        QTest::newRow("after a comment closes")
            << u" */ class A {"_qs << State::BlockComment << tab << u" \t"_qs;
        // In a text block the brace is text, so only the blanks are kept.
        QTest::newRow("inside a text block") << u"\t{"_qs << State::TextBlock << tab << u"\t"_qs;
    }

    void afterEnter()
    {
        QFETCH(QString, line);
        QFETCH(State, state);
        QFETCH(QString, unit);
        QFETCH(QString, indentation);
        QCOMPARE(AutoIndent::afterEnter(line, state, unit), indentation);
    }

    void closingAfterEnter_data()
    {
        QTest::addColumn<QString>("before"); // the caret's line before and after it
        QTest::addColumn<QString>("after");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("closing");

        const State normal = State::Normal;
        QTest::newRow("Javadoc opened") << u"/**"_qs << u""_qs << normal << u" */"_qs;
        QTest::newRow("indented, blanks after")
            << u"\t/**  "_qs << u" "_qs << normal << u"\t */"_qs;
        QTest::newRow("after code") << u"x; /**"_qs << u""_qs << normal << u"    */"_qs;
        QTest::newRow("text after the opening") << u"/** Doc"_qs << u""_qs << normal << u""_qs;
        QTest::newRow("text after the caret") << u"/**"_qs << u"int x;"_qs << normal << u""_qs;
        QTest::newRow("a block comment") << u"/*"_qs << u""_qs << normal << u""_qs;
        QTest::newRow("closed on the line") << u"/** */"_qs << u""_qs << normal << u""_qs;
        QTest::newRow("a Javadoc line") << u" * a"_qs << u""_qs << State::Javadoc << u""_qs;
    }
    void closingAfterEnter()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(State, state);
        QFETCH(QString, closing);
        QCOMPARE(AutoIndent::closingAfterEnter(before, after, state), closing);
    }

    void commentClosedAfter_data()
    {
        QTest::addColumn<QString>("text"); // from the caret on
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed below") << u"\n */\nclass A {}"_qs << true;
        QTest::newRow("closed on the line") << u" a */"_qs << true;
        QTest::newRow("closed after code lines") << u"\n\n * x\n */ int y; /* z */"_qs << true;
        QTest::newRow("never closed") << u"\nclass A {}"_qs << false;
        QTest::newRow("the next comment's closing") << u"\n/** Doc. */\nclass A {}"_qs << false;
        QTest::newRow("at the end") << u""_qs << false;
    }
    void commentClosedAfter()
    {
        QFETCH(QString, text);
        QFETCH(bool, closed);
        TextStore store;
        store.setText(u"/**"_qs + text);
        QCOMPARE(AutoIndent::commentClosedAfter(store, 3), closed);
    }

    void beforeClosingBrace_data()
    {
        QTest::addColumn<QString>("line"); // before the caret
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("outdents");
        QTest::addColumn<QString>("blanks");

        const State normal = State::Normal;
        // One unit is taken off the end of the blanks: two tabs leave one, eight spaces with a
        // four-space unit leave four, six leave two, and two spaces (short of a unit) leave
        // nothing.
        QTest::newRow("two tabs") << u"\t\t"_qs << normal << tab << true << u"\t"_qs;
        QTest::newRow("one tab") << u"\t"_qs << normal << tab << true << u""_qs;
        QTest::newRow("two space units") << QString(8, u' ') << normal << four << true << four;
        QTest::newRow("a unit and a half")
            << QString(6, u' ') << normal << four << true << u"  "_qs;
        QTest::newRow("short of a unit") << u"  "_qs << normal << four << true << u""_qs;
        QTest::newRow("spaces for a tab unit")
            << QString(12, u' ') << normal << tab << true << four;
        // A unit is taken from the end even when the blanks mix kinds: "\t    " loses its four
        // spaces, and "    \t" loses its tab.
        QTest::newRow("space unit after a tab")
            << u"\t    "_qs << normal << four << true << u"\t"_qs;
        QTest::newRow("tab after spaces") << u"    \t"_qs << normal << four << true << four;
        // No value, so no outdent, at the margin, after code, or inside a comment or text block.
        QTest::newRow("at the margin") << u""_qs << normal << tab << false << u""_qs;
        QTest::newRow("after code") << u"\tx = 1;"_qs << normal << tab << false << u""_qs;
        QTest::newRow("inside a comment")
            << u"\t"_qs << State::BlockComment << tab << false << u""_qs;
        QTest::newRow("inside a text block")
            << u"\t"_qs << State::TextBlock << tab << false << u""_qs;
    }

    void beforeClosingBrace()
    {
        QFETCH(QString, line);
        QFETCH(State, state);
        QFETCH(QString, unit);
        QFETCH(bool, outdents);
        QFETCH(QString, blanks);

        // With 8 passed last, the row with twelve spaces and a tab unit expects four left, so
        // eight columns are taken off.
        const std::optional<QString> result = AutoIndent::beforeClosingBrace(line, state, unit, 8);
        QCOMPARE(result.has_value(), outdents);
        // The blanks are only compared when a value came back; dereferencing an empty optional
        // would be undefined.
        if (outdents)
            QCOMPARE(*result, blanks);
    }
};

QTEST_APPLESS_MAIN(tst_AutoIndent)
#include "tst_autoindent.moc"
