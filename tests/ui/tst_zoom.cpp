/*
 * Checks that both view kinds zoom their font with Ctrl key shortcuts and the Ctrl wheel, and that
 * zooming leaves the text unchanged. Zoom moves through fixed percentages of the given font size,
 * between 50 % and 400 %. The data function supplies a factory for each view kind. The test drives
 * one view through the whole sequence in order, so each expected size depends on the steps before
 * it.
 */
#include "documents/TextBox.h"
#include "tools/OutputBox.h"
#include "ui/Zoom.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

// Lets a view factory be stored in a test data column.
Q_DECLARE_METATYPE(std::function<EditorView *()>)

namespace {

using MakeView = std::function<EditorView *()>;

// Sends one vertical wheel step to the viewport at (10, 10) with the given modifiers; a delta of
// 120 is one notch of a common mouse wheel.
void wheel(EditorView &view, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

class tst_Zoom : public QObject
{
    Q_OBJECT

private slots:
    // Every editor window's text box and every output box zooms; the text never changes.
    void keysAndWheel_data()
    {
        QTest::addColumn<MakeView>("make");
        QTest::newRow("editor") << MakeView([] { return new TextBox; });
        QTest::newRow("output") << MakeView([] { return new OutputBox; });
    }
    void keysAndWheel()
    {
        QFETCH(MakeView, make);
        std::unique_ptr<EditorView> view(make());
        QFont given = view->font();
        given.setPointSizeF(10);
        view->setFont(given);
        view->setPlainText(QStringLiteral("line 1\nline 2\nline 3"));
        view->resize(300, 200);
        view->show();
        // Waits until the window is on screen so that focus and the simulated keys reach it.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
        const auto size = [&] { return view->font().pointSizeF(); };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(view.get(), key, modifiers);
        };

        // From 10 pt the steps run 100, 110 and 125 %, so Ctrl+= gives 11 and Ctrl+Shift++ gives
        // 12.5; two Ctrl+- presses (keypad, then main key) step back to 100 %, and one more
        // reaches 90 %.
        press(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(size(), 11.0);
        press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(size(), 12.5);
        press(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(size(), 10.0);
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(size(), 9.0);
        for (int i = 0; i < 20; ++i)
            press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(size(), 5.0); // 50 % at the least
        press(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(size(), 10.0);
        for (int i = 0; i < 20; ++i)
            press(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(size(), 40.0); // 400 % at the most
        press(Qt::Key_0, Qt::ControlModifier);

        wheel(*view, 120, Qt::ControlModifier);
        QCOMPARE(size(), 11.0);
        wheel(*view, -120, Qt::ControlModifier);
        wheel(*view, -120, Qt::ControlModifier);
        QCOMPARE(size(), 9.0);
        // Without Ctrl the wheel is left to scroll the view.
        wheel(*view, -120, Qt::NoModifier); // scrolls, as without zoom
        QCOMPARE(size(), 9.0);

        // A font given while zoomed (new options) is the new 100 %.
        given.setPointSizeF(12);
        view->setFont(given);
        press(Qt::Key_Equal, Qt::ControlModifier);
        // The 90 % zoom reached before is dropped: the expected 13.2 is 110 % of the new 12 pt,
        // one step up from 100 %.
        QCOMPARE(size(), 13.2);
        press(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(size(), 12.0);
        QCOMPARE(view->plainText(), QStringLiteral("line 1\nline 2\nline 3"));
    }
};

QTEST_MAIN(tst_Zoom)
#include "tst_zoom.moc"
