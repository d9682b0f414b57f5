/*
 * Drives an editor window's clipboard keys with QTest key events on its text box inside a
 * TestFrame, while a QSignalSpy on the frame's named menu action counts whether that action
 * handled the key. Each test first gives the box's window focus, which the helper waits for. It
 * then selects text or places the caret, sends the key, and compares the clipboard with the box's
 * CR-LF text and its line-feed plain text.
 */
#include "app/MainFrame.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

// The clipboard keys of an editor window, which its Edit menu takes before the text box sees
// them: they give and take the same text as the text box's own menu does.
class tst_EditKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clearing the clipboard before each test keeps one test's copied text from counting as the
    // next test's result.
    void init() { QGuiApplication::clipboard()->clear(); }

    void copyAndCutGiveLineFeeds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("left");
        QTest::newRow("copy") << "Ctrl+C"
                              << "mnuEditCopy"
                              << "ab\r\ncd";
        QTest::newRow("cut") << "Ctrl+X"
                             << "mnuEditCut"
                             << "";
    }

    void copyAndCutGiveLineFeeds()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(QString, left);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab\r\ncd"));
        TextBox *text = window->textBox();
        focus(text);
        QSignalSpy taken(MainFrame::instance()->findChild<QAction *>(item), &QAction::triggered);
        // Ctrl+A selects all six characters of "ab\r\ncd" before the copy or cut key is sent.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keySequence(text, QKeySequence(key));
        QCOMPARE(taken.count(), 1); // the menu's item, not the text box, took the key
        // The box's CR-LF reaches the clipboard as a single line feed, for copy and for cut alike.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab\ncd"));
        QCOMPARE(text->text(), left);
    }

    void pasteConvertsEveryLineBreak_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("CR-LF") << "x\r\ny";
        QTest::newRow("lone CR") << "x\ry";
        QTest::newRow("line separator") << "x\u2028y";
        QTest::newRow("paragraph separator") << "x\u2029y";
    }

    void pasteConvertsEveryLineBreak()
    {
        QFETCH(QString, clipboard);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab"));
        TextBox *text = window->textBox();
        focus(text);
        // The caret sits between "a" and "b" with nothing selected, so the paste inserts rather
        // than replaces.
        text->setSelection(1, 0);
        QGuiApplication::clipboard()->setText(clipboard);
        QSignalSpy taken(
            MainFrame::instance()->findChild<QAction *>(QStringLiteral("mnuEditPaste")),
            &QAction::triggered);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(taken.count(), 1);
        // Each of the four clipboard line breaks becomes one CR-LF, so text() has six characters
        // while plainText() shows a line feed.
        QCOMPARE(text->text(), QStringLiteral("ax\r\nyb"));
        QCOMPARE(text->plainText(), QStringLiteral("ax\nyb"));
    }

    void selectAllSetsThePrimarySelection()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("no primary selection on this platform");
        TestEnvironment env;
        TestFrame frame;
        TextBox *text = frame.newDocument(QStringLiteral("ab\r\ncd"))->textBox();
        focus(text);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // Six counts the CR-LF as two characters, yet the primary selection still gets the
        // line-feed form.
        QCOMPARE(text->selLength(), 6);
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("ab\ncd"));
    }

private:
    static void focus(TextBox *text)
    {
        text->window()->activateWindow();
        text->setFocus();
        // A failed QVERIFY here returns only from this helper; the test is marked failed but the
        // caller goes on.
        QVERIFY(QTest::qWaitForWindowActive(text->window()));
    }
};

QTEST_MAIN(tst_EditKeys)
#include "tst_editkeys.moc"
