#include "TestSupport.h"
#include "jdk/JdkSettings.h"
#include "options/JavaOptionsPage.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The Java page of the Options: the JDKs of the machine to choose from, and the settings of
// the tools, stored as shown.

namespace {

// A JDK of the test's own, named by $JAVA_HOME while it lives. Its javac answers `javac -version`
// with `version`; its release file says `releaseVersion` (none when empty).
class FakeJavaHome
{
public:
    FakeJavaHome(const QByteArray &version, const QByteArray &releaseVersion)
        : m_javaHome(qgetenv("JAVA_HOME"))
    {
        writeFile(home() + "/bin/javac", "#!/bin/sh\necho 'javac " + version + "'\n", true);
        writeFile(home() + "/release", releaseVersion.isEmpty()
                                           ? QByteArray("IMPLEMENTOR=\"Test\"\n")
                                           : "JAVA_VERSION=\"" + releaseVersion + "\"\n");
        qputenv("JAVA_HOME", home().toUtf8());
    }
    ~FakeJavaHome() { qputenv("JAVA_HOME", m_javaHome); }

    QString home() const { return QFileInfo(m_folder.path()).canonicalFilePath() + "/jdk"; }

private:
    QTemporaryDir m_folder;
    QByteArray m_javaHome;
};

int itemOf(const QComboBox *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).contains(text))
            return i;
    }
    return -1;
}

} // namespace

class TestJavaOptionsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storesWhatIsShown()
    {
        TestEnvironment env;
        FakeJavaHome fake("21.0.4", "21.0.4");
        Settings::ClassPath.store(QStringLiteral(u"~/lib/a.jar:/opt/Bibliothèk mit Blanks"));
        Settings::JavacOptions.store("-Xlint:unchecked");
        Settings::CmdPath.store("xterm");

        JavaOptionsPage page;
        QCOMPARE(page.classPathBox()->text(),
                 QStringLiteral(u"~/lib/a.jar:/opt/Bibliothèk mit Blanks"));
        QCOMPARE(page.javacOptionsBox()->text(), "-Xlint:unchecked");
        QCOMPARE(page.javaOptionsBox()->text(), QString());
        QCOMPARE(page.terminalBox()->text(), "xterm");
        const int chosen = itemOf(page.jdkList(), fake.home());
        QVERIFY2(chosen >= 0, qPrintable(page.jdkList()->itemText(0)));
        QVERIFY(page.jdkList()->itemText(chosen).startsWith("JDK 21.0.4 "));

        page.jdkList()->setCurrentIndex(chosen);
        page.javacOptionsBox()->setText("-Xlint:all ;rm $(id) @args.txt");
        page.javaOptionsBox()->setText("-ea --enable-preview");
        page.terminalBox()->setText("  ");
        page.store();
        QCOMPARE(Settings::JdkHome.load(), fake.home());
        QCOMPARE(Settings::JavacOptions.load(), "-Xlint:all ;rm $(id) @args.txt");
        QCOMPARE(Settings::JavaOptions.load(), "-ea --enable-preview");
        // Blank is automatic.
        QCOMPARE(Settings::CmdPath.load(), QString());

        // The JDK of the search path is stored as no choice, so that it follows the path.
        const int searchPath = itemOf(page.jdkList(), ", on the search path");
        if (searchPath < 0)
            QSKIP("no javac on the search path");
        page.jdkList()->setCurrentIndex(searchPath);
        page.store();
        QCOMPARE(Settings::JdkHome.load(), QString());
    }

    // A JDK whose release file says no version is asked with javac -version; the list shows
    // the answer when it comes.
    void versionFromJavac()
    {
        TestEnvironment env;
        FakeJavaHome fake("22.0.1", "");
        JavaOptionsPage page;
        const int item = itemOf(page.jdkList(), fake.home());
        QVERIFY(item >= 0);
        QVERIFY(QTest::qWaitFor(
            [&] { return page.jdkList()->itemText(item).startsWith("JDK 22.0.1 "); }, 20000));
    }
};

QTEST_MAIN(TestJavaOptionsPage)
#include "tst_javaoptionspage.moc"
