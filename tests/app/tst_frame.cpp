#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/Placement.h"
#include "app/Startup.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

class TestFrame_ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        const std::optional<int> value =
            stored.isValid() ? std::optional<int>(stored.toInt()) : std::nullopt;
        QCOMPARE(Placement::restoredExtent(value, screen), extent);
        QCOMPARE(Placement::restoredEdge(value, screen), edge);
    }

    void tileAndArrange()
    {
        QCOMPARE(Placement::tileHorizontally(QSize(600, 300), 3),
                 QList<QRect>(
                     {QRect(0, 0, 600, 100), QRect(0, 100, 600, 100), QRect(0, 200, 600, 100)}));
        QCOMPARE(Placement::arrangeIcons(QSize(250, 400), QSize(100, 30), 3),
                 QList<QRect>(
                     {QRect(0, 370, 100, 30), QRect(100, 370, 100, 30), QRect(0, 340, 100, 30)}));
    }

    void toolbarButtons()
    {
        TestEnvironment env;
        TestFrame frame;
        MainFrame &f = frame.frame();
        const QStringList tips = {"New",
                                  "Open",
                                  "Save",
                                  "Save As",
                                  "Close",
                                  "",
                                  "Find",
                                  "",
                                  "Cut",
                                  "Copy",
                                  "Paste",
                                  "",
                                  "Compile",
                                  "Run Application",
                                  "View Appler",
                                  "",
                                  "Online Java Documentation"};
        const auto enabled = [&] {
            QString states;
            for (int i = 1; i <= 17; ++i)
                states += f.toolbarButton(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return states;
        };
        for (int i = 1; i <= 17; ++i) {
            QCOMPARE(f.toolbarButton(i)->isSeparator(), tips[i - 1].isEmpty());
            if (!tips[i - 1].isEmpty())
                QCOMPARE(f.toolbarButton(i)->toolTip(), tips[i - 1]);
        }
        QCOMPARE(enabled(), QStringLiteral("11000000000000001"));
        EditorWindow *first = frame.newDocument();
        frame.newDocument();
        QCOMPARE(enabled(), QStringLiteral("11111111111111101"));
        f.toolbarButton(5)->trigger(); // Close: the active (second) window
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(DocumentTable::openWindows(), QList<EditorWindow *>{first});
        QCOMPARE(enabled(), QStringLiteral("11111111111111101"));
        f.toolbarButton(5)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(enabled(), QStringLiteral("11000000000000001"));
        // Without an editor window the document buttons do nothing, even when triggered.
        f.toolbarButton(9)->trigger();
        QVERIFY(Messages::takeAsked().isEmpty());
    }

    void slotsAndCaptions()
    {
        TestEnvironment env;
        TestFrame frame;
        MainFrame &f = frame.frame();
        for (int i = 0; i < 3; ++i)
            newDocument();
        QCOMPARE(DocumentTable::slotCount(), 3);
        EditorWindow *second = DocumentTable::window(2);
        QCOMPARE(second->caption(), QStringLiteral("Untitled:2"));
        QCOMPARE(second->slot(), 2);
        second->textBox()->replaceSelection(QStringLiteral("discarded"));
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
        QCOMPARE(f.activeDocument()->caption(), QStringLiteral("Untitled:1"));
    }

    void shutdownCancelKeepsEverything()
    {
        TestEnvironment env;
        FileDialog::setTestHandler(
            [](const FileDialog &, FileDialog::Mode) { return std::nullopt; });
        TestFrame frame;
        EditorWindow *a = frame.newDocument();
        EditorWindow *b = frame.newDocument();
        EditorWindow *c = frame.newDocument();
        a->textBox()->replaceSelection(QStringLiteral("a"));
        b->textBox()->replaceSelection(QStringLiteral("b"));
        c->textBox()->replaceSelection(QStringLiteral("c"));
        Messages::queueAnswer(QMessageBox::No);
        Messages::queueAnswer(QMessageBox::Cancel);
        QVERIFY(!frame.frame().close());
        QCOMPARE(Messages::takeAsked().size(), 2); // the third window is never asked
        QCOMPARE(DocumentTable::openWindows().size(), 3);
        QCOMPARE(a->textBox()->text(), QStringLiteral("a"));
        QVERIFY(!QFile::exists(env.settingsFile())); // nothing stored

        // Yes whose save does not happen stops the shutdown as Cancel does.
        Messages::queueAnswer(QMessageBox::Yes);
        QVERIFY(!frame.frame().close());
        QCOMPARE(DocumentTable::openWindows().size(), 3);
    }

    void shutdownStoresPlacement()
    {
        TestEnvironment env;
        {
            TestFrame frame;
            frame.frame().showNormal();
            frame.frame().setGeometry(100, 80, 640, 480);
            QVERIFY(frame.frame().close());
            QCOMPARE(Settings::WindowState.load(), false);
            QCOMPARE(Settings::WindowWidth.load(0), std::optional<int>(9600));
            QCOMPARE(Settings::WindowHeight.load(0), std::optional<int>(7200));
            QCOMPARE(Settings::LastHandle.load(), QStringLiteral("0"));
            QCOMPARE(loadSetting(QStringLiteral("AppInstance"), QStringLiteral("FlashWindow"),
                                 QString()),
                     QStringLiteral("False"));
        }
        {
            TestFrame frame; // the next start comes back at the stored size
            frame.frame().load();
            QVERIFY(!frame.frame().isMaximized());
            QCOMPARE(frame.frame().size(), QSize(640, 480));
        }
        {
            TestFrame frame; // closing maximized keeps the stored size
            frame.frame().showMaximized();
            QVERIFY(frame.frame().close());
            QCOMPARE(Settings::WindowState.load(), true);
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
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), env.scratch());
        Settings::DefaultDirectory.store(env.scratch() + QStringLiteral("/gone"));
        frame.frame().load(); // a folder that is gone: the home folder
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), QDir::homePath());
    }

    void commandLineAndFirstRun_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("upper-case extension")
            << QStringList{"/src/Test.JAVA"} << QStringList{"Invalid file type: [/src/Test.JAVA]"};
        QTest::newRow("quoted") << QStringList{"\"/src/A.java\""}
                                << QStringList{"Invalid file type: [\"/src/A.java\"]"};
        QTest::newRow("text file")
            << QStringList{"/src/notes.txt"} << QStringList{"Invalid file type: [/src/notes.txt]"};
        QTest::newRow("each file on its own")
            << QStringList{"/src/a.txt", "/src/B.JAVA"}
            << QStringList{"Invalid file type: [/src/a.txt]", "Invalid file type: [/src/B.JAVA]"};
    }
    void commandLineAndFirstRun()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, messages);
        TestEnvironment env;
        TestFrame frame;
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
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Welcome to Zephlyn!\r\nSince this is the first time you "
                                "have run this program, would you like to configure "
                                "your options now?"));
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Settings::FirstRun.load(), false);
        Startup::afterSplash(frame.frame(), {}); // asked once in the life of a store
        QVERIFY(Messages::takeAsked().isEmpty());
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
        Startup::afterSplash(frame.frame(), {first, QStringLiteral("B.java")}, env.scratch());
        QCOMPARE(Messages::takeAsked().size(), 0);
        QStringList captions;
        for (EditorWindow *window : DocumentTable::openWindows())
            captions << window->caption();
        captions.sort();
        QCOMPARE(captions, (QStringList{first, second}));
    }
};

QTEST_MAIN(TestFrame_)
#include "tst_frame.moc"
