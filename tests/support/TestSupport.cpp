/*
 * Implements the shared test helpers: file writing and reading, scoped resource limits,
 * environments for child processes, a runner that kills a stopped child, a per-test configuration
 * folder and a main-frame fixture. The two limits save the old limit in their constructor and put
 * it back in their destructor, so a limit holds only for the scope that holds its object.
 * fullDiskEnvironment and stoppingEnvironment both start from preloadedEnvironment, which puts the
 * shim library into LD_PRELOAD; killWhenStopped is meant to run a program under such an
 * environment. TestFrame keeps the document table tied to its own lifetime, resetting it when it
 * is destroyed.
 */
#include "TestSupport.h"

#include "documents/DocumentTable.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <vector>

#include <csignal>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

TestEnvironment::TestEnvironment()
{
    // Settings written during the test go under the temporary folder, not the user's
    // configuration.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // Recovery files too stay out of the user's folders.
    qputenv("XDG_STATE_HOME", (m_config.path() + QStringLiteral("/state")).toUtf8());
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
    DocumentTable::resetForTesting();
}

TestEnvironment::~TestEnvironment()
{
    // Test mode stays on after a case, and any file dialog handler a case installed is cleared.
    Messages::setTestMode(true);
    FileDialog::setTestHandler({});
}

QString TestEnvironment::settingsFile() const
{
    return SettingsStore::filePath();
}

QString TestEnvironment::scratchFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = scratch() + u'/' + name;
    writeFile(path, bytes);
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes, bool executable)
{
    // Makes the parent folder first, so a path into a new subfolder can be written at once.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(file.write(bytes) == bytes.size(), qPrintable(path));
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker makes a file that cannot be read compare unequal to any expected content,
    // including an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
    // with EFBIG instead, which the tests check for.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit changes; the hard limit stays as it was, so the destructor can raise the
    // soft limit back.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    // The limit is restored before the handler, so no write can still raise SIGXFSZ once the
    // default action is back.
    std::signal(SIGXFSZ, m_oldHandler);
}

namespace {

// Reads VmSize from /proc/self/status, which gives kilobytes; returns 0 when the file or the line
// is missing.
qint64 usedAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Large blocks are taken from the system and given back as they are used. Left to itself,
// glibc raises that threshold as large blocks are freed and keeps later ones in its heap, where
// a limit on the address space cannot reach them: whether an allocation fails under a limit
// would then depend on the tests that ran before.
[[maybe_unused]] const bool s_fixedMmapThreshold = ::mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

} // namespace

AddressSpaceLimit::AddressSpaceLimit(qint64 more)
{
    ::getrlimit(RLIMIT_AS, &m_old);
    rlimit limit = m_old;
    // The soft limit is what is in use now plus `more`: at 204800 kB in use and `more` = 1048576,
    // it is 210763776 bytes.
    limit.rlim_cur = rlim_t(usedAddressSpace() + more);
    ::setrlimit(RLIMIT_AS, &limit);
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    ::setrlimit(RLIMIT_AS, &m_old);
}

namespace {

// The shim goes before the sanitizers' runtime, which must be told not to mind.
QProcessEnvironment preloadedEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every child started with this environment loads the full-disk shim library first.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZEPHLYN_FULL_DISK_LIBRARY));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Keeps any options already set: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + u':') +
                           QStringLiteral("verify_asan_link_order=0"));
    return environment;
}

} // namespace

QProcessEnvironment fullDiskEnvironment(const QString &folder, const QString &calls)
{
    QProcessEnvironment environment = preloadedEnvironment();
    environment.insert(QStringLiteral("ZEPHLYN_FULL_DISK"), folder);
    if (!calls.isEmpty())
        environment.insert(QStringLiteral("ZEPHLYN_FULL_DISK_CALLS"), calls);
    return environment;
}

QProcessEnvironment stoppingEnvironment(const QString &call, const QString &path)
{
    QProcessEnvironment environment = preloadedEnvironment();
    // One variable naming both parts, e.g. "fsync:/tmp/x/a.ini".
    environment.insert(QStringLiteral("ZEPHLYN_STOP_AT"), call + u':' + path);
    return environment;
}

bool killWhenStopped(const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &environment)
{
    // The byte arrays own the strings that argv and envp point into, and are built before the
    // fork, so the child does no more than call execve.
    QList<QByteArray> strings{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        strings.append(argument.toLocal8Bit());
    QList<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.append(variable.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    // If execve fails, _exit(127) ends the child without running the parent's atexit handlers or
    // flushing its copied buffers.
    if (child == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (child < 0)
        return false;
    const QDeadlineTimer deadline(60000);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs on; WUNTRACED makes a stop show up as a change.
        const pid_t changed = ::waitpid(child, &status, WUNTRACED | WNOHANG);
        // The child stopped itself: it is killed as a crash would end it, and reaped so no zombie
        // is left.
        if (changed == child && WIFSTOPPED(status)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return true;
        }
        // Any other change for the child is an exit; a negative result means it can no longer be
        // waited for.
        if (changed == child || changed < 0)
            return false; // it ended
        // After 60 seconds without a stop, the child is killed and reaped, and the run counts as
        // failed.
        if (deadline.hasExpired()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        QThread::msleep(10);
    }
}

#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

#include <QMenu>

TestFrame::TestFrame()
    : m_frame(new MainFrame)
{
    // A fixed size shown on screen gives widget tests a laid-out frame to work on.
    m_frame->resize(900, 700);
    m_frame->show();
}

TestFrame::~TestFrame()
{
    // Open editor windows are closed, without asking, before the frame they belong to is deleted;
    // the table reset then leaves the next frame an empty table.
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    delete m_frame;
    DocumentTable::resetForTesting();
}

EditorWindow *TestFrame::newDocument(const QString &text, const QString &filePath)
{
    const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
    EditorWindow *window = createEditorWindow(slot, filePath);
    showEditorWindow(window);
    window->textBox()->setText(text);
    // Emptying the undo buffer keeps undo from taking the document back past the text set here.
    window->textBox()->emptyUndoBuffer();
    Document &document = window->document();
    document.setModified(false);
    // As if the file had just been read or written: its own saves ask nothing.
    document.setDiskStamp(FileStamp::of(filePath));
    return window;
}

bool TestFrame::servletMenuShown() const
{
    return m_frame->documentMenu("mnuServlet")->menuAction()->isVisible();
}
