#include "TestSupport.h"
#include "jdk/JavacVersionProbe.h"
#include "jdk/JdkVersion.h"
#include "jdk/Jdks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A fake JDK: bin/javac (executable unless said otherwise), bin/java, and a release file
// stating `version` unless it is null.
void makeJdk(const QString &home, const char *version, bool javacExecutable = true)
{
    writeFile(home + "/bin/javac", "", javacExecutable);
    writeFile(home + "/bin/java", "", true);
    if (version)
        writeFile(home + "/release", QByteArray("IMPLEMENTOR=\"Test\"\nJAVA_VERSION=\"") + version +
                                         "\"\nOS_NAME=\"Linux\"\n");
}

QStringList homes(const QList<Jdk> &jdks)
{
    QStringList homes;
    for (const Jdk &jdk : jdks)
        homes.append(jdk.home);
    return homes;
}

} // namespace

class TestJdks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder's own links resolved, as the homes found are.
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
    }

    // The machine's layouts side by side: links from the search path to a JDK, a second name
    // for a JDK, $JAVA_HOME, a JRE, a documentation folder, release files with and without a
    // version, a release file that is a pipe.
    void findsEachJdkOnce()
    {
        const QString jvm = m_root + "/jvm";
        makeJdk(jvm + "/jdk-11", "11.0.22");
        makeJdk(jvm + "/jdk-21", "21.0.2");
        makeJdk(jvm + "/jdk-21.0.9", "21.0.9");
        makeJdk(jvm + "/jdk-no-version", nullptr);
        writeFile(jvm + "/jdk-no-version/release", "IMPLEMENTOR=\"Test\"\n");
        makeJdk(jvm + "/jdk-no-release", nullptr);
        makeJdk(jvm + "/jdk-pipe", nullptr);
        QCOMPARE(::mkfifo(QFile::encodeName(jvm + "/jdk-pipe/release").constData(), 0600), 0);
        makeJdk(jvm + "/jdk-not-executable", "22", false);
        writeFile(jvm + "/jre-17/bin/java", "", true); // a runtime without a compiler
        writeFile(jvm + "/jre-17/release", "JAVA_VERSION=\"17.0.15\"\n");
        writeFile(jvm + "/openjdk-17/src.zip", ""); // sources only
        writeFile(jvm + "/.jdk-21.jinfo", "");
        QVERIFY(QFile::link(jvm + "/jdk-21", jvm + "/default-java"));
        // sdkman: a version folder and "current" linked to another JDK.
        const QString sdkman = m_root + "/sdkman/candidates/java";
        makeJdk(sdkman + "/25.0.1-tem", "25.0.1");
        QVERIFY(QFile::link(jvm + "/jdk-11", sdkman + "/current"));
        // /usr/bin/javac -> /etc/alternatives/javac -> the JDK's own javac.
        QDir().mkpath(m_root + "/usr/bin");
        QDir().mkpath(m_root + "/etc/alternatives");
        QVERIFY(QFile::link(jvm + "/jdk-11/bin/javac", m_root + "/etc/alternatives/javac"));
        QVERIFY(QFile::link(m_root + "/etc/alternatives/javac", m_root + "/usr/bin/javac"));

        JdkSearch search;
        search.searchPath = {m_root + "/nothing-here", m_root + "/usr/bin"};
        search.javaHome = jvm + "/default-java";
        search.parentFolders = {jvm, sdkman, m_root + "/missing"};
        const QList<Jdk> jdks = findJdks(search);

        QCOMPARE(homes(jdks), (QStringList{jvm + "/jdk-11", jvm + "/jdk-21", sdkman + "/25.0.1-tem",
                                           jvm + "/jdk-21.0.9", jvm + "/jdk-no-release",
                                           jvm + "/jdk-no-version", jvm + "/jdk-pipe"}));
        QVERIFY(jdks[0].onSearchPath && !jdks[0].isJavaHome);
        QVERIFY(jdks[1].isJavaHome && !jdks[1].onSearchPath);
        QCOMPARE(jdks[0].version, QString("11.0.22"));
        QCOMPARE(jdks[2].feature(), 25);
        QCOMPARE(jdks[4].version, QString());
        QCOMPARE(jdks[4].feature(), 0);
        QCOMPARE(jdks[6].version, QString()); // the pipe was not read
        QCOMPARE(jdks[0].javac(), jvm + "/jdk-11/bin/javac");
        QCOMPARE(jdks[0].java(), jvm + "/jdk-11/bin/java");
        QCOMPARE(jdks[2].displayName(), "JDK 25.0.1 (" + sdkman + "/25.0.1-tem)");
        QCOMPARE(jdks[5].displayName(), "JDK, version unknown (" + jvm + "/jdk-no-version)");
    }

    void searchPathAndJavaHome_data()
    {
        QTest::addColumn<QString>("pathEntry");
        QTest::addColumn<QString>("javaHome");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("nothing") << ""
                                 << "" << QStringList{};
        QTest::newRow("javac on the path") << "jdk/bin"
                                           << "" << QStringList{"jdk"};
        QTest::newRow("a runtime's bin on the path") << "jre/bin"
                                                     << "" << QStringList{};
        QTest::newRow("JAVA_HOME a JDK") << ""
                                         << "jdk" << QStringList{"jdk"};
        QTest::newRow("JAVA_HOME with a trailing slash") << ""
                                                         << "jdk/" << QStringList{"jdk"};
        QTest::newRow("JAVA_HOME a runtime") << ""
                                             << "jre" << QStringList{};
        QTest::newRow("JAVA_HOME missing") << ""
                                           << "gone" << QStringList{};
        QTest::newRow("both the same") << "jdk/bin"
                                       << "jdk" << QStringList{"jdk"};
    }
    void searchPathAndJavaHome()
    {
        QFETCH(QString, pathEntry);
        QFETCH(QString, javaHome);
        QFETCH(QStringList, found);
        makeJdk(m_root + "/jdk", "17.0.15");
        writeFile(m_root + "/jre/bin/java", "", true);
        JdkSearch search;
        if (!pathEntry.isEmpty())
            search.searchPath = {m_root + '/' + pathEntry};
        if (!javaHome.isEmpty())
            search.javaHome = m_root + '/' + javaHome;
        QStringList expected;
        for (const QString &folder : found)
            expected.append(m_root + '/' + folder);
        const QList<Jdk> jdks = findJdks(search);
        QCOMPARE(homes(jdks), expected);
        for (const Jdk &jdk : jdks) {
            QCOMPARE(jdk.onSearchPath, !pathEntry.isEmpty());
            QCOMPARE(jdk.isJavaHome, !javaHome.isEmpty());
        }
    }

    void chosen_data()
    {
        QTest::addColumn<QString>("chosenHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none chosen: the search path's") << ""
                                                        << "/jvm/17";
        QTest::newRow("chosen") << "/jvm/25"
                                << "/jvm/25";
        QTest::newRow("chosen one removed: the search path's") << "/jvm/21"
                                                               << "/jvm/17";
    }
    void chosen()
    {
        QFETCH(QString, chosenHome);
        QFETCH(QString, expected);
        const QList<Jdk> jdks{{"/jvm/25", "25.0.1", false, true},
                              {"/jvm/17", "17.0.15", true, false}};
        QCOMPARE(chosenJdk(jdks, chosenHome)->home, expected);
    }
    void chosenWithoutSearchPath()
    {
        QCOMPARE(chosenJdk({}, QString()), std::nullopt);
        const QList<Jdk> jdks{{"/jvm/25", "25.0.1", false, false}, {"/jvm/17", "17.0.15"}};
        QCOMPARE(chosenJdk(jdks, "/jvm/8")->home, QString("/jvm/25"));
    }

    // This machine's JDKs as the program finds them: the search path's javac with the version
    // javac itself gives, and a JDK 25 in /usr/lib/jvm where there is one.
    void thisMachine()
    {
        const QString javac = QStandardPaths::findExecutable("javac");
        if (javac.isEmpty())
            QSKIP("no javac on the search path");
        JdkSearch search = JdkSearch::fromEnvironment();
        const QList<Jdk> jdks = findJdks(search);
        QVERIFY(!jdks.isEmpty());
        QVERIFY(jdks.first().onSearchPath);
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(javac, {"-version"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(jdks.first().version,
                 javacOutputVersion(QString::fromLocal8Bit(process.readAll())));
        const auto jdk25 = std::find_if(jdks.begin(), jdks.end(),
                                        [](const Jdk &jdk) { return jdk.feature() >= 25; });
        if (jdk25 == jdks.end())
            QSKIP("no JDK 25 or later on this machine");
        QVERIFY(QFileInfo(jdk25->javac()).isExecutable());
    }

    // A JDK without a version in its release file asks its javac, without making anyone wait;
    // one that cannot start answers at once.
    void probeAsksJavac()
    {
        const QString realJavac = QStandardPaths::findExecutable("javac");
        if (realJavac.isEmpty())
            QSKIP("no javac on the search path");
        const QString linked = m_root + "/linked";
        QDir().mkpath(linked + "/bin");
        QVERIFY(QFile::link(QFileInfo(realJavac).canonicalFilePath(), linked + "/bin/javac"));
        const QString broken = m_root + "/broken";
        writeFile(broken + "/bin/javac", "not a program", false);
        const QMap<QString, QString> found =
            probed({{linked, QString()}, {broken, QString()}, {m_root + "/known", "21.0.2"}},
                   JavacVersionProbe::DefaultTimeLimitMs, 2);
        QCOMPARE(found.keys(), (QStringList{broken, linked}));
        QVERIFY2(featureVersion(found[linked]) >= 8, qPrintable(found[linked]));
        QCOMPARE(found[broken], QString());
    }

    // A javac that does not answer within the time limit is killed (the probe would not finish
    // within its two minutes otherwise); its version stays unknown.
    void probeGivesUp()
    {
        const QString silent = m_root + "/silent";
        writeFile(silent + "/bin/javac", "#!/bin/sh\nexec sleep 600\n", true);
        const QMap<QString, QString> found = probed({{silent, QString()}}, 300, 1);
        QCOMPARE(found, (QMap<QString, QString>{{silent, QString()}}));
    }

private:
    // The versions a probe of `jdks` reports, by home, once it has finished; `started` probes
    // must have been started.
    QMap<QString, QString> probed(const QList<Jdk> &jdks, int timeLimitMs, qsizetype started)
    {
        JavacVersionProbe probe(nullptr, timeLimitMs);
        QSignalSpy versions(&probe, &JavacVersionProbe::versionFound);
        QSignalSpy finished(&probe, &JavacVersionProbe::finished);
        if (probe.probe(jdks) != started)
            return {{"<started>", QString()}};
        if (!finished.wait(120000) || finished.count() != 1 || probe.isRunning())
            return {{"<not finished once>", QString()}};
        QMap<QString, QString> found;
        for (const QList<QVariant> &signal : versions)
            found.insert(signal[0].toString(), signal[1].toString());
        return found;
    }

    QTemporaryDir m_dir;
    QString m_root;
};

QTEST_GUILESS_MAIN(TestJdks)
#include "tst_jdks.moc"
