/*
 * Checks PrintLayout::pages, which turns CRLF-separated text into pages of placed items: a header
 * at 0,0, body rows, and a page number at width minus 100, height minus 12. A data-driven test
 * feeds each text through the small sheet below and compares every page as rendered by describe.
 * The rows cover line breaks, page breaks, tab stops, wrapping into marked continuation rows, the
 * indentation of those rows, and characters that are 12 points wide or span several code units. A
 * last test shows that a page narrower than one character still places every character.
 */
#include "documents/PrintLayout.h"

#include <QTest>

// Pages of a small sheet with round numbers: 300 x 100 points, lines 10 points high, characters
// 6 points wide (50 to a row) and wide ones (CJK, emoji) 12. A page is full once y passes 68, so
// page 1 takes the rows at 30, 40, 50 and 60, and every later page those at 32, 42, 52 and 62.
// A continuation row has the mark at 0 and its text 4 columns (24 points) further in than its
// line's indentation.
namespace {

double advance(QStringView character)
{
    // Only the first code point decides, read through toUcs4 so that a surrogate pair gives its
    // full value; a letter followed by a combining accent therefore counts 6, like the letter
    // alone.
    return character.toUcs4().constFirst() >= 0x2E80 ? 12 : 6;
}

// Width 300, height 100, rows 10 apart; the page number lands at 300 - 100 = 200 and 100 - 12 =
// 88, and a plain row holds 300 / 6 = 50 characters.
const PrintMetrics sheet{300, 100, 10, advance};
const QString mark = QString::fromUtf8("\xC2\xBB");

// One page as "x,y:text" items joined by " | ", so a failure shows the whole page.
QStringList describe(const QList<PrintPage> &pages)
{
    QStringList result;
    for (const PrintPage &page : pages) {
        QStringList items;
        for (const PrintItem &item : page.items)
            items << QStringLiteral("%1,%2:%3").arg(item.x).arg(item.y).arg(item.text);
        result << items.join(QStringLiteral(" | "));
    }
    return result;
}

QString numbered(int from, int to)
{
    // Lines are joined by CRLF with no break after the last, so the text has to - from + 1 lines.
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        const QString head = QStringLiteral("0,0:H");
        const QString page1 = QStringLiteral(" | 200,88:Page 1");
        QTest::newRow("three lines, one page")
            << "a\r\nb\r\nc" << QStringList{head + " | 0,30:a | 0,40:b | 0,50:c | 200,88:Page 1"};
        QTest::newRow("one line without a line break")
            << "only" << QStringList{head + " | 0,30:only | 200,88:Page 1"};
        QTest::newRow("a final line break adds no line")
            << "a\r\n"
            << QStringList{head + " | 0,30:a | 200,88:Page 1"};
        QTest::newRow("empty text: header and number only")
            << "" << QStringList{head + " | 200,88:Page 1"};
        QTest::newRow("empty lines keep their place")
            << "\r\n\r\nx" << QStringList{head + " | 0,30: | 0,40: | 0,50:x | 200,88:Page 1"};
        // Only CR followed by LF splits lines; a lone LF or CR stays inside the row's text.
        QTest::newRow("a lone LF or CR is no line break")
            << "a\nb\rc" << QStringList{head + " | 0,30:a\nb\rc | 200,88:Page 1"};
        QTest::newRow("a full page moves on, later pages start at 32")
            << numbered(1, 10)
            << QStringList{
                   head +
                       " | 0,30:line 1 | 0,40:line 2 | 0,50:line 3 | 0,60:line 4 | 200,88:Page 1",
                   head +
                       " | 0,32:line 5 | 0,42:line 6 | 0,52:line 7 | 0,62:line 8 | 200,88:Page 2",
                   head + " | 0,32:line 9 | 0,42:line 10 | 200,88:Page 3"};
        // After the fourth row the page is full, and the layout opens a new page even though no
        // text is left for it.
        QTest::newRow("a last line that fills the page leaves a page with header and number")
            << numbered(1, 4)
            << QStringList{
                   head +
                       " | 0,30:line 1 | 0,40:line 2 | 0,50:line 3 | 0,60:line 4 | 200,88:Page 1",
                   head + " | 200,88:Page 2"};
        QTest::newRow("the same when that line ends in a line break")
            << numbered(1, 4) + "\r\n"
            << QStringList{
                   head +
                       " | 0,30:line 1 | 0,40:line 2 | 0,50:line 3 | 0,60:line 4 | 200,88:Page 1",
                   head + " | 200,88:Page 2"};
        // Stops fall every 8 columns: "ab" reaches column 8 with 6 blanks, "1234567" needs 1, and
        // "12345678", already at a stop, takes a full 8. Four rows fill page 1, so page 2 holds
        // only header and number.
        QTest::newRow("tabs reach the next stop of eight")
            << "\tx\r\nab\tc\r\n1234567\t8\r\n12345678\t9"
            << QStringList{head + " | 0,30:        x | 0,40:ab      c | 0,50:1234567 8"
                                  " | 0,60:12345678        9 | 200,88:Page 1",
                           head + " | 200,88:Page 2"};
        QTest::newRow("a line of exactly the width stays one row")
            << QString(50, 'a') << QStringList{head + " | 0,30:" + QString(50, 'a') + page1};
        // The 51st column needs a second row: mark at 0, b at 24. The two breaks then add one
        // empty line at 50 and nothing after the last break.
        QTest::newRow("one character more goes on in a marked row")
            << QString(50, 'a') + "b\r\n\r\n"
            << QStringList{head + " | 0,30:" + QString(50, 'a') + " | 0,40:" + mark +
                           " | 24,40:b | 0,50:" + page1};
        // Continuation rows start 4 columns in and leave 46, so 50 + 46 + 46 + 2 takes four rows
        // and fills page 1.
        QTest::newRow("a line of several widths")
            << QString(50, 'a') + QString(46, 'b') + QString(46, 'c') + "dd"
            << QStringList{head + " | 0,30:" + QString(50, 'a') + " | 0,40:" + mark +
                               " | 24,40:" + QString(46, 'b') + " | 0,50:" + mark + " | 24,50:" +
                               QString(46, 'c') + " | 0,60:" + mark + " | 24,60:dd" + page1,
                           head + " | 200,88:Page 2"};
        // The x takes row 30, so the long line's rows at 40, 50 and 60 fill page 1, and its d and
        // e rows go on at 32 and 42 on page 2.
        QTest::newRow("a continued line crosses the page break")
            << "x\r\n" + QString(50, 'a') + QString(46, 'b') + QString(46, 'c') + QString(46, 'd') +
                   "eee"
            << QStringList{head + " | 0,30:x | 0,40:" + QString(50, 'a') + " | 0,50:" + mark +
                               " | 24,50:" + QString(46, 'b') + " | 0,60:" + mark +
                               " | 24,60:" + QString(46, 'c') + page1,
                           head + " | 0,32:" + mark + " | 24,32:" + QString(46, 'd') +
                               " | 0,42:" + mark + " | 24,42:eee | 200,88:Page 2"};
        // Indentation 4 plus 4 puts continued text at column 8, 48 points; 50 - 8 = 42 columns
        // leave room for the last 4 x.
        QTest::newRow("continuation rows go four columns in from the line's indentation")
            << "    " + QString(50, 'x')
            << QStringList{head + " | 0,30:    " + QString(46, 'x') + " | 0,40:" + mark +
                           " | 48,40:xxxx" + page1};
        // The tab ends at column 8, so continued text sits at column 12, 72 points, and after the
        // 42 x of the first row 8 remain.
        QTest::newRow("a tab indents like its blanks")
            << "\t" + QString(50, 'x')
            << QStringList{head + " | 0,30:        " + QString(42, 'x') + " | 0,40:" + mark +
                           " | 72,40:" + QString(8, 'x') + page1};
        // 40 + 4 columns would be 264 points; the cap at half the width, 150, leaves 25 columns
        // per continued row, and 10 + 25 + 5 = 40.
        QTest::newRow("deep indentation: continuation rows start half way at most")
            << QString(40, ' ') + QString(40, 'x')
            << QStringList{head + " | 0,30:" + QString(40, ' ') + QString(10, 'x') +
                           " | 0,40:" + mark + " | 150,40:" + QString(25, 'x') + " | 0,50:" + mark +
                           " | 150,50:" + QString(5, 'x') + page1};
        // The three blanks start the continued row at 24 instead of ending the first row.
        QTest::newRow("blanks after the split stay with the text that follows")
            << QString(50, 'a') + "   z"
            << QStringList{head + " | 0,30:" + QString(50, 'a') + " | 0,40:" + mark +
                           " | 24,40:   z" + page1};
        // Trailing blanks fill a row up to 50 columns, 3 + 47 and 50, and the leftover 13 and 20
        // make no continuation row.
        QTest::newRow("blanks at the end of a line start no row")
            << "abc" + QString(60, ' ') + "\r\n" + QString(70, ' ')
            << QStringList{head + " | 0,30:abc" + QString(47, ' ') + " | 0,40:" + QString(50, ' ') +
                           page1};
        const QString han = QString::fromUtf8("\xE4\xB8\xAD");       // U+4E2D, two columns
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair
        const QString acute = QString::fromUtf8("e\xCC\x81");        // e and a combining accent
        // 25 wide characters are 25 × 12 = 300 points, exactly one row; 49 a take 294, and 294 +
        // 12 > 300 sends the wide character to a continued row.
        QTest::newRow("wide characters fill the row by their width")
            << QString(25, han[0]) + "\r\n" + QString(49, 'a') + han
            << QStringList{head + " | 0,30:" + QString(25, han[0]) + " | 0,40:" + QString(49, 'a') +
                           " | 0,50:" + mark + " | 24,50:" + han + page1};
        // 48 a plus the emoji reach 288 + 12 = 300 and fit; after 49 a the whole pair moves on,
        // with z after it.
        QTest::newRow("a character outside the basic plane is never split")
            << QString(48, 'a') + smile + "\r\n" + QString(49, 'a') + smile + "z"
            << QStringList{head + " | 0,30:" + QString(48, 'a') + smile +
                           " | 0,40:" + QString(49, 'a') + " | 0,50:" + mark + " | 24,50:" + smile +
                           "z" + page1};
        // An accented e counts 6, so 48 a and two of them make exactly 50 columns and nothing
        // wraps.
        QTest::newRow("a combining accent stays with its letter")
            << QString(48, 'a') + acute + acute
            << QStringList{head + " | 0,30:" + QString(48, 'a') + acute + acute + page1};
        // 49 a and b fill the row, so the accented e, the 51st column, moves on whole.
        QTest::newRow("a combining accent goes to the next row with its letter")
            << QString(49, 'a') + "b" + acute
            << QStringList{head + " | 0,30:" + QString(49, 'a') + "b | 0,40:" + mark +
                           " | 24,40:" + acute + page1};
        // The emoji is 12 points wide but counts as one column, ending at column 9, so the next
        // stop, 16, takes 7 blanks.
        QTest::newRow("tabs count a wide character as one")
            << "\t" + smile + "\tz"
            << QStringList{head + " | 0,30:        " + smile + "       z" + page1};
    }
    void pages()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(PrintLayout::pages(text, QStringLiteral("H"), sheet)), expected);
    }

    // However narrow the page, every row takes a character, so nothing is lost and the layout
    // ends.
    void aNarrowPageStillPrintsEveryCharacter()
    {
        // Continued characters land at x 0 next to their marks, and the page number, placed at
        // width minus 100, lands at 5 - 100 = -95.
        const PrintMetrics narrow{5, 100, 10, advance};
        const QList<PrintPage> pages = PrintLayout::pages(QStringLiteral("abc"), "H", narrow);
        QCOMPARE(describe(pages),
                 QStringList{"0,0:H | 0,30:a | 0,40:" + mark + " | 0,40:b | 0,50:" + mark +
                             " | 0,50:c | -95,88:Page 1"});
    }
};

// No application object is needed: the widths come from advance, not from fonts.
QTEST_APPLESS_MAIN(TestPrintLayout)
#include "tst_print_layout.moc"
