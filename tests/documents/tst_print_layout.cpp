#include "documents/PrintLayout.h"

#include <QTest>

// Pages of a small sheet with round numbers: 300 x 100 points, lines 10 points high, characters
// 6 points wide (50 to a line). A page is full once y passes 68, so page 1 takes the lines at
// 30, 40, 50 and 60, and every later page those at 32, 42, 52 and 62.
namespace {

const PrintMetrics sheet{300, 100, 10, 6};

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
        QTest::newRow("tabs reach the next stop of eight")
            << "\tx\r\nab\tc\r\n1234567\t8\r\n12345678\t9"
            << QStringList{head + " | 0,30:        x | 0,40:ab      c | 0,50:1234567 8"
                                  " | 0,60:12345678        9 | 200,88:Page 1",
                           head + " | 200,88:Page 2"};
        QTest::newRow("long lines are cut at the edge, not wrapped")
            << QString(49, 'a') + "bcd\r\n" + QString(50, 'e') + "\r\n\t" + QString(45, 'f')
            << QStringList{head + " | 0,30:" + QString(49, 'a') + "b | 0,40:" + QString(50, 'e') +
                           " | 0,50:        " + QString(42, 'f') + " | 200,88:Page 1"};
        QTest::newRow("a character outside the basic plane is never split")
            << QString(49, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "z\r\n" +
                   QString(50, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "\r\n\t" +
                   QString::fromUtf8("\xF0\x9F\x98\x80") + "\tz"
            << QStringList{head + " | 0,30:" + QString(49, 'a') +
                           QString::fromUtf8("\xF0\x9F\x98\x80") + " | 0,40:" + QString(50, 'a') +
                           " | 0,50:        " + QString::fromUtf8("\xF0\x9F\x98\x80") +
                           "       z | 200,88:Page 1"};
    }
    void pages()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(PrintLayout::pages(text, QStringLiteral("H"), sheet)), expected);
    }

    void headerAndPageNumberAreCutToo()
    {
        const QString longCaption = QStringLiteral("/home/user/") + QString(60, 'p');
        const QList<PrintPage> pages =
            PrintLayout::pages(QString(), PrintLayout::header(longCaption), sheet);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].items.first().text,
                 (QStringLiteral("Zephlyn - ") + longCaption).left(50));
        QCOMPARE(pages[0].items.last().text, QStringLiteral("Page 1"));
    }

    void cutToWidth_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("charWidth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact fit is kept") << "abcde" << 30.0 << 6.0 << "abcde";
        QTest::newRow("just short of a character") << "abcde" << 29.99 << 6.0 << "abcd";
        QTest::newRow("fractional widths") << "abcdefghij" << 40.0 << 6.0012 << "abcdef";
        QTest::newRow("no room") << "abc" << 5.0 << 6.0 << "";
        QTest::newRow("negative room") << "abc" << -20.0 << 6.0 << "";
        QTest::newRow("unknown character width: no cut") << "abc" << 1.0 << 0.0 << "abc";
    }
    void cutToWidth()
    {
        QFETCH(QString, line);
        QFETCH(double, width);
        QFETCH(double, charWidth);
        QFETCH(QString, expected);
        QCOMPARE(PrintLayout::cutToWidth(line, width, charWidth), expected);
    }
};

QTEST_APPLESS_MAIN(TestPrintLayout)
#include "tst_print_layout.moc"
