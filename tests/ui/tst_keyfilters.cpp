/*
 * Exercises two event filters on a QLineEdit. CharacterFilter drops typed characters outside an
 * allowed set and handles Ctrl shortcuts as its CtrlKeys argument says. KeyAction runs a callback
 * for one chosen key. Each data function feeds rows to the test of the same name, which builds a
 * fresh box, installs a filter and drives it with simulated keys.
 */
#include "ui/KeyFilters.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Lets CtrlKeys values be stored in test data columns and read back by QFETCH.
Q_DECLARE_METATYPE(CharacterFilter::CtrlKeys)

using CtrlKeys = CharacterFilter::CtrlKeys;

class tst_KeyFilters : public QObject
{
    Q_OBJECT

private slots:
    // The same box under both treatments of Ctrl keys: typed characters are filtered alike,
    // Backspace, Delete and Enter work in both, Ctrl+V pastes only where shortcuts pass.
    void typing_data()
    {
        QTest::addColumn<CtrlKeys>("ctrlKeys");
        QTest::addColumn<QString>("afterPaste");
        QTest::newRow("shortcuts pass") << CtrlKeys::Shortcuts << "b.9zz";
        QTest::newRow("Ctrl keys refused") << CtrlKeys::Refused << "b.9";
    }
    void typing()
    {
        QFETCH(CtrlKeys, ctrlKeys);
        QFETCH(QString, afterPaste);
        QLineEdit box;
        CharacterFilter::install(&box, CharacterFilter::lettersDigitsAnd(QStringLiteral(".")),
                                 ctrlKeys);
        box.show();
        box.setFocus();

        // Only letters, digits and the dot pass, so the underscore, dash and space are dropped;
        // the accented letter sent next is expected to be dropped too, leaving ab.9x.
        QTest::keyClicks(&box, "a_b.9- x");
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(&box, &accented);
        QCOMPARE(box.text(), "ab.9x");

        // Backspace removes the trailing x and Delete at the start removes the a, so editing keys
        // still reach the box: ab.9x becomes b.9.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), "b.9");

        QSignalSpy entered(&box, &QLineEdit::returnPressed);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(entered.count(), 1);

        QApplication::clipboard()->setText(QStringLiteral("zz"));
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), afterPaste);
    }

    void keyAction_data()
    {
        // Keys are kept as plain ints and cast back in the test, so these enums need no metatype
        // declaration.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("called");
        QTest::newRow("Enter: Return") << int(KeyAction::Key::Enter) << int(Qt::Key_Return) << true;
        QTest::newRow("Enter: keypad") << int(KeyAction::Key::Enter) << int(Qt::Key_Enter) << true;
        QTest::newRow("Enter: other") << int(KeyAction::Key::Enter) << int(Qt::Key_A) << false;
        QTest::newRow("Delete") << int(KeyAction::Key::Delete) << int(Qt::Key_Delete) << true;
        QTest::newRow("Delete: other")
            << int(KeyAction::Key::Delete) << int(Qt::Key_Return) << false;
    }
    // The key runs the action and goes no further; other keys reach the box.
    void keyAction()
    {
        QFETCH(int, which);
        QFETCH(int, pressed);
        QFETCH(bool, called);
        QLineEdit box;
        int calls = 0;
        box.installEventFilter(new KeyAction(&box, KeyAction::Key(which), [&calls] { ++calls; }));
        QSignalSpy entered(&box, &QLineEdit::returnPressed);
        QTest::keyClick(&box, Qt::Key(pressed));
        QCOMPARE(calls, called ? 1 : 0);
        // Where the callback ran, the key was swallowed and no returnPressed fires; in the Delete:
        // other row, Return reaches the box and fires it once.
        QCOMPARE(entered.count(), !called && pressed == Qt::Key_Return ? 1 : 0);
    }
};

QTEST_MAIN(tst_KeyFilters)
#include "tst_keyfilters.moc"
