/*
 * Tests the recent-files list: that adding and removing paths keeps its order, length and
 * letter-case rules, that the settings store and every File menu agree on it, that opening, saving
 * and failed opens change it, and that processes adding at the same moment lose no path. init
 * gives each test slot a fresh TestEnvironment and TestFrame, and cleanup tears them down in the
 * reverse order. verifyShown is the shared check: it compares RecentFiles::load with the frame's
 * recentFileItems through viewOf and captionsFor. It then checks that both File menus end with
 * those very actions.
 */
#include "TestSupport.h"

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/RecentFiles.h"
#include "documents/TextBox.h"
#include "settings/SettingsStore.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

// What a File menu shows of the list: the separator's visibility and the visible captions.
struct MenuView {
    // Whether item 0, which viewOf takes as the separator, is visible.
    bool separator = false;
    // Texts of the visible items after item 0, in menu order; hidden slots are left out.
    QStringList captions;
    // The defaulted equality lets one QCOMPARE check the separator and all captions together.
    bool operator==(const MenuView &) const = default;
};

// Reads item 0 as the separator and items 1 onward as entries. For example, five entry slots with
// only two shown give two captions.
MenuView viewOf(const QList<QAction *> &items)
{
    // value(0) yields a null pointer on an empty list, so the && stops before items[0] is indexed
    // out of range.
    MenuView view{items.value(0) && items[0]->isVisible(), {}};
    for (qsizetype k = 1; k < items.size(); ++k) {
        if (items[k]->isVisible())
            view.captions.append(items[k]->text());
    }
    return view;
}

// Builds the captions the menus must show, numbered from 1 with '&' before the digit. For example,
// {"/c", "/b"} gives "&1 /c" and "&2 /b".
QStringList captionsFor(const QStringList &paths)
{
    QStringList captions;
    // k starts at 1 so it doubles as the caption number, while paths[k - 1] is the zero-based
    // entry.
    for (int k = 1; k <= paths.size(); ++k)
        captions.append(QStringLiteral("&%1 %2").arg(k).arg(paths[k - 1]));
    return captions;
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env; cleanup resets it first, so the frame never outlives its environment.
    std::unique_ptr<TestFrame> m_frame;

    // The list as the store holds it and as every File menu shows it, which must agree.
    void verifyShown(const QStringList &expected)
    {
        // The stored list comes first, newest at index 0, and must equal the expected list
        // exactly.
        QCOMPARE(RecentFiles::load(), expected);
        // The separator is expected only when there is something to separate.
        const MenuView view{!expected.isEmpty(), captionsFor(expected)};
        // These are the frame's own recent-file actions, separator first.
        const QList<QAction *> items = m_frame->frame().recentFileItems();
        QCOMPARE(viewOf(items), view);
        // Both File menus, the frame's and the editor windows', show the same items.
        QMenu *frameFile = m_frame->frame().findChild<QMenu *>(QStringLiteral("mnuFile"));
        // The File menu used by the editor windows, as the frame hands it out.
        QMenu *documentFile = m_frame->frame().documentMenu("mnuFile");
        // The recent items sit at the end of each menu, so the last items.size() actions of each
        // menu must be the very same QAction pointers as the frame's.
        for (const QMenu *menu : {frameFile, documentFile})
            QCOMPARE(menu->actions().mid(menu->actions().size() - items.size()), items);
    }

private Q_SLOTS:
    // Builds the environment before the frame, then loads the frame. It drains any questions asked
    // so far, so a test's takeAsked sees only its own.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        m_frame->frame().load();
        Messages::takeAsked();
    }
    // Tears down in the reverse order of init.
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    // Each row holds a list before, one operation and the list after; lists are newest first.
    void orderRules_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("operation"); // "+path" adds, "-path" removes
        QTest::addColumn<QStringList>("after");
        // "/c" is the most recent entry and "/a" the oldest.
        const QStringList abc{"/c", "/b", "/a"};
        QTest::newRow("first file") << QStringList{} << "+/a" << QStringList{"/a"};
        QTest::newRow("new file on top") << abc << "+/d" << QStringList{"/d", "/c", "/b", "/a"};
        QTest::newRow("listed file moves up") << abc << "+/a" << QStringList{"/a", "/c", "/b"};
        QTest::newRow("middle file moves up") << abc << "+/b" << QStringList{"/b", "/c", "/a"};
        QTest::newRow("head stays") << abc << "+/c" << abc;
        // With five entries listed, a sixth new path goes on top and the last, oldest entry falls
        // off.
        QTest::newRow("sixth drops the oldest")
            << QStringList{"/5", "/4", "/3", "/2", "/1"} << "+/6"
            << QStringList{"/6", "/5", "/4", "/3", "/2"};
        // Paths compare with letter case, so "/A" is a new entry beside "/a".
        QTest::newRow("other letter case is another file")
            << abc << "+/A" << QStringList{"/A", "/c", "/b", "/a"};
        QTest::newRow("remove middle") << abc << "-/b" << QStringList{"/c", "/a"};
        QTest::newRow("remove head") << abc << "-/c" << QStringList{"/b", "/a"};
        QTest::newRow("remove last entry") << QStringList{"/a"} << "-/a" << QStringList{};
        // Removing a path that is not listed, or listed only in another case, leaves the list as
        // it was.
        QTest::newRow("remove unlisted") << abc << "-/x" << abc;
        QTest::newRow("remove other letter case") << abc << "-/B" << abc;
    }
    // Checks the pure list functions first, then the same change made through the store and shown
    // in the menus.
    void orderRules()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        // Drops the leading '+' or '-' to get the path.
        const QString path = operation.mid(1);
        const bool add = operation.startsWith(u'+');
        QCOMPARE(add ? RecentFiles::afterAdd(before, path) : RecentFiles::afterRemove(before, path),
                 after);

        // The same through the store and the menus of the frame and of an editor window.
        for (qsizetype i = before.size() - 1; i >= 0; --i)
            addRecentFile(before[i]);
        // The loop above adds before from its last entry to its first, so before[0] ends on top.
        // newDocument then opens an editor window whose menu verifyShown also checks.
        newDocument();
        verifyShown(before);
        if (add)
            addRecentFile(path);
        else
            removeRecentFile(path);
        // After a real add or remove, the store and every menu must show the list the pure
        // functions gave.
        verifyShown(after);
    }

    // Instances that share one configuration (each with its own runtime folder) add files at
    // the same moment: each adds under the store's lock, from the list as it is then, so none
    // of the files is lost.
    void simultaneousAddsKeepEveryFile()
    {
        // The helper program sits beside the test binary; each adder process runs it.
        const QString probe =
            QCoreApplication::applicationDirPath() + QStringLiteral("/documents_probe");
        // Ten rounds give the adders more chances to meet at the same moment.
        for (int round = 0; round < 10; ++round) {
            // A new environment per round, so one round's list never carries into the next.
            const TestEnvironment env;
            // The path of a file written only after all adders have started; each adder is given
            // it.
            const QString barrier = env.scratch() + QStringLiteral("/go");
            QList<std::shared_ptr<QProcess>> adders;
            QStringList added;
            // One adder per slot of the maximum, so the length limit alone never drops a path.
            for (int i = 1; i <= RecentFiles::maximum; ++i) {
                // The final check sorts only the loaded list, so added must already be in sorted
                // order, which these names give while the File number has one digit.
                added.append(QStringLiteral("/src/Round%1/File%2.java").arg(round).arg(i));
                auto adder = std::make_shared<QProcess>();
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                // Each adder gets its own runtime folder but shares the configuration.
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                                   env.scratch() + QStringLiteral("/run%1").arg(i));
                adder->setProcessEnvironment(environment);
                adder->start(probe, {QStringLiteral("addrecent"), barrier, added.last()});
                // Starts every adder before the barrier file exists.
                QVERIFY(adder->waitForStarted());
                adders.append(adder);
            }
            // Written only once all adders are running.
            writeFile(barrier, QByteArray());
            for (const auto &adder : adders) {
                // Each adder has up to 30 seconds to finish and must exit with 0.
                QVERIFY(adder->waitForFinished(30000));
                QCOMPARE(adder->exitCode(), 0);
            }
            // Sorted, because the order of simultaneous adds is not fixed; only the set of paths
            // must match.
            QStringList listed = RecentFiles::load();
            listed.sort();
            QCOMPARE(listed, added);
        }
    }

    // With nothing stored, the list is empty and the separator stays hidden.
    void freshStoreShowsNothing()
    {
        newDocument();
        verifyShown({});
        // Item 0 is the separator.
        QVERIFY(!m_frame->frame().recentFileItems()[0]->isVisible());
    }

    void openingAndSavingFillTheList()
    {
        const QString a = m_env->scratchFile(QStringLiteral("A.java"));
        const QString b = m_env->scratchFile(QStringLiteral("B.java"));
        const QString c = m_env->scratchFile(QStringLiteral("C.java"));
        for (const QString &p : {a, b, c})
            openDocumentFile(p);
        // Each open heads the list, so the last file opened comes first.
        verifyShown({c, b, a});
        openDocumentFile(a); // already open: only its window comes forward
        verifyShown({c, b, a});

        // A window opened later shows the list as well; saving it under a name heads the list.
        newDocument();
        verifyShown({c, b, a});
        m_frame->frame().activeDocument()->textBox()->setText(QStringLiteral("class Saved {}"));
        const QString saved = m_env->scratch() + QStringLiteral("/Saved.java");
        // The save dialog is answered with saved, with no dialog shown.
        FileDialog::setTestHandler([saved](const FileDialog &, FileDialog::Mode) { return saved; });
        // Saving under a new name adds that name on top of the list.
        QVERIFY(saveActiveDocument());
        verifyShown({saved, c, b, a});
    }

    // Adding the path that already heads the list must not rewrite the settings file: its bytes
    // and modification time both stay the same.
    void headOfListLeavesStoreAlone()
    {
        const QString a = m_env->scratchFile(QStringLiteral("A.java"));
        addRecentFile(a);
        // Reads the file's bytes before the second add; an unreadable file gives an empty array.
        const QByteArray before = [] {
            QFile f(SettingsStore::filePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QDateTime modified = QFileInfo(SettingsStore::filePath()).lastModified();
        // The same path again, now already at the head.
        addRecentFile(a);
        QFile f(SettingsStore::filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(QFileInfo(SettingsStore::filePath()).lastModified(), modified);
    }

    // Triggering an entry whose file was deleted reports the error and drops only that entry.
    void deletedRecentFileLeavesTheList()
    {
        const QString a = m_env->scratchFile(QStringLiteral("A.java"));
        const QString gone = m_env->scratchFile(QStringLiteral("Gone.java"));
        // gone is added first, so a heads the list: item 1 is a and item 2 is gone.
        addRecentFile(gone);
        addRecentFile(a);
        newDocument();
        QFile::remove(gone);

        // Item 2 of the File menus (the editor windows' shows the same items).
        m_frame->frame().recentFileItems()[2]->trigger();
        // The first question asked names the missing path, and afterwards only a is left.
        QCOMPARE(Messages::takeAsked().value(0).text,
                 QStringLiteral("Error opening file: ") + gone);
        verifyShown({a});

        // a is now item 1; once its file is gone too, the list becomes empty.
        QFile::remove(a);
        m_frame->frame().recentFileItems()[1]->trigger();
        verifyShown({});
    }

    // Keys 1 and 3 are stored with no key 2, as if the store had been edited by hand.
    void storedGapsCloseUp()
    {
        // A store edited by hand: the list reads without the gap and the next change closes it.
        storeSetting(QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"),
                     QStringLiteral("/one"));
        storeSetting(QStringLiteral("Recent Files"), QStringLiteral("RecentFile3"),
                     QStringLiteral("/three"));
        // Makes the menus read the store again after it was written directly.
        refreshRecentFileMenus();
        verifyShown({"/one", "/three"});
        // The add writes the list back without gaps, so three entries fill keys 1 to 3.
        addRecentFile(QStringLiteral("/new"));
        verifyShown({"/new", "/one", "/three"});
        // No entry is left over under key 4.
        QCOMPARE(loadSetting(QStringLiteral("Recent Files"), QStringLiteral("RecentFile4"),
                             QStringLiteral("absent")),
                 QStringLiteral("absent"));
    }
};

// Creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
