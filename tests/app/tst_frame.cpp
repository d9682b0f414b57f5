/*
 * Drives the main frame, the editor windows and the start-up path through their public entry
 * points inside a TestEnvironment, which supplies a scratch folder and a settings file. No message
 * box is shown: answers are queued beforehand with Messages::queueAnswer and the questions asked
 * are read back with Messages::takeAsked, so the queue must be filled in the order the code asks.
 * Commands are looked up by their menu object names through commandAction and triggered directly.
 * A closed window is only gone once deferred deletions are flushed, so tests call sendPostedEvents
 * with DeferredDelete before reading DocumentTable.
 */
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/Placement.h"
#include "app/Startup.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/LastSession.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

class TestFrame_ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a stored value and a screen size and expects the size and edge read back. By
    // the rows, an extent is kept while below the screen size and otherwise becomes 17280, three
    // fifths of 28800; an edge is kept only up to the screen size minus 101, so 28699 stays while
    // 28700 becomes 1440, one twentieth of 28800. -1 is kept as an extent but replaced as an edge,
    // and a value that does not read falls back for both.
    void placementRules_data()
    {
        QTest::addColumn<QVariant>("stored"); // int, or nothing for a value that does not read
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("edge");
        QTest::newRow("fits") << QVariant(9000) << 28800 << 9000 << 9000;
        QTest::newRow("as wide as the screen") << QVariant(28800) << 28800 << 17280 << 1440;
        QTest::newRow("wider") << QVariant(40000) << 28800 << 17280 << 1440;
        QTest::newRow("left -1") << QVariant(-1) << 28800 << -1 << 1440;
        QTest::newRow("left at screen - 100") << QVariant(28700) << 28800 << 28700 << 1440;
        QTest::newRow("left just inside") << QVariant(28699) << 28800 << 28699 << 28699;
        QTest::newRow("unreadable") << QVariant() << 28800 << 17280 << 1440;
    }
    void placementRules()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, screen);
        QFETCH(int, extent);
        QFETCH(int, edge);
        // An invalid QVariant becomes an empty optional, the case of a setting that did not read.
        const std::optional<int> value =
            stored.isValid() ? std::optional<int>(stored.toInt()) : std::nullopt;
        QCOMPARE(Placement::restoredExtent(value, screen), extent);
        QCOMPARE(Placement::restoredEdge(value, screen), edge);
    }

    void tileAndArrange()
    {
        // Three windows in a 600 by 300 area each get the full width and 300 / 3 = 100 of the
        // height, stacked from the top.
        QCOMPARE(Placement::tileHorizontally(QSize(600, 300), 3),
                 QList<QRect>(
                     {QRect(0, 0, 600, 100), QRect(0, 100, 600, 100), QRect(0, 200, 600, 100)}));
        // Icons fill rows from the bottom: the bottom row starts at 400 - 30 = 370 and holds two,
        // since a third would end at 300, past the width of 250, so the third icon opens a row
        // above at 340.
        QCOMPARE(Placement::arrangeIcons(QSize(250, 400), QSize(100, 30), 3),
                 QList<QRect>(
                     {QRect(0, 370, 100, 30), QRect(100, 370, 100, 30), QRect(0, 340, 100, 30)}));
    }

    // The toolbar's buttons are the menus' commands: one action each, shared with the editor
    // windows' menus, enabled while it can act.
    void toolbarButtons()
    {
        TestEnvironment env;
        TestFrame frame;
        MainFrame &f = frame.frame();
        const QList<QAction *> buttons = f.toolbar()->actions();
        QStringList tips;
        for (const QAction *button : buttons)
            tips << (button->isSeparator() ? QString() : button->toolTip());
        // Separators read as empty tooltips, so the list also fixes where the four separators
        // stand among the seventeen entries.
        QCOMPARE(tips, QStringList({"New", "Open", "Save", "Save As", "Close", "", "Find", "",
                                    "Cut", "Copy", "Paste", "", "Compile", "Run Application",
                                    "View Applet", "", "Online Java Documentation"}));
        const auto enabled = [&] {
            QStringList names;
            for (const QAction *button : buttons) {
                if (!button->isSeparator() && button->isEnabled())
                    names << button->objectName();
            }
            return names;
        };
        // Each button keeps its design name, numbered with the separators.
        QCOMPARE(f.toolbar()->widgetForAction(buttons.at(0))->objectName(), "tbrButton1");
        QCOMPARE(buttons.at(5)->objectName(), "tbrButton6");
        QCOMPARE(f.toolbar()->widgetForAction(buttons.at(16))->objectName(), "tbrButton17");
        // With no window open only these three act; enabled() walks the buttons in toolbar order,
        // so the list keeps that order.
        const QStringList always{"mnuFileNew", "mnuFileOpen", "mnuHelpJava"};
        QCOMPARE(enabled(), always);
        EditorWindow *first = frame.newDocument();
        frame.newDocument();
        // Seventeen entries less four separators: with windows open every button is enabled.
        QCOMPARE(enabled().size(), 13);
        for (QAction *button : buttons) {
            if (button->isSeparator())
                continue;
            // Each button must be the very QAction found in one of the document menus, not a copy,
            // so enabling or triggering one is the same as the other.
            QVERIFY(f.documentMenu("mnuFile")->actions().contains(button) ||
                    f.documentMenu("mnuEdit")->actions().contains(button) ||
                    f.documentMenu("mnuTools")->actions().contains(button) ||
                    f.documentMenu("mnuHelp")->actions().contains(button));
        }
        f.commandAction("mnuFileClose")->trigger(); // the active (second) window
        // Closing only schedules the window's deletion; flushing it lets the table drop the window
        // before it is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(DocumentTable::openWindows(), QList<EditorWindow *>{first});
        // One window left still keeps every button enabled.
        QCOMPARE(enabled().size(), 13);
        f.commandAction("mnuFileClose")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(enabled(), always);
        // Without an editor window the document commands do nothing, even when triggered.
        f.commandAction("mnuEditCut")->trigger();
        // With no window, Cut must neither act nor raise a message box, which takeAsked would
        // return.
        QVERIFY(Messages::takeAsked().isEmpty());
    }

    // No two items of the editor windows' menus, snippets included, share a shortcut, so no
    // key is ambiguous.
    void shortcutsAreUnique()
    {
        TestEnvironment env;
        TestFrame frame;
        frame.newDocument();
        QHash<QKeySequence, QString> owners;
        QList<const QMenu *> menus;
        for (const QAction *entry : frame.frame().menuBar()->actions())
            menus << entry->menu();
        // Walks the menus breadth first, appending each submenu as it is met, so nested menus such
        // as the snippets are checked too.
        while (!menus.isEmpty()) {
            const QMenu *menu = menus.takeFirst();
            for (const QAction *item : menu->actions()) {
                if (item->menu())
                    menus << item->menu();
                for (const QKeySequence &key : item->shortcuts()) {
                    // A repeated key fails naming both its items.
                    QVERIFY2(!owners.contains(key),
                             qPrintable(key.toString() + " of " + item->objectName() +
                                        " is already " + owners.value(key)));
                    owners.insert(key, item->objectName());
                }
            }
        }
        // Proves the walk reached real items, so an empty walk cannot pass.
        QCOMPARE(owners.value(QKeySequence(Qt::CTRL | Qt::Key_Q)), QStringLiteral("mnuFileExit"));
    }

    // The editing commands of the Edit menu act on the active window's text.
    void editCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text"); // "|" the caret
        QTest::addColumn<QString>("after");
        QTest::newRow("toggle comment") << "mnuEditToggleComment"
                                        << "a|b\nc"
                                        << "// ab\nc";
        QTest::newRow("duplicate line") << "mnuEditDuplicateLine"
                                        << "a|b\nc"
                                        << "ab\nab\nc";
        QTest::newRow("move line up") << "mnuEditMoveLineUp"
                                      << "a\nb|"
                                      << "b\na";
        QTest::newRow("move line down") << "mnuEditMoveLineDown"
                                        << "|a\nb"
                                        << "b\na";
    }
    void editCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, after);
        TestEnvironment env;
        TestFrame frame;
        // Line breaks become CR LF before the caret is located, so its offset counts the CR:
        // "a\nb|" becomes "a\r\nb|" with the caret at 4.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        after.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const int caret = int(text.indexOf(QLatin1Char('|')));
        // Removing the bar leaves every character before it in place, so the offset still points
        // where the bar stood.
        EditorWindow *window = frame.newDocument(text.remove(QLatin1Char('|')));
        // An empty selection at the offset puts the caret there.
        window->textBox()->setSelection(caret, 0);
        frame.frame().commandAction(command.toLatin1().constData())->trigger();
        QCOMPARE(window->textBox()->text(), after);
    }

    // Undo and Redo: the menu offers what the history holds, and Redo takes back an undo.
    void undoAndRedo()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("ab"));
        QAction *undo = frame.frame().commandAction("mnuEditUndo");
        QAction *redo = frame.frame().commandAction("mnuEditRedo");
        QMenu *edit = frame.frame().documentMenu("mnuEdit");
        // Each state check follows a fresh aboutToShow, as when the Edit menu is opened, so the
        // states reflect the history at that moment.
        Q_EMIT edit->aboutToShow();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        window->textBox()->setSelection(2, 0);
        // Typing "c" at the end of "ab" makes the one step there is to undo.
        window->textBox()->replaceSelection(QStringLiteral("c"));
        Q_EMIT edit->aboutToShow();
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(window->textBox()->text(), QStringLiteral("ab"));
        Q_EMIT edit->aboutToShow();
        QVERIFY(redo->isEnabled());
        redo->trigger();
        QCOMPARE(window->textBox()->text(), QStringLiteral("abc"));
        // Redo answers both keys; shortcutsAreUnique requires that neither appears on another
        // item.
        QCOMPARE(redo->shortcuts(),
                 QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    }

    // The frame's title carries the unsaved mark of the active window.
    void titleMarksTheActiveDocumentUnsaved()
    {
        TestEnvironment env;
        TestFrame frame;
        MainFrame &f = frame.frame();
        QVERIFY(!f.isWindowModified());
        EditorWindow *first = frame.newDocument(QStringLiteral("a"));
        first->textBox()->replaceSelection(QStringLiteral("x"));
        QVERIFY(f.isWindowModified());
        frame.newDocument(QStringLiteral("b"));
        // The new clean window becomes active and the mark follows it, clearing although the first
        // window is still edited.
        QVERIFY(!f.isWindowModified());
        f.commandAction("mnuWindowPrevious")->trigger();
        QCOMPARE(f.activeDocument(), first);
        QVERIFY(f.isWindowModified());
        // Undoing the only edit returns the first document to unmodified, and the frame's mark
        // clears with it.
        first->textBox()->undo();
        QVERIFY(!f.isWindowModified());
    }

    void slotsAndCaptions()
    {
        TestEnvironment env;
        TestFrame frame;
        MainFrame &f = frame.frame();
        for (int i = 0; i < 3; ++i)
            newDocument();
        // Slots are numbered from 1; window(2) is the second of three, and its caption carries
        // that number.
        QCOMPARE(DocumentTable::slotCount(), 3);
        EditorWindow *second = DocumentTable::window(2);
        QCOMPARE(second->caption(), QStringLiteral("Untitled:2"));
        QCOMPARE(second->slot(), 2);
        second->textBox()->replaceSelection(QStringLiteral("discarded"));
        // No to the save question lets the edited window close with its text discarded.
        Messages::queueAnswer(QMessageBox::No);
        second->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        newDocument(); // the free slot is taken again, clean, and the table does not grow
        QCOMPARE(DocumentTable::slotCount(), 3);
        EditorWindow *reused = DocumentTable::window(2);
        QCOMPARE(reused->caption(), QStringLiteral("Untitled:2"));
        QVERIFY(!reused->document().isModified());
        QCOMPARE(f.activeDocument(), reused);
        // The frame's menu bar shows the active window's menus, and its own once none is left.
        QCOMPARE(f.menuBar()->actions().size(), 7);
        for (EditorWindow *w : DocumentTable::openWindows())
            w->closeAgreed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList bar;
        for (QAction *a : f.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, QStringList({"&File", "&Tools", "&Help"}));
        QVERIFY(!DocumentTable::anyDocumentOpen());
        newDocument();
        // With every slot free again, the next window takes slot 1.
        QCOMPARE(f.activeDocument()->caption(), QStringLiteral("Untitled:1"));
    }

    void shutdownCancelKeepsEverything()
    {
        TestEnvironment env;
        // Every file dialog returns no choice, so any save that needs a file name ends cancelled.
        FileDialog::setTestHandler(
            [](const FileDialog &, FileDialog::Mode) { return std::nullopt; });
        TestFrame frame;
        EditorWindow *a = frame.newDocument();
        EditorWindow *b = frame.newDocument();
        EditorWindow *c = frame.newDocument();
        a->textBox()->replaceSelection(QStringLiteral("a"));
        b->textBox()->replaceSelection(QStringLiteral("b"));
        c->textBox()->replaceSelection(QStringLiteral("c"));
        // No for the first window, Cancel for the second; the shutdown stops there, before the
        // third.
        Messages::queueAnswer(QMessageBox::No);
        Messages::queueAnswer(QMessageBox::Cancel);
        QVERIFY(!frame.frame().close());
        QCOMPARE(Messages::takeAsked().size(), 2); // the third window is never asked
        QCOMPARE(DocumentTable::openWindows().size(), 3);
        QCOMPARE(a->textBox()->text(), QStringLiteral("a"));
        // A cancelled shutdown leaves the settings file unwritten.
        QVERIFY(!QFile::exists(env.settingsFile())); // nothing stored

        // Yes whose save does not happen stops the shutdown as Cancel does.
        Messages::queueAnswer(QMessageBox::Yes);
        // The first window is asked again, since it is still edited; Yes opens a save dialog for
        // the untitled document, which the handler cancels.
        QVERIFY(!frame.frame().close());
        QCOMPARE(DocumentTable::openWindows().size(), 3);
    }

    void shutdownStoresPlacement()
    {
        TestEnvironment env;
        {
            TestFrame frame;
            // Showing the frame normal first makes the geometry apply to a normal window, so the
            // stored state is not maximized.
            frame.frame().showNormal();
            frame.frame().setGeometry(100, 80, 640, 480);
            QVERIFY(frame.frame().close());
            QCOMPARE(Settings::WindowState.load(), false);
            // The stored width and height are fifteen times the pixel size: 640 × 15 = 9600 and
            // 480 × 15 = 7200.
            QCOMPARE(Settings::WindowWidth.load(0), std::optional<int>(9600));
            QCOMPARE(Settings::WindowHeight.load(0), std::optional<int>(7200));
            QCOMPARE(Settings::LastHandle.load(), QStringLiteral("0"));
            // Close also stores this value under AppInstance, read back with the default of an
            // empty string.
            QCOMPARE(loadSetting(QStringLiteral("AppInstance"), QStringLiteral("FlashWindow"),
                                 QString()),
                     QStringLiteral("False"));
        }
        {
            TestFrame frame; // the next start comes back at the stored size
            // load reads the stored placement back into a fresh frame.
            frame.frame().load();
            QVERIFY(!frame.frame().isMaximized());
            QCOMPARE(frame.frame().size(), QSize(640, 480));
        }
        {
            TestFrame frame; // closing maximized keeps the stored size
            frame.frame().showMaximized();
            QVERIFY(frame.frame().close());
            QCOMPARE(Settings::WindowState.load(), true);
            // The width stored by the first close stays; a maximized close leaves the stored size
            // alone.
            QCOMPARE(Settings::WindowWidth.load(0), std::optional<int>(9600));
        }
    }

    // The default folder is where the file dialogs start; the program's own folder stays.
    void loadTakesTheDefaultDirectory()
    {
        TestEnvironment env;
        TestFrame frame;
        const QString before = QDir::currentPath();
        Settings::DefaultDirectory.store(env.scratch());
        frame.frame().load();
        // load must not change the process's working folder; the stored folder only reaches the
        // file dialog.
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), env.scratch());
        Settings::DefaultDirectory.store(env.scratch() + QStringLiteral("/gone"));
        frame.frame().load(); // a folder that is gone: the home folder
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), QDir::homePath());
    }

    void commandLineAndFirstRun_data()
    {
        QTest::addColumn<QStringList>("files"); // "~" is the scratch folder
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("a folder") << QStringList{"~"} << QStringList{"~ is a folder, not a file."};
        QTest::newRow("in a folder that does not exist")
            << QStringList{"~/gone/A.java"} << QStringList{"Folder not found: ~/gone"};
        QTest::newRow("each file on its own")
            << QStringList{"~/gone/a.txt", "~"}
            << QStringList{"Folder not found: ~/gone", "~ is a folder, not a file."};
    }
    void commandLineAndFirstRun()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, messages);
        TestEnvironment env;
        TestFrame frame;
        // "~" becomes the scratch path in both the arguments and the expected messages.
        files.replaceInStrings(QStringLiteral("~"), env.scratch());
        messages.replaceInStrings(QStringLiteral("~"), env.scratch());
        // One Ok for each expected error message, then No for the welcome question that follows
        // them.
        for (qsizetype i = 0; i < messages.size(); ++i)
            Messages::queueAnswer(QMessageBox::Ok);
        Messages::queueAnswer(QMessageBox::No);
        Startup::afterSplash(frame.frame(), files);
        auto asked = Messages::takeAsked();
        for (const QString &message : messages) {
            QCOMPARE(asked.first().text, message);
            QCOMPARE(asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            asked.removeFirst();
        }
        // After the error messages exactly one question is left, the welcome.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Welcome to Zephlyn!\r\nSince this is the first time you "
                                "have run this program, would you like to configure "
                                "your options now?"));
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        // Answering No still clears the first-run flag, so the question is not asked again.
        QCOMPARE(Settings::FirstRun.load(), false);
        Startup::afterSplash(frame.frame(), {}); // asked once in the life of a store
        QVERIFY(Messages::takeAsked().isEmpty());
    }

    // A file of the command line opens at the place compilers and stack traces print after it;
    // a name that is no file yet opens an empty window that saves to it; any file opens, as
    // File > Open opens any file.
    void commandLinePlaces_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("file");  // the window's file
        QTest::addColumn<QString>("caret"); // "line, column" of the status bar
        QTest::newRow("the file") << "A.java"
                                  << "A.java"
                                  << "Line 1, Col 1";
        QTest::newRow("a line") << "A.java:2"
                                << "A.java"
                                << "Line 2, Col 1";
        QTest::newRow("a line and column") << "A.java:2:5"
                                           << "A.java"
                                           << "Line 2, Col 5";
        QTest::newRow("past the line's end") << "A.java:2:99"
                                             << "A.java"
                                             << "Line 2, Col 13";
        QTest::newRow("past the last line") << "A.java:40"
                                            << "A.java"
                                            << "Line 3, Col 1";
        // A file literally named "B.java:5" exists, so the whole argument is its name and no line
        // is read from it.
        QTest::newRow("a file named with a colon") << "B.java:5"
                                                   << "B.java:5"
                                                   << "Line 1, Col 1";
        QTest::newRow("a text file") << "notes.txt"
                                     << "notes.txt"
                                     << "Line 1, Col 1";
        QTest::newRow("a new file") << "New.java"
                                    << "New.java"
                                    << "Line 1, Col 1";
        // "x" is no number, so the whole argument names a file that does not exist yet.
        QTest::newRow("no number") << "A.java:x"
                                   << "A.java:x"
                                   << "Line 1, Col 1";
    }
    void commandLinePlaces()
    {
        QFETCH(QString, argument);
        QFETCH(QString, file);
        QFETCH(QString, caret);
        TestEnvironment env;
        // Clearing the first-run flag keeps the welcome question from appearing among the asked
        // messages.
        Settings::FirstRun.store(false);
        TestFrame frame;
        env.scratchFile(QStringLiteral("A.java"), "class A {\n    int abc;\n}\n");
        env.scratchFile(QStringLiteral("B.java:5"), "class B {}\n");
        env.scratchFile(QStringLiteral("notes.txt"), "notes\n");
        // The third argument is the folder that relative names are taken from.
        Startup::afterSplash(frame.frame(), {argument}, env.scratch());
        QVERIFY(Messages::takeAsked().isEmpty());
        EditorWindow *window = frame.frame().activeDocument();
        QVERIFY(window);
        QCOMPARE(window->document().filePath(), env.scratch() + QLatin1Char('/') + file);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("linePanel"))->text(), caret);
        QVERIFY(!window->document().isModified());
        // Nothing is written for a new file until it is saved.
        QCOMPARE(QFileInfo::exists(window->document().filePath()),
                 !file.startsWith(QLatin1String("New")) && file != QLatin1String("A.java:x"));
    }

    // The files open at a normal exit open again at the next start, before the command line's;
    // one that has gone since is skipped without a word, and the setting turns it off.
    void lastSessionReopens_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void lastSessionReopens()
    {
        QFETCH(bool, reopen);
        TestEnvironment env;
        Settings::FirstRun.store(false);
        Settings::ReopenFiles.store(reopen);
        const QString a = env.scratchFile(QStringLiteral("A.java"));
        const QString b = env.scratchFile(QStringLiteral("B.java"));
        const QString c = env.scratchFile(QStringLiteral("C.java"));
        {
            TestFrame frame;
            // Three files are open at the normal exit, plus an untitled window.
            Startup::afterSplash(frame.frame(), {a, b, c});
            frame.newDocument(); // untitled: nothing to reopen
            QVERIFY(frame.frame().close());
        }
        // The session is stored whether or not reopening is on, in opening order, with the
        // untitled window left out.
        QCOMPARE(LastSession::load(), QStringList({a, b, c}));
        // B is removed, so the next start finds one stored file gone.
        QFile::remove(b);
        const QString d = env.scratchFile(QStringLiteral("D.java"));
        TestFrame frame;
        Startup::afterSplash(frame.frame(), {d});
        QVERIFY(Messages::takeAsked().isEmpty());
        QStringList open;
        for (const QMdiSubWindow *sub : frame.frame().mdiArea()->subWindowList())
            open << qobject_cast<const EditorWindow *>(sub->widget())->document().filePath();
        // With reopening on, A and C come back before D and the missing B is skipped; with it off
        // only D opens.
        QCOMPARE(open, reopen ? QStringList({a, c, d}) : QStringList({d}));
    }

    // Several Java files: one window each, in the order given; a relative one from the folder
    // the program started in.
    void severalFilesOpenSeveralWindows()
    {
        TestEnvironment env;
        Settings::FirstRun.store(false);
        TestFrame frame;
        const QString first = env.scratch() + QStringLiteral("/A.java");
        const QString second = env.scratch() + QStringLiteral("/B.java");
        for (const QString &path : {first, second}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("class X {}\r\n");
        }
        // "B.java" is relative and is found in the scratch folder passed as the starting folder.
        Startup::afterSplash(frame.frame(), {first, QStringLiteral("B.java")}, env.scratch());
        QCOMPARE(Messages::takeAsked().size(), 0);
        QStringList captions;
        for (EditorWindow *window : DocumentTable::openWindows())
            captions << window->caption();
        // Sorting makes the check independent of the order openWindows returns; the captions are
        // the full paths.
        captions.sort();
        QCOMPARE(captions, (QStringList{first, second}));
    }
};

QTEST_MAIN(TestFrame_)
#include "tst_frame.moc"
