/*
 * Qt tests for the settings store that check defaults, case-blind names, value round trips, key
 * order, erasing, batch writes, text conversions, damaged, oversized and unwritable files, locking
 * and reuse of a parse. Each test builds a TestEnvironment before touching the store and takes the
 * settings file and configuration folder from it. Cross-process cases run the settings_probe
 * helper from the test binary's folder: directly with store, load or fill, or through LockHolder,
 * which keeps the write lock held in another process. Threads and processes are mixed so that
 * writes from both overlap on one file.
 */
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The probe is expected next to the test executable; if it is missing, every test that starts it
// fails when it waits for output or an exit.
QString probePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings_probe");
}

// Parent folders are created first, since a fresh environment need not have the configuration
// folder yet. A failing QVERIFY here only leaves this helper, so the caller goes on with a missing
// or short file.
void writeSettingsFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A settings file of about `size` bytes, all of it valid.
QByteArray paddedSettings(qsizetype size)
{
    // The fixed text before the padding is 35 bytes and the final newline adds one, so the file is
    // size + 36 bytes long. It also stores Indent=3, which the contention test later checks has
    // survived.
    return QByteArray("[Settings]\nIndent=3\n[Bulk]\nPadding=") + QByteArray(size, 'p') + '\n';
}

// Another process holding the store's write lock until it is told to let go.
class LockHolder
{
public:
    // Waits up to ten seconds for the probe's first output. The lock counts as held only if that
    // output starts with "held"; a probe that cannot take the lock exits with code 1 and prints
    // nothing.
    LockHolder()
    {
        m_process.start(probePath(), {QStringLiteral("hold")});
        m_process.waitForReadyRead(10000);
        m_held = m_process.readAll().startsWith("held");
    }
    // The kill is unconditional, so a test that fails early never leaves a probe running that
    // keeps the lock for later tests.
    ~LockHolder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool held() const { return m_held; }
    // The line ends the probe's blocking fgets, so it exits with code 0 and gives up the lock on
    // the way out. Closing the write channel also makes that read end even if the line is not
    // consumed.
    void release()
    {
        m_process.write("release\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    // SIGKILL stops the probe without running any of its cleanup, so this checks that a lock whose
    // holder died does not block writers for ever.
    void die()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nothing has been stored, so each load returns its built-in default. WindowWidth returns the
    // fallback passed to load, wrapped in an optional.
    void freshStoreGivesEveryDefault()
    {
        TestEnvironment env;
        QCOMPARE(Settings::BraceFormat.load(), true);
        QCOMPARE(Settings::Indent.load(), 0);
        QCOMPARE(Settings::Servlets.load(), false);
        QCOMPARE(Settings::DefaultDirectory.load(), QDir::homePath());
        QCOMPARE(Settings::LastNew.load(), 0);
        QCOMPARE(Settings::FirstRun.load(), true);
        QCOMPARE(Settings::WindowState.load(), true);
        QCOMPARE(Settings::WindowWidth.load(9000), std::optional<int>(9000));
        QCOMPARE(Settings::LastHandle.load(), QStringLiteral("0"));
        QCOMPARE(Settings::FileToOpen.load(), QString());
        QCOMPARE(Settings::CmdPath.load(), QString());
        QCOMPARE(Settings::LastViewer.load(), true);
        QCOMPARE(Settings::BrulosComputer.load(), false);
        QVERIFY(loadSection(QStringLiteral("Recent Files")).isEmpty());
        QVERIFY(!QFile::exists(env.settingsFile())); // reading writes nothing
    }

    // Section and key names match in any case, so three spellings of Settings/BraceFormat all
    // reach a single entry.
    void namesIgnoreCaseAndValuesRoundTrip()
    {
        TestEnvironment env;
        storeSetting(QStringLiteral("Settings"), QStringLiteral("BraceFormat"),
                     QStringLiteral("False"));
        QCOMPARE(loadSetting(QStringLiteral("settings"), QStringLiteral("Braceformat"),
                             QStringLiteral("True")),
                 QStringLiteral("False"));
        storeSetting(QStringLiteral("SETTINGS"), QStringLiteral("braceformat"),
                     QStringLiteral("True"));
        // Only one entry is left after the store under a different spelling, which shows it
        // replaced the key instead of adding another.
        QCOMPARE(loadSection(QStringLiteral("Settings")).size(), 1);

        // Any text survives: blanks, "=", backslashes, line breaks, non-ASCII letters.
        const QString odd = QStringLiteral(" /home/a b/x=y\\n\r\nÄöß.java ");
        storeSetting(QStringLiteral("AppInstance"), QStringLiteral("FileToOpen"), odd);
        QCOMPARE(Settings::FileToOpen.load(), odd);
        Settings::Indent.store(0);
        QCOMPARE(Settings::Indent.load(), 0);
        QCOMPARE(loadSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QString()),
                 QStringLiteral("0"));
        Settings::Servlets.store(true);
        QCOMPARE(loadSetting(QStringLiteral("Settings"), QStringLiteral("Servlets"), QString()),
                 QStringLiteral("True"));
    }

    // Keys go in as 3, 1, 5, 2, 4 but must come back as RecentFile1 to RecentFile5 in that order.
    void sectionInKeyOrderAndErase()
    {
        TestEnvironment env;
        const QString section = QStringLiteral("Recent Files");
        for (int k : {3, 1, 5, 2, 4})
            storeSetting(section, QStringLiteral("RecentFile%1").arg(k),
                         QStringLiteral("/f%1.java").arg(k));
        const auto pairs = loadSection(section);
        QCOMPARE(pairs.size(), 5);
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(pairs[k - 1].first, QStringLiteral("RecentFile%1").arg(k));
            QCOMPARE(pairs[k - 1].second, QStringLiteral("/f%1.java").arg(k));
        }
        QFile file(env.settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Erasing a key that is not there must leave the file byte for byte as it was.
        eraseSetting(section, QStringLiteral("RecentFile9"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // The erase is case-blind as well: "recentfile5" removes RecentFile5, leaving four keys.
        eraseSetting(section, QStringLiteral("recentfile5"));
        QCOMPARE(loadSection(section).size(), 4);
        QCOMPARE(loadSetting(section, QStringLiteral("RecentFile5"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // Several keys in one call: set, added, erased (in any case) and the rest kept.
    void severalKeysInOneWrite()
    {
        TestEnvironment env;
        const QString section = QStringLiteral("Recent Files");
        storeSetting(section, QStringLiteral("RecentFile1"), QStringLiteral("/a.java"));
        storeSetting(section, QStringLiteral("RecentFile2"), QStringLiteral("/b.java"));
        storeSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QStringLiteral("4"));
        // A nullopt value erases its key. "recentfile1" replaces the value but keeps the stored
        // spelling RecentFile1, as the expected list shows. Indent in another section must be left
        // alone.
        storeSettings(section, {{QStringLiteral("recentfile1"), QStringLiteral("/c.java")},
                                {QStringLiteral("RecentFile2"), std::nullopt},
                                {QStringLiteral("RecentFile3"), QStringLiteral("/d.java")}});
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("RecentFile1"), QStringLiteral("/c.java")},
            {QStringLiteral("RecentFile3"), QStringLiteral("/d.java")}};
        QCOMPARE(loadSection(section), expected);
        QCOMPARE(loadSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QString()),
                 QStringLiteral("4"));
    }

    // Each row gives a text and its expected Boolean and twips readings, with -1 and INT_MIN
    // meaning the parse must fail.
    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asBool");  // -1: not a Boolean
        QTest::addColumn<int>("asTwips"); // INT_MIN: not a number
        QTest::newRow("True") << "True" << 1 << INT_MIN;
        QTest::newRow("false any case") << "fALSE" << 0 << INT_MIN;
        QTest::newRow("zero") << "0" << 0 << 0;
        // Any number parses as a Boolean, true unless it is zero, so "-1" reads as true and as -1
        // twips.
        QTest::newRow("minus one") << "-1" << 1 << -1;
        QTest::newRow("single") << "9600" << 1 << 9600;
        // Fractions round half to even: 2.5 gives 2, while 1234.6 gives 1235.
        QTest::newRow("fraction rounds to even") << "2.5" << 1 << 2;
        QTest::newRow("fraction") << "1234.6" << 1 << 1235;
        QTest::newRow("large screen") << "57600" << 1 << 57600;
        QTest::newRow("garbage") << "wide" << -1 << INT_MIN;
        QTest::newRow("empty") << "" << -1 << INT_MIN;
    }
    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(int, asBool);
        QFETCH(int, asTwips);
        const auto b = Settings::parseBool(text);
        QCOMPARE(b.has_value(), asBool >= 0);
        if (b)
            QCOMPARE(int(*b), asBool);
        const auto t = Settings::parseTwips(text);
        QCOMPARE(t.has_value(), asTwips != INT_MIN);
        if (t)
            QCOMPARE(*t, asTwips);
    }

    // The first section header lacks its closing bracket, so Indent=many and BraceFormat=maybe lie
    // outside any valid section and their defaults apply. The "=orphan" line has an empty key,
    // while Servlets=True under the proper [Settings] header is still read.
    void unreadableValuesFallBackToDefaults()
    {
        TestEnvironment env;
        QDir().mkpath(QFileInfo(env.settingsFile()).absolutePath());
        QFile file(env.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\xff garbage without section\n[Settings\nIndent=many\nBraceFormat=maybe\n"
                   "[Settings]\n=orphan\nServlets=True\n");
        file.close();
        QCOMPARE(Settings::Indent.load(), 0);
        QCOMPARE(Settings::BraceFormat.load(), true);
        QCOMPARE(Settings::Servlets.load(), true);
        Settings::Indent.store(3); // a damaged file is rewritten cleanly
        // Servlets is still true after the rewrite, so valid entries from the damaged file are
        // carried over.
        QCOMPARE(Settings::Indent.load(), 3);
        QCOMPARE(Settings::Servlets.load(), true);
    }

    void unwritableFolderIsSilent()
    {
        TestEnvironment env;
        // The configuration folder is a file: nothing can be stored, nothing breaks.
        QFile blocker(env.configFolder() + QStringLiteral("/Zephlyn"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The store cannot create the folder, so it writes nothing and reports no error; the load
        // then gives the default 0.
        Settings::Indent.store(5);
        QCOMPARE(Settings::Indent.load(), 0);
    }

    void anotherProcessSeesEveryWrite()
    {
        TestEnvironment env;
        const QString probe = probePath();
        // A timeout or a nonzero exit yields "<failed>", so a probe that breaks shows up as a
        // mismatch instead of as empty output.
        const auto run = [&](const QStringList &args) {
            QProcess p;
            p.start(probe, args);
            const bool ended = p.waitForFinished(10000);
            return ended && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput())
                                              : QStringLiteral("<failed>");
        };
        // The other process writes; this one reads at once, and the other way round.
        for (int i = 0; i < 20; ++i) {
            const QString path = QStringLiteral("/tmp/F%1.java").arg(i);
            run({QStringLiteral("store"), QStringLiteral("AppInstance"),
                 QStringLiteral("FileToOpen"), path});
            QCOMPARE(Settings::FileToOpen.load(), path);
            Settings::FlashWindow.store(i % 2 == 0);
            // The probe asks with lowercase names, and the expected text comes from boolText, so
            // both processes must agree on how Booleans are written.
            QCOMPARE(run({QStringLiteral("load"), QStringLiteral("appinstance"),
                          QStringLiteral("flashwindow"), QStringLiteral("?")}),
                     Settings::boolText(i % 2 == 0));
        }
        // Both processes' keys survive writes at the same moment.
        QProcess other;
        // The probe is started and this process writes at once, without waiting, so the two writes
        // may overlap. Both keys must be there afterwards.
        other.start(probe, {QStringLiteral("store"), QStringLiteral("Settings"),
                            QStringLiteral("cmdPath"), QStringLiteral("xterm")});
        Settings::LastNew.store(2);
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(Settings::CmdPath.load(), QStringLiteral("xterm"));
        QCOMPARE(Settings::LastNew.load(), 2);
    }

    // A write waits for a lock holder for as long as it lives, however long that is, and
    // goes through once the holder lets go or dies; nothing is dropped.
    void writeWaitsForLiveHolder_data()
    {
        QTest::addColumn<bool>("holderDies");
        QTest::newRow("holder lets go") << false;
        QTest::newRow("holder is killed") << true;
    }
    void writeWaitsForLiveHolder()
    {
        // Each row ends the lock holder in a different way: a clean release or a SIGKILL.
        QFETCH(bool, holderDies);
        TestEnvironment env;
        Settings::LastNew.store(1);
        LockHolder holder;
        QVERIFY(holder.held());

        // The store runs on its own thread, because it blocks while the other process holds the
        // lock.
        std::unique_ptr<QThread> writer(QThread::create([] { Settings::LastNew.store(2); }));
        writer->start();
        // Longer than any give-up time a write could have had: it still waits.
        QVERIFY(!writer->wait(2500));
        // While the holder is alive, the old value 1 is still on disk.
        QCOMPARE(Settings::LastNew.load(), 1);

        if (holderDies)
            holder.die();
        else
            holder.release();
        // Once the lock is free, the blocked write must finish within ten seconds and store its
        // value.
        QVERIFY(writer->wait(10000));
        QCOMPARE(Settings::LastNew.load(), 2);
    }

    // Writers in two processes and two threads at once, each write of a large file taking a
    // while: every key of every writer is there at the end.
    void contendingWritersKeepEveryWrite()
    {
        TestEnvironment env;
        // Roughly 600 KiB of padding makes every rewrite slow, which widens the windows in which
        // writers can overlap.
        writeSettingsFile(env.settingsFile(), paddedSettings(600 * 1024));
        constexpr int count = 12;
        const QString section = QStringLiteral("Contention");
        // Each QProcess is held by shared_ptr because QProcess cannot be copied into a QList.
        QList<std::shared_ptr<QProcess>> processes;
        for (const char *prefix : {"ProcessA", "ProcessB"}) {
            auto process = std::make_shared<QProcess>();
            process->start(probePath(), {QStringLiteral("fill"), section, QLatin1String(prefix),
                                         QString::number(count)});
            processes.append(process);
        }
        QList<std::shared_ptr<QThread>> threads;
        for (const char *prefix : {"ThreadA", "ThreadB"}) {
            // The lambda captures prefix and section by value, since the loop variable changes
            // before the thread has run.
            threads.append(std::shared_ptr<QThread>(QThread::create([=] {
                for (int i = 1; i <= count; ++i)
                    storeSetting(section, QLatin1String(prefix) + QString::number(i),
                                 QString::number(i));
            })));
            threads.last()->start();
        }
        for (const auto &thread : threads)
            QVERIFY(thread->wait(120000));
        for (const auto &process : processes) {
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitCode(), 0);
        }

        const QList<QPair<QString, QString>> stored = loadSection(section);
        // Two processes and two threads with 12 keys each must leave exactly 48 keys in the
        // section.
        QCOMPARE(stored.size(), 4 * count);
        for (const char *prefix : {"ProcessA", "ProcessB", "ThreadA", "ThreadB"}) {
            for (int i = 1; i <= count; ++i)
                QCOMPARE(loadSetting(section, QLatin1String(prefix) + QString::number(i), {}),
                         QString::number(i));
        }
        // Indent=3 from the padded file must survive all 48 rewrites.
        QCOMPARE(Settings::Indent.load(), 3);
    }

    // A file beyond the size limit is no settings file: it is moved aside whole, under a name
    // with the date, the defaults apply, and one line on standard error says so, once.
    void oversizedFileIsSetAside()
    {
        TestEnvironment env;
        // The file is sizeLimit + 36 bytes, so it is over the limit by the fixed text around the
        // padding.
        const QByteArray oversized = paddedSettings(SettingsFile::sizeLimit);
        writeSettingsFile(env.settingsFile(), oversized);
        const auto load = [](QProcess &p) {
            p.start(probePath(), {QStringLiteral("load"), QStringLiteral("Settings"),
                                  QStringLiteral("Indent"), QStringLiteral("0")});
            QVERIFY(p.waitForFinished(10000));
        };

        QProcess first;
        load(first);
        QCOMPARE(first.readAllStandardOutput(), QByteArray("0"));
        // Standard error must hold exactly one line, naming the damage and the file's exact size
        // in bytes.
        const QList<QByteArray> lines = first.readAllStandardError().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("damaged") &&
                     lines[0].contains(QByteArray::number(qsizetype(oversized.size()))),
                 lines[0].constData());

        QVERIFY(!QFile::exists(env.settingsFile()));
        const QFileInfo settings(env.settingsFile());
        // The moved file is named after the settings file, then ".damaged-", then today's date as
        // yyyy-MM-dd, then any suffix; exactly one such file must exist.
        const QStringList aside = settings.dir().entryList(
            {settings.fileName() + QStringLiteral(".damaged-") +
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'*'});
        QCOMPARE(aside.size(), 1);
        // The error line must also name the file the settings were moved to.
        QVERIFY(lines[0].contains(aside[0].toUtf8()));
        QFile kept(settings.dir().filePath(aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), oversized);

        // The damaged file has already been moved aside, so a second run finds no settings file
        // and must print nothing to standard error.
        QProcess second;
        load(second);
        QCOMPARE(second.readAllStandardError(), QByteArray());
        Settings::Indent.store(4);
        QCOMPARE(Settings::Indent.load(), 4);
    }

    // A file's parse is reused only while the file is provably the same: a change in place
    // that keeps the size and puts the modification time back is still seen.
    void unchangedLookingChangeIsSeen()
    {
        TestEnvironment env;
        writeSettingsFile(env.settingsFile(), "[Settings]\nIndent=3\n");
        // The file's original access and modification times are saved so they can be put back
        // after the change.
        struct stat written = {};
        QCOMPARE(::stat(QFile::encodeName(env.settingsFile()).constData(), &written), 0);
        // Old enough for its parse to be reused from now on.
        QTest::qWait(2100);
        QCOMPARE(Settings::Indent.load(), 3);
        // The second load may come from the reused parse; it must still read 3.
        QCOMPARE(Settings::Indent.load(), 3);

        {
            QFile file(env.settingsFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Overwrites the single digit 3 with 5 in place, so the file size does not change.
            QVERIFY(file.seek(QByteArray("[Settings]\nIndent=").size()));
            QCOMPARE(file.write("5"), qint64(1));
        }
        // Putting back the saved times makes the file look unchanged by size and modification
        // time.
        const timespec times[2] = {written.st_atim, written.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(env.settingsFile()).constData(), times, 0),
                 0);
        // The load must read 5 anyway, so reuse cannot depend on size and modification time alone.
        QCOMPARE(Settings::Indent.load(), 5);
    }
};

// Produces a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
