#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QVERIFY(LoadSection(QStringLiteral("Recent Files")).isEmpty());
        QVERIFY(!QFile::exists(env.settingsFile())); // reading writes nothing
    }

    void namesIgnoreCaseAndValuesRoundTrip()
    {
        TestEnvironment env;
        StoreSetting(QStringLiteral("Settings"), QStringLiteral("BraceFormat"),
                     QStringLiteral("False"));
        QCOMPARE(LoadSetting(QStringLiteral("settings"), QStringLiteral("Braceformat"),
                             QStringLiteral("True")),
                 QStringLiteral("False"));
        StoreSetting(QStringLiteral("SETTINGS"), QStringLiteral("braceformat"),
                     QStringLiteral("True"));
        QCOMPARE(LoadSection(QStringLiteral("Settings")).size(), 1);

        // Any text survives: blanks, "=", backslashes, line breaks, non-ASCII letters.
        const QString odd = QStringLiteral(" /home/a b/x=y\\n\r\nÄöß.java ");
        StoreSetting(QStringLiteral("AppInstance"), QStringLiteral("FileToOpen"), odd);
        QCOMPARE(Settings::FileToOpen.load(), odd);
        Settings::Indent.store(0);
        QCOMPARE(Settings::Indent.load(), 0);
        QCOMPARE(LoadSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QString()),
                 QStringLiteral("0"));
        Settings::Servlets.store(true);
        QCOMPARE(LoadSetting(QStringLiteral("Settings"), QStringLiteral("Servlets"), QString()),
                 QStringLiteral("True"));
    }

    void sectionInKeyOrderAndErase()
    {
        TestEnvironment env;
        const QString section = QStringLiteral("Recent Files");
        for (int k : {3, 1, 5, 2, 4})
            StoreSetting(section, QStringLiteral("RecentFile%1").arg(k),
                         QStringLiteral("/f%1.java").arg(k));
        const auto pairs = LoadSection(section);
        QCOMPARE(pairs.size(), 5);
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(pairs[k - 1].first, QStringLiteral("RecentFile%1").arg(k));
            QCOMPARE(pairs[k - 1].second, QStringLiteral("/f%1.java").arg(k));
        }
        QFile file(env.settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        EraseSetting(section, QStringLiteral("RecentFile9"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        EraseSetting(section, QStringLiteral("recentfile5"));
        QCOMPARE(LoadSection(section).size(), 4);
        QCOMPARE(LoadSetting(section, QStringLiteral("RecentFile5"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    // Several keys in one call: set, added, erased (in any case) and the rest kept.
    void severalKeysInOneWrite()
    {
        TestEnvironment env;
        const QString section = QStringLiteral("Recent Files");
        StoreSetting(section, QStringLiteral("RecentFile1"), QStringLiteral("/a.java"));
        StoreSetting(section, QStringLiteral("RecentFile2"), QStringLiteral("/b.java"));
        StoreSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QStringLiteral("4"));
        StoreSettings(section, {{QStringLiteral("recentfile1"), QStringLiteral("/c.java")},
                                {QStringLiteral("RecentFile2"), std::nullopt},
                                {QStringLiteral("RecentFile3"), QStringLiteral("/d.java")}});
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("RecentFile1"), QStringLiteral("/c.java")},
            {QStringLiteral("RecentFile3"), QStringLiteral("/d.java")}};
        QCOMPARE(LoadSection(section), expected);
        QCOMPARE(LoadSetting(QStringLiteral("Settings"), QStringLiteral("Indent"), QString()),
                 QStringLiteral("4"));
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asBool");  // -1: not a Boolean
        QTest::addColumn<int>("asTwips"); // INT_MIN: not a number
        QTest::newRow("True") << "True" << 1 << INT_MIN;
        QTest::newRow("false any case") << "fALSE" << 0 << INT_MIN;
        QTest::newRow("zero") << "0" << 0 << 0;
        QTest::newRow("minus one") << "-1" << 1 << -1;
        QTest::newRow("single") << "9600" << 1 << 9600;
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
        Settings::Indent.store(5);
        QCOMPARE(Settings::Indent.load(), 0);
    }

    void anotherProcessSeesEveryWrite()
    {
        TestEnvironment env;
        const QString probe =
            QCoreApplication::applicationDirPath() + QStringLiteral("/settings_probe");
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
            QCOMPARE(run({QStringLiteral("load"), QStringLiteral("appinstance"),
                          QStringLiteral("flashwindow"), QStringLiteral("?")}),
                     Settings::boolText(i % 2 == 0));
        }
        // Both processes' keys survive writes at the same moment.
        QProcess other;
        other.start(probe, {QStringLiteral("store"), QStringLiteral("Settings"),
                            QStringLiteral("cmdPath"), QStringLiteral("xterm")});
        Settings::LastNew.store(2);
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(Settings::CmdPath.load(), QStringLiteral("xterm"));
        QCOMPARE(Settings::LastNew.load(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
