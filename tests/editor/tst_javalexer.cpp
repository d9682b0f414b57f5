/*
 * Checks JavaLexer::lexLine, which takes one line and the state the previous line ended in, and
 * returns coloured spans together with the state the next line starts in. Expected spans are
 * written as a drawing with one letter per column, made by marks, so each table row reads like the
 * line above it. Before that comparison, checkWellFormed makes sure the spans are ordered, apart,
 * not empty and inside the line. Rows cover context-dependent keywords, literals, comments and
 * text blocks, and a further test chains lines to follow states from one line to the next.
 */
#include "editor/JavaLexer.h"

#include <QTest>

using JavaLexer::Kind;
using JavaLexer::State;

// Lets State be a data column and a QFETCH target in the row tables.
Q_DECLARE_METATYPE(JavaLexer::State)

namespace {

// Spans drawn under the line, one letter per column: k keyword, s string, c character,
// t text block, n number, l line comment, b block comment, j Javadoc, a annotation, blank
// for none. Trailing blanks are left out.
QString marks(const std::vector<JavaLexer::Span> &spans)
{
    // Each span is padded up to its start with blanks and then drawn with its letter. For example,
    // a String span at start 4 with length 5 draws as four blanks followed by "sssss".
    QString drawn;
    for (const JavaLexer::Span &span : spans) {
        if (drawn.size() < span.start)
            drawn.append(QString(span.start - drawn.size(), u' '));
        // The letter is picked by the kind's integer value, so the letters in the string must keep
        // the order of Kind's values.
        drawn.append(QString(span.length, QLatin1Char("ksctnlbja"[int(span.kind)])));
    }
    return drawn;
}

// Every span in order, apart and not empty: the colouring relies on it.
void checkWellFormed(const std::vector<JavaLexer::Span> &spans, int lineLength)
{
    // end holds where the previous span stopped. A start below it means the spans overlap or are
    // out of order, and the final end must not pass the line's length.
    int end = 0;
    for (const JavaLexer::Span &span : spans) {
        QVERIFY(span.length > 0);
        QVERIFY(span.start >= end);
        end = span.start + span.length;
    }
    QVERIFY(end <= lineLength);
}

} // namespace

class tst_JavaLexer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lexesLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<State>("start");
        QTest::addColumn<QString>("spans");
        QTest::addColumn<State>("end");

        const State normal = State::Normal;
        // Takes UTF-16 literals so the line and its drawing line up character for character in the
        // table, then turns both into QStrings for the row.
        auto row = [](const char *name, const char16_t *line, State start, const char16_t *spans,
                      State end) {
            QTest::newRow(name) << QString::fromUtf16(line) << start << QString::fromUtf16(spans)
                                << end;
        };
        // clang-format off
        row("empty", u"", normal, u"", normal);
        row("keywords and names", u"public class Main extends Base {",
                                  normal, u"kkkkkk kkkkk      kkkkkkk", normal);
        row("literal words", u"x = true ? null : false;", normal, u"    kkkk   kkkk   kkkkk", normal);
        row("keyword inside a name", u"classic interfaces _if if_", normal, u"", normal);
        row("names with dollar and digits", u"int $if2 = a1;", normal, u"kkk", normal);
        row("var before a name", u"var list = new ArrayList<>();", normal, u"kkk        kkk", normal);
        // var counts as a keyword only in front of a name, as the row above shows. Here it is
        // followed by "=", ".", and ")", so only int and the 1 are marked.
        row("var as a name", u"int var = 1; var.run(); f(var);",
                             normal, u"kkk       n", normal);
        row("record declaration", u"record Point(int x, int y) {}",
                                  normal, u"kkkkkk       kkk    kkk", normal);
        row("record as a name", u"Record record = record.next();", normal, u"", normal);
        row("sealed and permits", u"public sealed interface Shape permits Circle, Square {",
                                  normal, u"kkkkkk kkkkkk kkkkkkkkk       kkkkkkk", normal);
        row("non-sealed", u"non-sealed class Square implements Shape {}",
                          normal, u"kkkkkkkkkk kkkkk        kkkkkkkkkk", normal);
        // Without a keyword before it, non-sealed reads as the name non minus sealed, so nothing
        // after int is marked.
        row("non minus sealed", u"int d = non-sealed;", normal, u"kkk", normal);
        // yield is marked in front of a value, a name, a bracket or a sign; the next row set
        // expects no mark when it is followed by an assignment, a dot or ++.
        row("yield before a value", u"case 1 -> { yield 42; }", normal, u"kkkk n      kkkkk nn", normal);
        row("yield before a name", u"default: yield result;", normal, u"kkkkkkk  kkkkk", normal);
        row("yield before a bracket", u"yield (a + b);", normal, u"kkkkk", normal);
        row("yield before a sign", u"yield -1;", normal, u"kkkkk  n", normal);
        row("yield as a name", u"yield = yield - 1; yield.run(); yield++;",
                               normal, u"                n", normal);

        row("string", u"s = \"a b\";", normal, u"    sssss", normal);
        row("string with escapes", u"s = \"say \\\"hi\\\" \\\\\" + x;",
                                   normal, u"    sssssssssssssss", normal);
        // The source line is a quote, two backslashes, a quote and x: the backslash pair escapes
        // itself, so the second quote ends the string after four characters.
        row("string ending in a backslash pair", u"\"\\\\\"x", normal, u"ssss", normal);
        row("two strings", u"f(\"a\", \"b\")", normal, u"  sss  sss", normal);
        row("empty string", u"\"\" + 1", normal, u"ss   n", normal);
        row("comment marks inside a string", u"\"// /* not a comment\" x",
                                             normal, u"sssssssssssssssssssss", normal);
        row("unterminated string", u"s = \"open /* x", normal, u"    ssssssssss", normal);
        // An unterminated string runs to the end of the line, yet the end state is Normal, so a
        // string never carries over to the next line.
        row("unterminated string after an escape", u"s = \"a\\", normal, u"    sss", normal);
        row("character", u"c = 'x';", normal, u"    ccc", normal);
        row("escaped quote character", u"c = '\\'';", normal, u"    cccc", normal);
        row("unicode escape character", u"c = '\\u0041';", normal, u"    cccccccc", normal);
        row("double quote in a character", u"c = '\"'; s", normal, u"    ccc", normal);
        row("unterminated character", u"c = 'x", normal, u"    cc", normal);

        row("decimal with underscores", u"int n = 1_000_000;", normal, u"kkk     nnnnnnnnn", normal);
        row("long suffix", u"long n = 42L + 7l;", normal, u"kkkk     nnn   nn", normal);
        row("hex", u"x = 0xFF_EC_DE_5E + 0X1f;", normal, u"    nnnnnnnnnnnnn   nnnn", normal);
        row("hex long", u"x = 0x7fffffffL;", normal, u"    nnnnnnnnnnn", normal);
        row("binary", u"x = 0b1010_0101 | 0B1L;", normal, u"    nnnnnnnnnnn   nnnn", normal);
        row("octal", u"x = 0777 + 0_7;", normal, u"    nnnn   nnn", normal);
        row("floats", u"f(1.5, .5, 1., 1e10, 1.5e-3, 2E+4)",
                      normal, u"  nnn  nn  nn  nnnn  nnnnnn  nnnn", normal);
        row("float suffixes", u"f(1f, 2.5F, 3d, 4D)", normal, u"  nn  nnnn  nn  nn", normal);
        row("hex float", u"d = 0x1.8p3;", normal, u"    nnnnnnn", normal);
        row("digits in a name are no number", u"x1 = a2b;", normal, u"", normal);
        row("member access on a number", u"a.b(1).c", normal, u"    n", normal);
        // Malformed number text such as 0x or 12ab stays a single number span and is not split
        // into number and name.
        row("malformed number is one span", u"x = 0x + 12ab;", normal, u"    nn   nnnn", normal);

        row("annotation", u"@Override public", normal, u"aaaaaaaaa kkkkkk", normal);
        row("qualified annotation with arguments", u"@java.lang.SuppressWarnings(\"all\")",
                                                   normal, u"aaaaaaaaaaaaaaaaaaaaaaaaaaa sssss", normal);
        row("annotation type", u"public @interface Marker {}", normal, u"kkkkkk kkkkkkkkkk", normal);
        row("at sign alone", u"a @ b", normal, u"", normal);

        row("line comment", u"x = 1; // if \"not\" a string", normal,
                            u"    n  llllllllllllllllllll", normal);
        row("block comment in a line", u"a /* if */ int", normal, u"  bbbbbbbb kkk", normal);
        row("block comment left open", u"int a; /* starts", normal, u"kkk    bbbbbbbbb",
                                       State::BlockComment);
        row("empty block comment is no Javadoc", u"/**/ int", normal, u"bbbb kkk", normal);
        row("Javadoc in a line", u"/** Doc. */ void", normal, u"jjjjjjjjjjj kkkk", normal);
        row("Javadoc left open", u"/** Returns", normal, u"jjjjjjjjjjj", State::Javadoc);
        row("block comment does not nest", u"/* a /* b */ c */", normal,
                                           u"bbbbbbbbbbbb", normal);

        row("inside a block comment", u" still a comment", State::BlockComment,
                                      u"bbbbbbbbbbbbbbbb", State::BlockComment);
        row("empty line in a comment", u"", State::BlockComment, u"", State::BlockComment);
        row("block comment closing", u" end */ int x;", State::BlockComment,
                                     u"bbbbbbb kkk", normal);
        row("Javadoc closing", u" * @return x */ return", State::Javadoc,
                               u"jjjjjjjjjjjjjjj kkkkkk", normal);
        row("close and reopen", u"*/ int /* again", State::BlockComment,
                                u"bb kkk bbbbbbbb", State::BlockComment);
        row("comment close inside a string is no close", u"\"*/\" /*", normal,
                                                          u"ssss bb", State::BlockComment);

        row("text block opening", u"String s = \"\"\"", normal, u"           ttt", State::TextBlock);
        row("inside a text block", u"  if \"quoted\" /* x", State::TextBlock,
                                   u"tttttttttttttttttt", State::TextBlock);
        row("text block closing", u"  end\"\"\"; int", State::TextBlock, u"tttttttt  kkk", normal);
        // Inside a text block the backslash escapes the first quote, so the quotes that follow do
        // not make a closing triple and the state stays TextBlock.
        row("escaped quotes in a text block", u"a \\\"\"\" b", State::TextBlock,
                                              u"tttttttt", State::TextBlock);
        // Here the two backslashes escape each other, so the three quotes after them close the
        // block after six characters.
        row("escaped backslash before the close", u"a\\\\\"\"\" x", State::TextBlock,
                                                  u"tttttt", normal);
        row("text block in one line", u"s = \"\"\"a\"\"\" + 1;", normal,
                                      u"    ttttttt   n", normal);
        // clang-format on
    }

    void lexesLine()
    {
        QFETCH(QString, line);
        QFETCH(State, start);
        QFETCH(QString, spans);
        QFETCH(State, end);

        const JavaLexer::Line lexed = JavaLexer::lexLine(line, start);
        checkWellFormed(lexed.spans, int(line.size()));
        QCOMPARE(marks(lexed.spans), spans);
        QCOMPARE(lexed.endState, end);
    }

    // Adjacent spans of one kind look like one in the drawing: counted here.
    void adjacentLiteralsAreSeparateSpans()
    {
        // The source holds the strings "a" and "b", then the characters 'c' and 'd', with nothing
        // between them; their drawing would read "sssssscccccc" as if it were two spans.
        const JavaLexer::Line lexed = JavaLexer::lexLine(u"\"a\"\"b\"'c''d'", State::Normal);
        // Spans here are listed as start, length and kind, one per literal.
        const std::vector<JavaLexer::Span> expected = {{0, 3, Kind::String},
                                                       {3, 3, Kind::String},
                                                       {6, 3, Kind::Character},
                                                       {9, 3, Kind::Character}};
        QCOMPARE(lexed.spans, expected);
    }

    // Lines lexed one after another, each from the state the previous one ended in.
    void statesCarryAcrossLines_data()
    {
        // Each row pairs a list of lines with one drawing per line, index for index.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("spans");

        QTest::newRow("block comment")
            << QStringList{u"int a; /* one"_qs, u"two"_qs, u"three */ int b;"_qs}
            << QStringList{u"kkk    bbbbbb"_qs, u"bbb"_qs, u"bbbbbbbb kkk"_qs};
        QTest::newRow("Javadoc") << QStringList{u"/**"_qs, u" * Adds. {@code a}"_qs, u" */"_qs,
                                                u"int add();"_qs}
                                 << QStringList{u"jjj"_qs, u"jjjjjjjjjjjjjjjjjj"_qs, u"jjj"_qs,
                                                u"kkk"_qs};
        QTest::newRow("text block")
            << QStringList{u"String html = \"\"\""_qs, u"    <p>\"it's\" // no</p>"_qs, u""_qs,
                           u"    \"\"\"; // done"_qs}
            << QStringList{u"              ttt"_qs, u"ttttttttttttttttttttttt"_qs, u""_qs,
                           u"ttttttt  lllllll"_qs};
        QTest::newRow("text block holding comment marks")
            << QStringList{u"\"\"\""_qs, u"/* */ */"_qs, u"\"\"\" int"_qs}
            << QStringList{u"ttt"_qs, u"tttttttt"_qs, u"ttt kkk"_qs};
    }

    void statesCarryAcrossLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, spans);

        // Each line starts from the previous line's end state, the way the highlighter lexes lines
        // in order. Every row closes what it opened, so the last line must end in Normal.
        State state = State::Normal;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const JavaLexer::Line lexed = JavaLexer::lexLine(lines[i], state);
            QCOMPARE(marks(lexed.spans), spans[i]);
            state = lexed.endState;
        }
        QCOMPARE(state, State::Normal);
    }
};

QTEST_APPLESS_MAIN(tst_JavaLexer)
#include "tst_javalexer.moc"
