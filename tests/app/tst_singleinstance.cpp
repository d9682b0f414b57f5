#include "TestSupport.h"

#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts a second start in its own process, with this test's settings store.
void startSecond(QProcess &process, const QStringList &arguments,
                 const QString &workingFolder = QString())
{
    process.setProgram(QStringLiteral(SECOND_START));
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
}

// Its exit code once it ended; this process's events go on meanwhile, so that a running
// instance in it can answer.
int exitCodeOf(QProcess &process)
{
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

int secondStart(const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    startSecond(process, arguments, workingFolder);
    return exitCodeOf(process);
}

QStringList openCaptions()
{
    QStringList captions;
    for (EditorWindow *window : DocumentTable::openWindows())
        captions << window->caption();
    captions.sort();
    return captions;
}

// A process id that no process has any more.
qint64 deadProcessId()
{
    QProcess process;
    process.start(QStringLiteral(SECOND_START), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// Sets an environment variable for the length of a case; the child processes see it too.
class EnvironmentOverride
{
public:
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;

    void becomeRunning()
    {
        m_frame = std::make_unique<TestFrame>();
        SingleInstance::becomeRunningInstance(m_frame->frame());
    }
    // Whether the frame shows the flash: its toolbar painted in (a shade of) the highlight
    // colour, looked at past the last button.
    bool frameInverted() const
    {
        auto *toolbar = m_frame->frame().findChild<QToolBar *>(QStringLiteral("Toolbar"));
        const QImage image = toolbar->grab().toImage();
        const QColor seen = image.pixelColor(image.width() - 4, image.height() / 2);
        const QColor highlight = toolbar->palette().color(QPalette::Highlight);
        const int distance = qAbs(seen.red() - highlight.red()) +
                             qAbs(seen.green() - highlight.green()) +
                             qAbs(seen.blue() - highlight.blue());
        return distance < 40;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Messages::takeAsked();
    }
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    void flashTicks_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("finished");
        QTest::newRow("1st tick") << 0 << 1 << true << false;
        QTest::newRow("2nd tick") << 1 << 2 << false << false;
        QTest::newRow("3rd tick") << 2 << 3 << true << false;
        QTest::newRow("4th tick") << 3 << 4 << false << false;
        QTest::newRow("5th tick") << 4 << 5 << true << false;
        QTest::newRow("6th tick") << 5 << 6 << false << false;
        QTest::newRow("7th tick ends it") << 6 << 0 << false << true;
    }
    void flashTicks()
    {
        QFETCH(int, counter);
        QFETCH(int, next);
        QFETCH(bool, inverted);
        QFETCH(bool, finished);
        const SingleInstance::FlashTick tick = SingleInstance::flashTick(counter);
        QCOMPARE(tick.counter, next);
        QCOMPARE(tick.inverted, inverted);
        QCOMPARE(tick.finished, finished);
    }

    void startsOnItsOwn_data()
    {
        QTest::addColumn<QString>("lastHandle");
        QTest::newRow("no instance") << "0";
        QTest::newRow("instance that died") << QString::number(deadProcessId());
        QTest::newRow("this process, not listening")
            << QString::number(QCoreApplication::applicationPid());
        QTest::newRow("damaged value") << "window";
    }
    void startsOnItsOwn()
    {
        QFETCH(QString, lastHandle);
        Settings::LastHandle.store(lastHandle);
        QCOMPARE(secondStart({QStringLiteral("/src/A.java")}), 3);
        QCOMPARE(secondStart({}), 3);
        QCOMPARE(Settings::FileToOpen.load(), QString());
        QCOMPARE(Settings::FlashWindow.load(), false);
    }

    void runningInstanceIsRecorded()
    {
        becomeRunning();
        QCOMPARE(Settings::LastHandle.load(), QString::number(QCoreApplication::applicationPid()));
        for (const char *name : {"tmrOpen", "tmrFlash"}) {
            auto *timer = m_frame->frame().findChild<QTimer *>(QLatin1String(name));
            QVERIFY(timer);
            QCOMPARE(timer->interval(), 500);
            QVERIFY(timer->isActive());
        }
    }

    void handsOverItsFile_data()
    {
        QTest::addColumn<QString>("name");  // of the file in the scratch folder
        QTest::addColumn<bool>("relative"); // given as seen from the scratch folder
        QTest::addColumn<bool>("alreadyOpen");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("java file") << "Hello.java" << false << false << false;
        QTest::newRow("other file type") << "notes.txt" << false << false << false;
        QTest::newRow("relative path") << "Rel.java" << true << false << false;
        QTest::newRow("blanks, quote, letters")
            << "My \"Odd\" Fïle.java" << false << false << false;
        QTest::newRow("already open") << "Open.java" << false << true << false;
        QTest::newRow("frame minimized") << "Min.java" << false << false << true;
    }
    void handsOverItsFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, relative);
        QFETCH(bool, alreadyOpen);
        QFETCH(bool, minimized);
        const QString path = m_env->scratchFile(name);
        becomeRunning();
        MainFrame &frame = m_frame->frame();
        EditorWindow *open = nullptr;
        if (alreadyOpen) {
            openDocumentFile(path);
            open = frame.activeDocument();
            m_frame->newDocument(QStringLiteral("another window"));
        }
        if (minimized) {
            frame.showMinimized();
            QVERIFY(frame.isMinimized());
        }

        QCOMPARE(secondStart({relative ? name : path}, m_env->scratch()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            frame.activeDocument() && frame.activeDocument()->caption() == path, 5000);
        QCOMPARE(Settings::FileToOpen.load(), QString());
        QCOMPARE(DocumentTable::openWindows().size(), alreadyOpen ? 2 : 1);
        if (alreadyOpen)
            QCOMPARE(frame.activeDocument(), open);
        QVERIFY(!frame.isMinimized());
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // Several files of one start, and starts at the same moment (with the running instance
    // still starting, so that they must wait for it): every file opens, each in its own window.
    void handsOverEveryFile_data()
    {
        QTest::addColumn<QList<QStringList>>("starts"); // the files of each later start
        QTest::addColumn<bool>("listenLate");
        QTest::newRow("one start, three files")
            << QList<QStringList>{{"One.java", "Two.java", "three.txt"}} << false;
        QTest::newRow("three starts at once")
            << QList<QStringList>{{"A.java"}, {"B.java"}, {"C.java"}} << false;
        QTest::newRow("three starts before the instance listens")
            << QList<QStringList>{{"A.java"}, {"B.java", "D.java"}, {"C.java"}} << true;
    }
    void handsOverEveryFile()
    {
        QFETCH(QList<QStringList>, starts);
        QFETCH(bool, listenLate);
        QStringList expected;
        for (const QStringList &files : starts) {
            for (const QString &file : files)
                expected.append(m_env->scratchFile(file));
        }
        expected.sort();
        // A start test won here first, as a starting instance's is, and the frame comes later.
        QCOMPARE(SingleInstance::handOffToRunningInstance({}), SingleInstance::HandOff::RunHere);
        if (!listenLate)
            becomeRunning();
        std::vector<std::unique_ptr<QProcess>> seconds;
        for (const QStringList &files : starts) {
            seconds.push_back(std::make_unique<QProcess>());
            startSecond(*seconds.back(), files, m_env->scratch());
        }
        if (listenLate) {
            // Blocked as a starting instance is while its frame is built.
            QThread::msleep(1500);
            becomeRunning();
        }
        for (const auto &second : seconds)
            QCOMPARE(exitCodeOf(*second), 0);
        QTRY_COMPARE_WITH_TIMEOUT(openCaptions(), expected, 5000);
    }

    // Another instance holds the election but does not answer: the later start gives up,
    // says so and ends with a failure.
    void undeliveredIsReported()
    {
        becomeRunning();
        const QString path = m_env->scratchFile(QStringLiteral("Lost.java"));
        QProcess second;
        second.start(QStringLiteral(SECOND_START), {path});
        // Not answered: this process handles no events meanwhile.
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.readAllStandardError().contains(QFile::encodeName(path) + " is not opened"),
                 "no word of the file on standard error");
    }

    void secondStartWithoutFileFlashes()
    {
        becomeRunning();
        QCOMPARE(secondStart({}), 0);
        QCOMPARE(Settings::FlashWindow.load(), true);

        // Watch the frame's look until the request ends: three flashes, then the normal look.
        int flashes = 0;
        bool was = frameInverted();
        QVERIFY(!was);
        QDeadlineTimer deadline(15000);
        while (Settings::FlashWindow.load() && !deadline.hasExpired()) {
            QTest::qWait(25);
            const bool now = frameInverted();
            if (now && !was)
                ++flashes;
            was = now;
        }
        QCOMPARE(Settings::FlashWindow.load(), false);
        QCOMPARE(flashes, 3);
        QVERIFY(!frameInverted());
        QCOMPARE(DocumentTable::openWindows().size(), 0);
    }

    // The lock and the socket live in a folder only this user can enter, whatever the runtime
    // folder is like; a runtime folder too deep for a socket's path leaves them in the cache
    // folder.
    void privateFolder_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("private runtime folder") << "private";
        QTest::newRow("runtime folder of another user") << "others";
        QTest::newRow("runtime folder open to all") << "open";
        QTest::newRow("socket path too long") << "long";
    }
    void privateFolder()
    {
        QFETCH(QString, runtime);
        if (runtime == u"others" && ::geteuid() != 0)
            QSKIP("giving a folder to another user takes root");
        QString folder = m_env->scratch() + QStringLiteral("/run");
        if (runtime == u"long")
            folder += u'/' + QString(110, u'r');
        QVERIFY(QDir().mkpath(folder));
        const QByteArray native = QFile::encodeName(folder);
        QCOMPARE(::chmod(native.constData(), runtime == u"open" ? 0777 : 0700), 0);
        if (runtime == u"others")
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        const EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", native);
        const EnvironmentOverride cacheFolder(
            "XDG_CACHE_HOME", QFile::encodeName(m_env->scratch() + QStringLiteral("/cache")));

        const QString socket = SingleInstance::serverName();
        const QString socketFolder = QFileInfo(socket).path();
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(socketFolder).constData(), &st), 0);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        if (runtime == u"private")
            QCOMPARE(socketFolder, folder);
        else
            QVERIFY2(!socketFolder.startsWith(folder), qPrintable(socketFolder));

        const QString path = m_env->scratchFile(QStringLiteral("Handed.java"));
        becomeRunning();
        QCOMPARE(secondStart({path}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_frame->frame().activeDocument() &&
                                     m_frame->frame().activeDocument()->caption() == path,
                                 5000);
        m_frame.reset(); // the instance ends: the next start runs on its own
        QCOMPARE(secondStart({path}), 3);
    }

    void waitingFileIsOpenedOnce()
    {
        // A file that cannot be opened: reported once, however many ticks pass, and the
        // mailbox is empty again.
        becomeRunning();
        const QString missing = m_env->scratch() + QStringLiteral("/Gone/Missing.java");
        Settings::FileToOpen.store(missing);
        QTRY_COMPARE_WITH_TIMEOUT(Settings::FileToOpen.load(), QString(), 5000);
        QTest::qWait(1200);
        QStringList texts;
        for (const Messages::Asked &asked : Messages::takeAsked())
            texts.append(asked.text);
        QCOMPARE(texts, QStringList{QStringLiteral("Folder not found: ") + m_env->scratch() +
                                    QStringLiteral("/Gone")});
    }

    // Files handed over while a modal dialog is up (a Save As, a question) wait for it to
    // close, so the dialog goes on with the window it began with; then they open in order.
    void handedOverFilesWaitForModalDialogs()
    {
        becomeRunning();
        EditorWindow *started = m_frame->newDocument();
        QDialog dialog(&m_frame->frame());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QApplication::activeModalWidget());
        // One left in the store, one handed over by a later start.
        const QStringList paths{m_env->scratchFile(QStringLiteral("First.java")),
                                m_env->scratchFile(QStringLiteral("Second.java"))};
        Settings::FileToOpen.store(paths[0]);
        // Taken out of the store at once, so that the next writer can hand over its file.
        QTRY_COMPARE_WITH_TIMEOUT(Settings::FileToOpen.load(), QString(), 5000);
        QCOMPARE(secondStart({paths[1]}), 0);
        QTest::qWait(1200);
        QCOMPARE(m_frame->frame().activeDocument(), started);
        QCOMPARE(DocumentTable::openWindows().size(), 1);

        dialog.close();
        QTRY_COMPARE_WITH_TIMEOUT(DocumentTable::openWindows().size(), 3, 5000);
        QCOMPARE(DocumentTable::window(2)->caption(), paths[0]);
        QCOMPARE(DocumentTable::window(3)->caption(), paths[1]);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
