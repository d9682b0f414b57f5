/*
 * Checks an editor window inside the main frame: the frame's named menu actions with their
 * captions and shortcuts, the status bar's line and modified panels, the Go To Line prompt, the
 * Window and Edit menus, and the question asked when a changed window closes. Each test builds a
 * TestEnvironment and a TestFrame, and opens documents through the frame. It drives them by
 * triggering actions found by object name, or with QTest mouse and key events. Prompts are
 * answered from the Messages queue and read back with takeAsked, so no dialog is shown.
 */
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

namespace {

// The action is looked up by object name among the frame's children. The assertion stops a debug
// build at once on a misspelt name, before a null pointer is used later.
QAction *item(EditorWindow *window, const char *name)
{
    auto *action = MainFrame::instance()->findChild<QAction *>(QLatin1String(name));
    Q_ASSERT(action);
    return action;
}

// Reads the status bar's line panel, whose text has the form "Line N, Col M".
QString linePanel(EditorWindow *window)
{
    return window->findChild<QLabel *>(QStringLiteral("linePanel"))->text();
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an action's object name with its menu text, where an ampersand marks the
    // mnemonic, and with its shortcut as QKeySequence prints it. An empty shortcut means there is
    // none.
    void menusAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("new") << "mnuFileNew"
                             << "&New..."
                             << "Ctrl+N";
        QTest::newRow("close") << "mnuFileClose"
                               << "&Close"
                               << "Ctrl+F4";
        QTest::newRow("save") << "mnuFileSave"
                              << "&Save"
                              << "Ctrl+S";
        QTest::newRow("save as") << "mnuFileSaveAs"
                                 << "Save &As..."
                                 << "";
        QTest::newRow("exit") << "mnuFileExit"
                              << "E&xit"
                              << "Ctrl+Q";
        QTest::newRow("cut") << "mnuEditCut"
                             << "Cu&t"
                             << "Ctrl+X";
        QTest::newRow("undo") << "mnuEditUndo"
                              << "&Undo"
                              << "Ctrl+Z";
        QTest::newRow("find next") << "mnuSearchFindNext"
                                   << "Find &Next"
                                   << "F3";
        QTest::newRow("replace") << "mnuSearchReplace"
                                 << "&Replace..."
                                 << "Ctrl+R";
        QTest::newRow("select all") << "mnuEditSelectAll"
                                    << "Select &All"
                                    << "Ctrl+A";
        QTest::newRow("go to line") << "mnuEditGoTo"
                                    << "&Go To Line..."
                                    << "Ctrl+J";
        QTest::newRow("compile") << "mnuToolsCompile"
                                 << "&Compile..."
                                 << "F5";
        QTest::newRow("run") << "mnuToolsRunApp"
                             << "&Run Application..."
                             << "F6";
        QTest::newRow("applet") << "mnuToolsViewApplet"
                                << "&View Applet..."
                                << "F7";
        QTest::newRow("command window") << "mnuToolsStartCW"
                                        << "&Start Command Window..."
                                        << "F8";
        QTest::newRow("tile") << "mnuWindowTile"
                              << "&Tile"
                              << "";
        QTest::newRow("java docs") << "mnuHelpJava"
                                   << "Online &Java Documentation..."
                                   << "F1";
        QTest::newRow("about") << "mnuHelpAbout"
                               << "&About Zephlyn..."
                               << "";
    }
    void menusAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument();
        QAction *action = item(window, name.toLatin1().constData());
        QCOMPARE(action->text(), caption);
        // toString gives the portable text form, so "Ctrl+F4" and "F3" compare exactly as written
        // in the rows.
        QCOMPARE(action->shortcut().toString(), shortcut);
        // While the window is active its menus are the frame's menu bar.
        QStringList bar;
        for (QAction *a : frame.frame().menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, QStringList(
                          {"&File", "&Edit", "&Java", "&Servlet", "&Tools", "&Window", "&Help"}));
    }

    void servletMenuFollowsTheSetting()
    {
        TestEnvironment env;
        TestFrame frame;
        frame.newDocument();
        QVERIFY(!frame.servletMenuShown());
        // Only the state after the next new window is checked, so this test says nothing about
        // whether a window already open picks up the change.
        Settings::Servlets.store(true);
        frame.newDocument(); // a new window follows the setting as it is now
        QVERIFY(frame.servletMenuShown());
    }

    void caretLineFollowsEveryMove()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window =
            frame.newDocument(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
        QCOMPARE(linePanel(window), QStringLiteral("Line 1, Col 1"));
        window->textBox()->setSelection(18, 0); // code moves the caret into line 7
        QCOMPARE(linePanel(window), QStringLiteral("Line 7, Col 1"));
        // A key press moves the caret through the text box's own handling, unlike setSelection,
        // and the panel follows both.
        QTest::keyClick(window->textBox(), Qt::Key_Up);
        QCOMPARE(linePanel(window), QStringLiteral("Line 6, Col 1"));
        window->textBox()->setSelection(3, 10); // a selection shows the line of its start
        QCOMPARE(linePanel(window), QStringLiteral("Line 2, Col 1"));
        window->textBox()->setSelection(4, 0); // after the "2" of line 2
        QCOMPARE(linePanel(window), QStringLiteral("Line 2, Col 2"));
    }

    void goToLine_data()
    {
        QTest::addColumn<QVariant>("answer"); // a string, or nothing for Cancel
        QTest::addColumn<int>("caret");       // -1: the caret stays where it was
        QTest::newRow("line 1") << QVariant("1") << 0;
        QTest::newRow("line 3") << QVariant("3") << 6;
        QTest::newRow("2.9 goes to 2") << QVariant("2.9") << 3;
        QTest::newRow("beyond the end") << QVariant("5") << -1;
        QTest::newRow("zero") << QVariant("0") << -1;
        QTest::newRow("negative") << QVariant("-3") << -1;
        QTest::newRow("letters") << QVariant("abc") << -1;
        QTest::newRow("cancel") << QVariant() << -1;
    }
    void goToLine()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, caret);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("a\r\nb\r\nc"));
        // A starting selection of one character at offset 6 makes a refused jump visible, since
        // both its start and its length must survive.
        window->textBox()->setSelection(6, 1);
        // The answer is queued before the double-click so the prompt takes it; an invalid QVariant
        // queues nullopt, which stands for Cancel.
        Messages::queueInput(answer.isValid() ? std::optional<QString>(answer.toString())
                                              : std::nullopt);
        auto *panel = window->findChild<QLabel *>(QStringLiteral("linePanel"));
        QTest::mouseDClick(panel, Qt::LeftButton);
        const auto asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Go to Line #:"));
        QCOMPARE(asked[0].title, QStringLiteral("Go To..."));
        // A successful jump leaves an empty selection at the line's start, and any refusal keeps
        // start 6 and length 1.
        QCOMPARE(window->textBox()->selStart(), caret < 0 ? 6 : caret);
        QCOMPARE(window->textBox()->selLength(), caret < 0 ? 1 : 0);
        // The panel is compared with the caret line the box itself reports, and the column must
        // read 1 after a jump.
        if (caret >= 0)
            QCOMPARE(linePanel(window),
                     QStringLiteral("Line %1, Col 1").arg(window->textBox()->caretLine()));
    }

    void windowMenuListsTheWindows()
    {
        TestEnvironment env;
        TestFrame frame;
        // The first window has a file path and the second is untitled, so the list mixes a path
        // with the caption "Untitled:2", which carries the slot.
        frame.newDocument(QString(), QStringLiteral("/src/A.java"));
        EditorWindow *b = frame.newDocument();
        QVERIFY(activeEditorWindow() == b);
        QMenu *menu = frame.frame().documentMenu("mnuWindow");
        // Emitting aboutToShow by hand rebuilds the window list as opening the menu would, without
        // showing the menu.
        Q_EMIT menu->aboutToShow();
        QStringList entries;
        for (QAction *a : menu->actions()) {
            // Only the window entries are checkable, which sets them apart from the Cascade and
            // Tile items; the active entry is checked and gets " *" here.
            if (a->isCheckable())
                entries << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        }
        QCOMPARE(entries, QStringList({"&1 /src/A.java", "&2 Untitled:2 *"}));
        menu->actions().constFirst()->trigger(); // Cascade leaves every window open
        item(b, "mnuWindowTile")->trigger();
        // Both windows must still exist after Cascade and Tile, and after tiling the window is no
        // longer maximized.
        QCOMPARE(frame.frame().mdiArea()->subWindowList().size(), 2);
        QVERIFY(!b->subWindow()->isMaximized());
        menu->actions().last()->trigger(); // choosing an entry activates its window
        QCOMPARE(frame.frame().activeDocument(), b);
        Q_EMIT menu->aboutToShow();
        // After the rebuild, the second-to-last action is the entry for the first window, so
        // triggering it makes the titled window active.
        menu->actions().at(menu->actions().size() - 2)->trigger();
        QCOMPARE(frame.frame().activeDocument()->caption(), QStringLiteral("/src/A.java"));
    }

    // An unsaved document is marked in its status bar and in the Window menu's list; a save
    // clears both.
    void unsavedChangesShown()
    {
        TestEnvironment env;
        TestFrame frame;
        // The document gets a path in the scratch directory so that saveActiveDocument can write
        // it without asking for a name.
        const QString path = env.scratch() + QStringLiteral("/A.java");
        EditorWindow *window = frame.newDocument(QStringLiteral("class A {}"), path);
        auto *modified = window->findChild<QLabel *>(QStringLiteral("modifiedPanel"));
        QMenu *menu = frame.frame().documentMenu("mnuWindow");
        // Rebuilds the Window menu and returns its last entry, the only window's, whose text ends
        // in " *" while the document is unsaved.
        const auto listed = [menu] {
            Q_EMIT menu->aboutToShow();
            return menu->actions().last()->text();
        };
        QCOMPARE(modified->text(), QString());
        QCOMPARE(listed(), QStringLiteral("&1 ") + path);

        QTest::keyClicks(window->textBox(), "x");
        QCOMPARE(modified->text(), QStringLiteral("Modified"));
        QCOMPARE(listed(), QStringLiteral("&1 ") + path + QStringLiteral(" *"));

        QVERIFY(saveActiveDocument());
        QCOMPARE(modified->text(), QString());
        QCOMPARE(listed(), QStringLiteral("&1 ") + path);
    }

    // Go To Line from the Edit menu asks as the status bar's double-click does.
    void goToLineFromTheMenu()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("a\r\nb\r\nc"));
        Messages::queueInput(QStringLiteral("3"));
        item(window, "mnuEditGoTo")->trigger();
        // constFirst takes the one prompt that was asked; the caret line then shows that the
        // answer "3" was applied.
        QCOMPARE(Messages::takeAsked().constFirst().text, QStringLiteral("Go to Line #:"));
        QCOMPARE(window->textBox()->caretLine(), 3);
    }

    void editMenu()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("hello world"));
        TextBox *text = window->textBox();
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        text->setSelection(3, 0);
        item(window, "mnuEditCut")->trigger(); // nothing selected: the clipboard stays
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(text->text(), QStringLiteral("hello world"));
        text->setSelection(0, 5);
        item(window, "mnuEditCut")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
        QCOMPARE(text->text(), QStringLiteral(" world"));
        QApplication::clipboard()->setMimeData(new QMimeData); // no text on the clipboard
        // With one character selected and no text on the clipboard, the paste still removes the
        // selected space, turning " world" into "world".
        text->setSelection(0, 1);
        item(window, "mnuEditPaste")->trigger();
        QCOMPARE(text->text(), QStringLiteral("world"));
        item(window, "mnuEditSelectAll")->trigger();
        QCOMPARE(text->selStart(), 0);
        QCOMPARE(text->selLength(), 5);

        QMenu *edit = frame.frame().documentMenu("mnuEdit");
        Q_EMIT edit->aboutToShow();
        // The test emits aboutToShow before each check so the Undo item is read after the menu is
        // prepared; the earlier cut leaves something to undo.
        QVERIFY(item(window, "mnuEditUndo")->isEnabled());
        text->emptyUndoBuffer();
        Q_EMIT edit->aboutToShow();
        QVERIFY(!item(window, "mnuEditUndo")->isEnabled());
    }

    // Undo back to the text as it was saved shows the document unmodified again: closing it
    // asks nothing.
    void undoBackToTheSavedTextIsUnmodified()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("x"));
        QVERIFY(!window->document().isModified());
        QTest::keyClicks(window->textBox(), QStringLiteral("y"));
        QVERIFY(window->document().isModified());
        item(window, "mnuEditUndo")->trigger();
        QCOMPARE(window->textBox()->text(), QStringLiteral("x"));
        QVERIFY(!window->document().isModified());
        // queryClose returns true to allow the close, and with the document unmodified no question
        // is asked.
        QVERIFY(window->queryClose());
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    void closeSequence_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("clean closes without a question")
            << false << int(QMessageBox::NoButton) << false << true;
        QTest::newRow("No closes") << true << int(QMessageBox::No) << true << true;
        QTest::newRow("Cancel keeps the text") << true << int(QMessageBox::Cancel) << true << false;
        // Yes whose save does not happen (the Save As dialog cancelled) keeps the window.
        QTest::newRow("Yes without a save keeps the text")
            << true << int(QMessageBox::Yes) << true << false;
    }
    void closeSequence()
    {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        TestEnvironment env;
        // The Save As dialog returns no path, so a Yes answer leads to a save that never happens.
        FileDialog::setTestHandler(
            [](const FileDialog &, FileDialog::Mode) { return std::nullopt; });
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("text"));
        EditorWindow *other = frame.newDocument();
        // The caret starts at offset 0, so replaceSelection puts "more " before "text" and makes
        // the document modified.
        if (dirty)
            window->textBox()->replaceSelection(QStringLiteral("more "));
        // NoButton marks the rows where no question should be asked, so no answer is queued.
        if (answer != QMessageBox::NoButton)
            Messages::queueAnswer(QMessageBox::StandardButton(answer));
        QPointer<EditorWindow> guard(window);
        QMdiSubWindow *sub = window->subWindow();
        // Another window is made active first, so the final check can show that the closing window
        // is activated again before the question.
        frame.frame().mdiArea()->setActiveSubWindow(other->subWindow());
        sub->close();
        // Closed windows are deleted later; flushing the DeferredDelete events lets the QPointer
        // guard see the deletion now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto questions = Messages::takeAsked();
        QCOMPARE(questions.isEmpty(), !asked);
        if (asked) {
            // The question names the document by its caption, Untitled:1, and breaks its lines
            // with CR-LF.
            QCOMPARE(questions[0].text, QStringLiteral("The text in [Untitled:1] has changed.\r\n"
                                                       "Do you want to save the changes?"));
            QCOMPARE(questions[0].icon, Messages::Icon::Exclamation);
            QCOMPARE(questions[0].buttons,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        }
        QCOMPARE(guard.isNull(), closes);
        // Slot 1 in the document table is marked deleted exactly when the window goes away.
        QCOMPARE(DocumentTable::state(1).deleted, closes);
        if (!closes) {
            QCOMPARE(window->textBox()->text(), QStringLiteral("more text"));
            QCOMPARE(frame.frame().activeDocument(), window); // activated before the question
        }
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
