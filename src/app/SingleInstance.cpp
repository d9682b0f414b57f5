#include "SingleInstance.h"

#include "app/HandOffChannel.h"
#include "app/MainFrame.h"
#include "documents/OpenLocation.h"
#include "documents/Paths.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SingleInstance {
namespace {

constexpr int tickInterval = 500;
constexpr int flashInversions = 6;
// How long a later start tries to reach the running instance, which may still be starting.
constexpr int handOffWait = 10000;

void report(const QString &line)
{
    QTextStream(stderr) << "Zephlyn: " << line << Qt::endl;
}

// A folder only this user can enter: nobody else can put a socket or a lock there for us
// to find.
bool isPrivateFolder(const QString &folder)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Names in a private folder tied to the settings store, so instances that keep their
// settings apart never meet.
QString privateName(const QString &folder, const QString &suffix)
{
    const QByteArray store =
        QCryptographicHash::hash(SettingsStore::filePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return folder + QStringLiteral("/zephlyn-") + QLatin1String(store) + u'-' + suffix;
}

QString socketName(const QString &folder)
{
    return privateName(folder, QStringLiteral("socket"));
}

// A socket's path has a fixed room; a folder with a longer path cannot hold ours.
bool holdsSocket(const QString &folder)
{
    return QFile::encodeName(socketName(folder)).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// The runtime folder, or else a folder of our own under the cache folder made for the
// purpose; empty when neither is private with room for the socket.
QString privateFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(runtime) && holdsSocket(runtime))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache + QStringLiteral("/Zephlyn")))
        return {};
    const QString folder = cache + QStringLiteral("/Zephlyn/instance");
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno == EEXIST) {
        // Ours already, but perhaps opened up since: closed again (never through a link).
        struct stat st = {};
        if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::chmod(native.constData(), 0700);
    }
    return isPrivateFolder(folder) && holdsSocket(folder) ? folder : QString();
}

// The running instance holds this lock from its start test to its end: whoever takes it is
// the one running instance, in one atomic step, and the system lets it go when that process
// ends, however it ends.
class InstanceLock
{
public:
    enum class Outcome { Taken, HeldElsewhere, Unavailable };

    ~InstanceLock() { release(); }

    Outcome take()
    {
        if (m_fd >= 0)
            return Outcome::Taken;
        const QString folder = privateFolder();
        if (folder.isEmpty()) {
            report(QStringLiteral("no private folder for the single-instance lock; this start "
                                  "runs on its own"));
            return Outcome::Unavailable;
        }
        // Not handed down to the tools this instance starts, which could outlive it.
        const int fd = ::open(
            QFile::encodeName(privateName(folder, QStringLiteral("instance.lock"))).constData(),
            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            report(QStringLiteral("the single-instance lock cannot be made (%1); this start runs "
                                  "on its own")
                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return Outcome::Unavailable;
        }
        int result;
        while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Outcome::HeldElsewhere;
            report(QStringLiteral("the single-instance lock cannot be taken (%1); this start "
                                  "runs on its own")
                       .arg(QString::fromLocal8Bit(std::strerror(error))));
            return Outcome::Unavailable;
        }
        m_fd = fd;
        return Outcome::Taken;
    }

    void release()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd = -1;
};

// Taken by the start test and held by the running instance.
InstanceLock &instanceLock()
{
    static InstanceLock lock;
    return lock;
}

// The files handed over and not opened yet, and the socket later starts reach, from the
// moment this process won the election until it leaves.
HandOffChannel::Server *handOffServer = nullptr;

HandOffChannel::Server &waitingFiles()
{
    if (!handOffServer)
        handOffServer = new HandOffChannel::Server(QCoreApplication::instance());
    return *handOffServer;
}

void listenForLaterStarts()
{
    const QString name = serverName();
    if (name.isEmpty())
        return; // reported by the lock already
    QString problem;
    if (!waitingFiles().listen(name, problem))
        report(
            QStringLiteral("later starts cannot reach this instance at %1: %2").arg(name, problem));
}

// The running instance's side: what later starts hand over, and the frame's two timers.
// Owned by the frame.
class RunningInstance : public QObject
{
public:
    explicit RunningInstance(MainFrame &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        // Taken already by the start test, unless the frame was made without one.
        if (instanceLock().take() == InstanceLock::Outcome::Taken)
            listenForLaterStarts();
        connect(&waitingFiles(), &HandOffChannel::Server::requested, this,
                [this] { raiseFrame(); });

        startTimer("tmrOpen", [this] { openTick(); });
        startTimer("tmrFlash", [this] { flashTickNow(); });
    }

    ~RunningInstance() override { leave(); }

private:
    template <typename Tick> void startTimer(const char *name, Tick tick)
    {
        auto *timer = new QTimer(&m_frame);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(tickInterval);
        connect(timer, &QTimer::timeout, this, tick);
        timer->start();
    }

    void raiseFrame()
    {
        if (m_frame.isVisible()) {
            m_frame.raise();
            m_frame.activateWindow();
        }
    }

    void openTick()
    {
        HandOffChannel::Server &waiting = waitingFiles();
        // A file left in the store is taken out of it at once, so that whoever writes there
        // next can, and waits here in order with those handed over through the socket.
        const QString path = Settings::FileToOpen.load();
        if (!path.isEmpty()) {
            Settings::FileToOpen.store(QString());
            waiting.append(path);
        }
        // Nothing opens under a modal dialog: a window that became active meanwhile would be
        // the one a Save As or a question goes on with. Nor while one tick is busy with a file
        // (its error message may be on screen, and timers run under it).
        if (m_opening || !waiting.hasWaiting() || QApplication::activeModalWidget())
            return;
        m_opening = true;
        while (handOffServer && handOffServer->hasWaiting() && !QApplication::activeModalWidget())
            openFromCommandLine(handOffServer->takeFirst());
        if (m_frame.isMinimized()) {
            m_frame.setWindowState((m_frame.windowState() & ~Qt::WindowMinimized) |
                                   Qt::WindowActive);
            m_frame.raise();
            m_frame.activateWindow();
        }
        m_opening = false;
    }

    void flashTickNow()
    {
        if (!Settings::FlashWindow.load())
            return;
        const FlashTick tick = flashTick(m_flashCounter);
        m_flashCounter = tick.counter;
        if (!tick.finished) {
            m_frame.flashCaption(tick.inverted);
            return;
        }
        m_frame.flashCaption(false);
        Settings::FlashWindow.store(false);
    }

    MainFrame &m_frame;
    int m_flashCounter = 0; // the flash counter: "0" at creation and after each sequence
    bool m_opening = false;
};

} // namespace

QString serverName()
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : socketName(folder);
}

FlashTick flashTick(int counter)
{
    if (counter < flashInversions)
        return {counter + 1, (counter + 1) % 2 == 1, false};
    return {0, false, true};
}

HandOff handOffToRunningInstance(const QStringList &files)
{
    QStringList absolute;
    for (const QString &file : files)
        absolute.append(Paths::absoluteFrom(QDir::currentPath(), file));
    bool flashAsked = false;
    const QDeadlineTimer deadline(handOffWait);
    // The running instance may be starting and not listen yet, or be ending: then this start
    // may win the lock itself.
    for (;;) {
        switch (instanceLock().take()) {
        case InstanceLock::Outcome::Taken:
            listenForLaterStarts();
            [[fallthrough]];
        case InstanceLock::Outcome::Unavailable:
            if (flashAsked)
                Settings::FlashWindow.store(false);
            return HandOff::RunHere;
        case InstanceLock::Outcome::HeldElsewhere:
            break;
        }
        if (absolute.isEmpty() && !flashAsked) {
            Settings::FlashWindow.store(true);
            flashAsked = true;
        }
        if (HandOffChannel::deliver(serverName(), absolute, deadline))
            return HandOff::Delivered;
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    if (absolute.isEmpty())
        report(QStringLiteral("the running instance does not answer"));
    for (const QString &file : absolute)
        report(QStringLiteral("the running instance does not answer; %1 is not opened").arg(file));
    return HandOff::Undelivered;
}

QStringList leave()
{
    QStringList unopened;
    if (handOffServer) {
        unopened = handOffServer->takeAll();
        delete std::exchange(handOffServer, nullptr);
    }
    instanceLock().release();
    return unopened;
}

void becomeRunningInstance(MainFrame &frame)
{
    new RunningInstance(frame);
    Settings::LastHandle.store(QString::number(QCoreApplication::applicationPid()));
}

} // namespace SingleInstance
