#include "editor/CaretMotion.h"
#include "editor/LineLayoutCache.h"
#include "editor/TextStore.h"

#include <QFontMetricsF>
#include <QTest>

// The caret's moves over a store and its layouts, with no widget: one table of moves from a
// position, and the vertical moves that keep their x over lines of other lengths.
class tst_CaretMotion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void verticalMovesKeepTheirX();
    void stopsSkipThePreedit();
    void longLinesMeasureAsOneLayout();
    void wordAndLineAt_data();
    void wordAndLineAt();
};

namespace {

using Move = CaretMotion::Move;

// A store, its layouts in a fixed-pitch font, and the motion over them.
struct Fixture {
    explicit Fixture(const QString &text)
    {
        store.setText(text);
        layouts.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    }

    TextStore store;
    LineLayoutCache layouts{store};
    CaretMotion motion{store, layouts};
};

QString emoji()
{
    return QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
}

} // namespace

void tst_CaretMotion::moves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("expected");

    const QString lines = QStringLiteral("abcdef\nab\nabcdef"); // lines start at 0, 7, 10
    const QString pair = "a" + emoji() + "b";
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc"); // starts right-to-left
    QTest::newRow("right") << lines << 0 << Move::Right << 1;
    QTest::newRow("right on a right-to-left line") << hebrew << 2 << Move::Right << 1;
    QTest::newRow("left on a right-to-left line") << hebrew << 2 << Move::Left << 3;
    QTest::newRow("right at the start of a right-to-left line")
        << "ab\n" + hebrew << 3 << Move::Right << 2;
    QTest::newRow("right at line end: the break") << lines << 6 << Move::Right << 7;
    QTest::newRow("right at the end") << lines << 16 << Move::Right << 16;
    QTest::newRow("left at line start") << lines << 7 << Move::Left << 6;
    QTest::newRow("left at the start") << lines << 0 << Move::Left << 0;
    QTest::newRow("right over a pair") << pair << 1 << Move::Right << 3;
    QTest::newRow("left over a pair") << pair << 3 << Move::Left << 1;
    QTest::newRow("right over a grapheme") << QStringLiteral("e\u0301x") << 0 << Move::Right << 2;
    QTest::newRow("left over a grapheme") << QStringLiteral("e\u0301x") << 2 << Move::Left << 0;
    QTest::newRow("next word") << "foo bar baz" << 0 << Move::NextWord << 4;
    QTest::newRow("next word from inside") << "foo bar baz" << 5 << Move::NextWord << 8;
    QTest::newRow("previous word") << "foo bar baz" << 11 << Move::PreviousWord << 8;
    QTest::newRow("next word at line end") << "foo\nbar" << 3 << Move::NextWord << 4;
    QTest::newRow("previous word at line start") << "foo\nbar" << 4 << Move::PreviousWord << 3;
    QTest::newRow("line down, same column") << lines << 2 << Move::LineDown << 9;
    QTest::newRow("line down to a short line") << lines << 4 << Move::LineDown << 9;
    QTest::newRow("line up") << lines << 13 << Move::LineUp << 9;
    QTest::newRow("line up on the first line") << lines << 3 << Move::LineUp << 0;
    QTest::newRow("line down on the last line") << lines << 12 << Move::LineDown << 16;
    QTest::newRow("page down") << lines << 2 << Move::PageDown << 12;
    QTest::newRow("page down past the end") << lines << 8 << Move::PageDown << 16;
    QTest::newRow("page up") << lines << 14 << Move::PageUp << 4;
    QTest::newRow("line start") << lines << 9 << Move::LineStart << 7;
    QTest::newRow("line end") << lines << 7 << Move::LineEnd << 9;
    QTest::newRow("line end of the last line") << lines << 11 << Move::LineEnd << 16;
    QTest::newRow("document start") << lines << 12 << Move::DocumentStart << 0;
    QTest::newRow("document end") << lines << 1 << Move::DocumentEnd << 16;
    QTest::newRow("empty text") << QString() << 0 << Move::Right << 0;
}

void tst_CaretMotion::moves()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(Move, move);
    QFETCH(int, expected);

    Fixture fixture(text);
    qreal targetX = -1;
    QCOMPARE(fixture.motion.target(move, position, targetX, 2), expected);
    QCOMPARE(targetX >= 0, CaretMotion::isVertical(move));
}

void tst_CaretMotion::verticalMovesKeepTheirX()
{
    Fixture fixture(QStringLiteral("abcdef\nab\n\tx\nabcdef"));
    const qreal column = QFontMetricsF(fixture.layouts.font()).horizontalAdvance(u' ');
    qreal targetX = -1;
    int position = 3;
    position = fixture.motion.target(Move::LineDown, position, targetX, 1);
    QCOMPARE(position, 9); // the end of the short line
    QCOMPARE(targetX, 3 * column);
    // The tab reaches column 8: at x 3, the nearer side of it is its start.
    position = fixture.motion.target(Move::LineDown, position, targetX, 1);
    QCOMPARE(position, 10);
    position = fixture.motion.target(Move::LineDown, position, targetX, 1);
    QCOMPARE(position, 16);
    position = fixture.motion.target(Move::PageUp, position, targetX, 3);
    QCOMPARE(position, 3);
}

void tst_CaretMotion::stopsSkipThePreedit()
{
    Fixture fixture(QStringLiteral("abcd"));
    LineLayoutCache::Preedit preedit;
    preedit.text = QStringLiteral("xyz");
    preedit.position = 2;
    preedit.cursor = 3;
    fixture.layouts.setPreedit(preedit);
    // "ab" then the composition "xyz" then "cd": the stops around it are those of the text.
    QCOMPARE(fixture.motion.previousCharacter(3), 2);
    QCOMPARE(fixture.motion.nextCharacter(3), 4);
    const qreal column = QFontMetricsF(fixture.layouts.font()).horizontalAdvance(u' ');
    // The caret stands after the composition; the text after it is pushed right.
    QCOMPARE(fixture.layouts.xOf(2), 5 * column);
    QCOMPARE(fixture.layouts.xOf(3), 6 * column);
}

// A line long enough to be laid out in stretches, with a surrogate pair across the first
// border: its x positions and stops are those of the whole line laid out at once, before and
// after an edit near the start.
void tst_CaretMotion::longLinesMeasureAsOneLayout()
{
    const int border = LineLayoutCache::StretchLength;
    QString line;
    while (line.size() < 3 * LineLayoutCache::LongLine)
        line += QStringLiteral("int[] values = {1, 2}; ");
    line.replace(border - 1, 2, emoji());
    Fixture fixture(QStringLiteral("short\n") + line + QStringLiteral("\nafter"));
    const int start = fixture.store.lineStart(1);

    for (const bool edited : {false, true}) {
        if (edited) {
            fixture.store.insert(start + 10, u"x");
            fixture.layouts.lineEdited(1, 10);
            line.insert(10, u'x');
        }
        QTextLayout whole(line, fixture.layouts.font());
        whole.beginLayout();
        whole.createLine();
        whole.endLayout();
        const QTextLine reference = whole.lineAt(0);
        const int around = edited ? border : border - 1; // where the pair starts
        for (const int column : {0, 5, around - 2, around, around + 2, around + 3, 2 * border,
                                 2 * border + 1, int(line.size()) - 1, int(line.size())}) {
            const qreal x = reference.cursorToX(column);
            QCOMPARE(fixture.layouts.xOf(start + column), x);
            QCOMPARE(fixture.layouts.positionAtX(1, x + 1), start + column);
        }
        // The pair is one stop either way, wherever the border falls.
        QCOMPARE(fixture.motion.nextCharacter(start + around), start + around + 2);
        QCOMPARE(fixture.motion.previousCharacter(start + around + 2), start + around);
        QCOMPARE(fixture.layouts.lineWidth(1), reference.naturalTextWidth());
    }
    QCOMPARE(fixture.layouts.xOf(fixture.store.lineStart(2) + 5),
             5 * QFontMetricsF(fixture.layouts.font()).horizontalAdvance(u' '));
}

void tst_CaretMotion::wordAndLineAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("wordFrom");
    QTest::addColumn<int>("wordTo");
    QTest::addColumn<int>("lineFrom");
    QTest::addColumn<int>("lineTo");

    QTest::newRow("inside a word") << "foo_1 bar\nx" << 2 << 0 << 5 << 0 << 10;
    QTest::newRow("on blanks") << "a  \tb" << 2 << 1 << 4 << 0 << 5;
    QTest::newRow("on punctuation") << "a(b" << 1 << 1 << 2 << 0 << 3;
    QTest::newRow("at line end: the word before") << "ab\ncd" << 2 << 0 << 2 << 0 << 3;
    QTest::newRow("last line has no break") << "ab\ncd" << 4 << 3 << 5 << 3 << 5;
    QTest::newRow("empty line") << "ab\n\ncd" << 3 << 3 << 3 << 3 << 4;
}

void tst_CaretMotion::wordAndLineAt()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, wordFrom);
    QFETCH(int, wordTo);
    QFETCH(int, lineFrom);
    QFETCH(int, lineTo);

    Fixture fixture(text);
    QCOMPARE(fixture.motion.wordAt(position), std::make_pair(wordFrom, wordTo));
    QCOMPARE(fixture.motion.lineAt(position), std::make_pair(lineFrom, lineTo));
}

QTEST_MAIN(tst_CaretMotion)
#include "tst_caretmotion.moc"
