/*
 * Checks nextMark, which from a place given as window, line and column finds the next or previous
 * mark across a list of windows' marks, going round from the last window to the first and back.
 * The helper windows builds that list from a compact text. Each data row gives a text, a start
 * place, a direction and the expected place, and walk compares only the window, line and column of
 * the result. noMarksNowhere checks that a list without any mark yields no place in either
 * direction.
 */
#include "marks/MarkWalk.h"

#include <QTest>

// Lets MarkPlace be held in QTest data columns; addColumn<MarkPlace> and QFETCH need it declared
// as a metatype.
Q_DECLARE_METATYPE(MarkPlace)

namespace {

// Windows separated by "|", each a list of "line:column" marks: "3:5 7:1 | | 2:1".
QList<TextMarks> windows(const QString &text)
{
    QList<TextMarks> result;
    // Empty parts are kept on "|", so " | | 4:2" gives three windows with the middle one empty,
    // and "2:2 | 6:2 |" ends in an empty third window.
    for (const QString &window : text.split(u'|')) {
        TextMarks marks;
        for (const QString &place : window.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList parts = place.split(u':');
            marks.append({parts[0].toInt(), parts[1].toInt(), parts[1].toInt() + 1,
                          TextMark::Severity::Error, QString()});
        }
        result.append(marks);
    }
    return result;
}

} // namespace

class TestMarkWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walk_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<MarkPlace>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<MarkPlace>("expected");

        QTest::newRow("next in the same window")
            << "3:5 7:1" << MarkPlace{0, 1, 1} << true << MarkPlace{0, 3, 5};
        QTest::newRow("from a mark, the one after it")
            << "3:5 7:1" << MarkPlace{0, 3, 5} << true << MarkPlace{0, 7, 1};
        QTest::newRow("later on the same line")
            << "3:5 3:9" << MarkPlace{0, 3, 6} << true << MarkPlace{0, 3, 9};
        QTest::newRow("past the last, the next window's first")
            << "3:5 | 2:1" << MarkPlace{0, 9, 1} << true << MarkPlace{1, 2, 1};
        QTest::newRow("windows without marks are passed")
            << "3:5 | | 4:2" << MarkPlace{0, 4, 1} << true << MarkPlace{2, 4, 2};
        // From window 1 past its only mark at 2:1, nothing follows, so the walk wraps to window
        // 0's first mark.
        QTest::newRow("round again to the first window")
            << "3:5 | 2:1" << MarkPlace{1, 5, 1} << true << MarkPlace{0, 3, 5};
        // With a single mark the walk comes round to that same mark, so the result is a place and
        // not nothing.
        QTest::newRow("the only mark is the caret's")
            << "3:5" << MarkPlace{0, 3, 5} << true << MarkPlace{0, 3, 5};
        // The two marks at 3:5 are one stop: from 3:5 the next is 7:1, not the duplicate.
        QTest::newRow("marks at one place count once")
            << "3:5 3:5 7:1" << MarkPlace{0, 3, 5} << true << MarkPlace{0, 7, 1};
        // Window -1 stands for no active window. Forward then takes the first mark of the first
        // window that has any, here window 1, since window 0 is empty.
        QTest::newRow("no active window: the first mark")
            << "| 6:2 | 1:1" << MarkPlace{-1, 0, 0} << true << MarkPlace{1, 6, 2};

        QTest::newRow("previous in the same window")
            << "3:5 7:1" << MarkPlace{0, 7, 1} << false << MarkPlace{0, 3, 5};
        QTest::newRow("inside a mark, back to its start")
            << "3:5 7:1" << MarkPlace{0, 3, 9} << false << MarkPlace{0, 3, 5};
        QTest::newRow("before the first, the last of the window before")
            << "3:5 8:2 | 2:1" << MarkPlace{1, 1, 1} << false << MarkPlace{0, 8, 2};
        QTest::newRow("round back to the last window's last")
            << "3:5 | 2:1 6:3" << MarkPlace{0, 1, 1} << false << MarkPlace{1, 6, 3};
        // Backward with no active window takes the last mark of the last window that has any:
        // window 2 is empty, so window 1's 6:2.
        QTest::newRow("no active window: the last mark")
            << "2:2 | 6:2 |" << MarkPlace{-1, 0, 0} << false << MarkPlace{1, 6, 2};
    }

    void walk()
    {
        QFETCH(QString, marks);
        QFETCH(MarkPlace, from);
        QFETCH(bool, forward);
        QFETCH(MarkPlace, expected);
        // The optional must hold a place before the fields are compared, hence the QVERIFY first.
        const std::optional<MarkPlace> to = nextMark(windows(marks), from, forward);
        QVERIFY(to);
        QCOMPARE(to->window, expected.window);
        QCOMPARE(to->line, expected.line);
        QCOMPARE(to->column, expected.column);
    }

    void noMarksNowhere()
    {
        // Both an empty list and two empty windows (" | ") give no result, forward and backward
        // alike.
        QVERIFY(!nextMark({}, {0, 1, 1}, true));
        QVERIFY(!nextMark(windows(" | "), {0, 1, 1}, false));
    }
};

QTEST_GUILESS_MAIN(TestMarkWalk)
#include "tst_markwalk.moc"
