#include "TestSupport.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "marks/WindowMarks.h"

#include <QApplication>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

namespace {

// Marks on lines 2 ("y") and 3 ("w").
const QString source = QStringLiteral("class A {\r\n    int x = y;\r\n    int z = w;\r\n}\r\n");

Marks twoMarks()
{
    // Column 13 of "    int x = y;" is the y, and column 14 ends the span, so each mark covers one
    // character. The error's message has three lines, which the status bar shows joined.
    return {{2, 13, 14, DiagnosticKind::Error,
             QStringLiteral("cannot find symbol\n  symbol:   variable y\n  location: class A")},
            {3, 13, 14, DiagnosticKind::Warning, QStringLiteral("w is deprecated")}};
}

// "line:column" of each mark shown, in order.
QStringList places(const TextMarks &marks)
{
    QStringList result;
    for (const TextMark &mark : marks)
        result.append(QStringLiteral("%1:%2").arg(mark.line).arg(mark.column));
    return result;
}

void putCaret(TextBox &text, int line, int column)
{
    // lineStart takes a zero-based line and the column is one-based, so putCaret(text, 2, 5) moves
    // to lineStart(1) + 4.
    text.moveCaret(text.store().lineStart(line - 1) + column - 1);
}

// Whether any pixel of `area` of the image is mostly red.
bool hasRed(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Both error colours used below pass these bounds: 0xd3,0x2f,0x2f and 0xff,0x6b,0x6b
            // (green and blue 107, under 110).
            if (color.red() > 150 && color.green() < 110 && color.blue() < 110)
                return true;
        }
    }
    return false;
}

// Whether `area` of the image holds a pixel of exactly `color`.
bool hasColor(const QImage &image, const QRect &area, const QColor &color)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // QColor::rgb() leaves out alpha, so only the red, green and blue values must match.
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

class TestWindowMarks : public QObject
{
    Q_OBJECT

private:
    // Created before the frame and reset after it.
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<TestFrame> m_frame;

    struct Opened {
        EditorWindow *window;
        WindowMarks *marks;
    };
    Opened open()
    {
        // Every test starts from the same text and the same two compile marks.
        EditorWindow *window = m_frame->newDocument(source);
        auto *marks = new WindowMarks(*window);
        marks->setCompileMarks(twoMarks());
        window->textBox()->setFocus();
        return {window, marks};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_environment = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
    }
    void cleanupTestCase()
    {
        m_frame.reset();
        m_environment.reset();
    }

    // The marks move with the lines the keys insert or remove above them, and go with the
    // lines the keys edit.
    void marksFollowKeys_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys"); // "\n" Enter, "\b" Backspace, "\x7f" Delete
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("Enter above moves both down") << 1 << 1 << "\n"
                                                     << QStringList{"3:13", "4:13"};
        QTest::newRow("typing on a marked line takes its mark")
            << 2 << 5 << "x" << QStringList{"3:13"};
        QTest::newRow("typing below keeps both") << 4 << 2 << " " << QStringList{"2:13", "3:13"};
        QTest::newRow("Enter at a marked line's end keeps it") << 2 << 15 << "\n"
                                                               << QStringList{"2:13", "4:13"};
        QTest::newRow("joining a marked line to the one above takes its mark")
            << 2 << 1 << "\b" << QStringList{"2:13"};
        QTest::newRow("Delete at a marked line's end takes its mark")
            << 3 << 15 << "\x7f" << QStringList{"2:13"};
        // "z" stands for Ctrl+Z here, so this row types Enter and then undoes it.
        QTest::newRow("Undo of a typed line break moves them back")
            << 1 << 1 << "\nz" << QStringList{"2:13", "3:13"};
    }
    void marksFollowKeys()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        const auto [window, marks] = open();
        TextBox &text = *window->textBox();
        putCaret(text, line, column);
        // The keys are replayed in order; only characters without a special meaning are typed as
        // text.
        for (const QChar key : keys) {
            if (key == u'\n')
                QTest::keyClick(&text, Qt::Key_Return);
            else if (key == u'\b')
                QTest::keyClick(&text, Qt::Key_Backspace);
            else if (key == u'\x7f')
                QTest::keyClick(&text, Qt::Key_Delete);
            else if (key == u'z')
                QTest::keyClick(&text, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClicks(&text, QString(key));
        }
        QCOMPARE(places(text.textMarks()), expected);
        window->closeAgreed();
    }

    // A reload replaces the whole text: no mark can be trusted on it.
    void textReplacedLosesAll()
    {
        const auto [window, marks] = open();
        // Setting the same text again still clears all marks.
        window->textBox()->setText(source);
        QVERIFY(window->textBox()->textMarks().isEmpty());
        window->closeAgreed();
    }

    // A check that finds what the compile found shows it once; the rest of both show.
    void compileAndTypingMarksTogether()
    {
        const auto [window, marks] = open();
        Marks typing = twoMarks();
        // The typing check repeats the compile error on 2:13 and, in place of the warning, reports
        // 4:1. The compile warning on 3:13 still shows and 4:1 is added, giving three places in
        // line order.
        typing[1] = {4, 1, 2, DiagnosticKind::Error, QStringLiteral("reached end of file")};
        marks->setTypingMarks(typing);
        QCOMPARE(places(window->textBox()->textMarks()), (QStringList{"2:13", "3:13", "4:1"}));
        window->closeAgreed();
    }

    void statusBarOnTheCaretLine()
    {
        const auto [window, marks] = open();
        TextBox &text = *window->textBox();
        QStatusBar &bar = *window->statusBar();
        putCaret(text, 2, 1);
        // The message's lines are joined with "; " and their runs of spaces reduced, so "  symbol:
        // variable y" reads "symbol: variable y".
        QCOMPARE(bar.currentMessage(),
                 QStringLiteral("cannot find symbol; symbol: variable y; location: class A"));
        // Column 4 is far from the span; the status bar shows the mark of the caret's line
        // whatever the column.
        putCaret(text, 3, 4);
        QCOMPARE(bar.currentMessage(), QStringLiteral("w is deprecated"));
        putCaret(text, 1, 1);
        // A line without marks clears the message the marks had put there.
        QCOMPARE(bar.currentMessage(), QString());
        // Someone else's message stays while the caret moves on lines without marks.
        bar.showMessage(QStringLiteral("Compiling A.java..."));
        putCaret(text, 4, 1);
        QCOMPARE(bar.currentMessage(), QStringLiteral("Compiling A.java..."));
        window->closeAgreed();
    }

    void tooltipTexts_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        const QString y = twoMarks().at(0).message;
        // Column 13 is the y, inside the span.
        QTest::newRow("on the span") << 2 << 13 << y;
        QTest::newRow("before the span") << 2 << 12 << "";
        // Column 14 is the span's end, which the span does not include.
        QTest::newRow("just past the span") << 2 << 14 << "";
        // Column 0 stands for the gutter, which answers for every mark of its line.
        QTest::newRow("the gutter: the whole line") << 2 << 0 << y;
        QTest::newRow("a line without marks") << 1 << 0 << "";
        QTest::newRow("beyond the text") << 40 << 0 << "";
    }
    void tooltipTexts()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, expected);
        const auto [window, marks] = open();
        QCOMPARE(window->textBox()->markMessages(line, column), expected);
        window->closeAgreed();
    }

    // The tooltips themselves: over the span in the text, and anywhere on the line's row of
    // the gutter.
    void tooltipsShow()
    {
        const auto [window, marks] = open();
        TextBox &text = *window->textBox();
        text.resize(500, 200);
        window->show();
        const QRect span = text.characterRect(text.store().lineStart(1) + 12);
        QWidget *viewport = text.viewport();
        // The event's position is in viewport coordinates; the global one is mapped from it.
        QHelpEvent overSpan(QEvent::ToolTip, span.center(), viewport->mapToGlobal(span.center()));
        QApplication::sendEvent(viewport, &overSpan);
        // QTRY_ waits for the tooltip to appear.
        QTRY_COMPARE(QToolTip::text(), twoMarks().at(0).message);
        QToolTip::hideText();
        // 30 pixels right of the y, on the same row, no mark covers the text, so no tooltip may
        // show.
        const QPoint beside(span.right() + 30, span.center().y());
        QHelpEvent besideSpan(QEvent::ToolTip, beside, viewport->mapToGlobal(beside));
        QApplication::sendEvent(viewport, &besideSpan);
        QTRY_VERIFY(!QToolTip::isVisible());

        // A point 2 pixels from the box's left edge, level with the span, lies left of the
        // viewport, in the gutter.
        QWidget *gutter = text.childAt(2, viewport->y() + span.center().y());
        QVERIFY(gutter && gutter != viewport);
        // The gutter gets the same row height as the span, at x 2 inside it.
        const QPoint row(2, span.center().y());
        QHelpEvent overRow(QEvent::ToolTip, row, gutter->mapToGlobal(row));
        QApplication::sendEvent(gutter, &overRow);
        QTRY_COMPARE(QToolTip::text(), twoMarks().at(0).message);
        QToolTip::hideText();
        window->closeAgreed();
    }

    // The wavy line lies under the span and nowhere else on the line; the gutter shows the
    // error's icon on its line only.
    void paintsUnderlineAndIcon_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("error"); // the error's colour, deep on light, light on dark
        // The error colour is deep on a light background and light on a dark one; the icon is
        // checked for that exact colour.
        QTest::newRow("light background") << false << QColor(0xd3, 0x2f, 0x2f);
        QTest::newRow("dark background") << true << QColor(0xff, 0x6b, 0x6b);
    }
    void paintsUnderlineAndIcon()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, error);
        const auto [window, marks] = open();
        TextBox &text = *window->textBox();
        // The dark case swaps in dark base and window colours with light text before anything is
        // painted.
        if (dark) {
            QPalette colors = text.palette();
            colors.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            colors.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            colors.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
            text.setPalette(colors);
        }
        text.resize(500, 200);
        // Without syntax colours no other text can be red and mislead hasRed.
        text.setSyntaxColours(false);
        putCaret(text, 4, 1);
        QWidget *viewport = text.viewport();
        const QImage image = viewport->grab().toImage();
        const QRect span = text.characterRect(text.store().lineStart(1) + 12);
        const QRect row(0, span.top(), viewport->width(), span.height());
        // The underline is looked for in the bottom 3 pixels of the y's box.
        QVERIFY(hasRed(image, QRect(span.left(), span.bottom() - 3, span.width(), 3)));
        // Left of the span, with a 2-pixel margin, the row must hold no red.
        QVERIFY(!hasRed(image, QRect(0, row.top(), span.left() - 2, row.height())));
        // Right of the span, from 3 pixels past it to the viewport's edge, no red either.
        QVERIFY(!hasRed(image, QRect(span.right() + 3, row.top(), row.width() - span.right() - 3,
                                     row.height())));
        const QRect above = text.characterRect(0);
        QVERIFY(!hasRed(image, QRect(0, above.top(), viewport->width(), above.height())));

        // The grab of the whole box includes the gutter, which lies left of the viewport:
        // viewport->x() is its width and viewport->y() the offset of its rows.
        const QImage gutter = text.grab().toImage();
        const int gutterWidth = viewport->x();
        const int top = viewport->y();
        QVERIFY(hasColor(gutter, QRect(0, top + row.top(), gutterWidth, row.height()), error));
        QVERIFY(!hasRed(gutter, QRect(0, top + above.top(), gutterWidth, above.height())));
        window->closeAgreed();
    }
};

QTEST_MAIN(TestWindowMarks)
#include "tst_windowmarks.moc"
