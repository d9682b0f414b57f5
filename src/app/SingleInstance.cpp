#include "SingleInstance.h"

#include "app/MainFrame.h"
#include "documents/FileCommands.h"
#include "documents/OpenLocation.h"
#include "documents/Paths.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SingleInstance {
namespace {

constexpr int tickInterval = 500;
constexpr int flashInversions = 6;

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

// The runtime folder, or else a folder of our own under the cache folder made for the
// purpose; empty when neither is private.
QString privateFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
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
    return isPrivateFolder(folder) ? folder : QString();
}

// Names in the private folder tied to the settings store, so instances that keep their
// settings apart never meet.
QString privateName(const QString &folder, const QString &suffix)
{
    const QByteArray store =
        QCryptographicHash::hash(SettingsStore::filePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return folder + QStringLiteral("/zephlyn-") + QLatin1String(store) + u'-' + suffix;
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

// The running instance's side: the socket later starts reach, and the frame's two timers.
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
            removeSocketsOfEndedInstances();
        listenForLaterStarts();

        m_tmrOpen = startTimer("tmrOpen", [this] { openTick(); });
        m_tmrFlash = startTimer("tmrFlash", [this] { flashTickNow(); });
    }

    ~RunningInstance() override { instanceLock().release(); }

private:
    // With the lock held this is the store's only instance: any other instance's socket was
    // left behind by a crash.
    static void removeSocketsOfEndedInstances()
    {
        const QString folder = privateFolder();
        const QString prefix = QFileInfo(privateName(folder, QString())).fileName();
        const QString own = QString::number(QCoreApplication::applicationPid());
        const QDir dir(folder);
        for (const QString &entry : dir.entryList({prefix + u'*'}, QDir::System)) {
            const QString pid = entry.mid(prefix.size());
            bool number = false;
            pid.toLongLong(&number);
            if (number && pid != own)
                QFile::remove(dir.filePath(entry));
        }
    }

    void listenForLaterStarts()
    {
        const QString name = serverName(QCoreApplication::applicationPid());
        if (name.isEmpty())
            return; // reported by the lock already
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name); // a socket file left by a crash of an earlier run
        if (!m_server->listen(name)) {
            // Later starts still hand their files over through the store; only the raising
            // of this frame when they do is lost.
            report(QStringLiteral("later starts cannot reach this instance at %1: %2")
                       .arg(name, m_server->errorString()));
            return;
        }
        connect(m_server, &QLocalServer::newConnection, this, [this] { answerLaterStart(); });
    }

    template <typename Tick> QTimer *startTimer(const char *name, Tick tick)
    {
        auto *timer = new QTimer(&m_frame);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(tickInterval);
        connect(timer, &QTimer::timeout, this, tick);
        timer->start();
        return timer;
    }

    void answerLaterStart()
    {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        if (m_frame.isVisible()) {
            m_frame.raise();
            m_frame.activateWindow();
        }
    }

    void openTick()
    {
        // Every file handed over is taken out of the mailbox at once, so the next start can
        // hand over its own, and waits here in order.
        const QString path = Settings::FileToOpen.load();
        if (!path.isEmpty()) {
            Settings::FileToOpen.store(QString());
            m_waiting.append(path);
        }
        // Nothing opens under a modal dialog: a window that became active meanwhile would be
        // the one a Save As or a question goes on with. Nor while one tick is busy with a file
        // (its error message may be on screen, and timers run under it).
        if (m_opening || m_waiting.isEmpty() || QApplication::activeModalWidget())
            return;
        m_opening = true;
        while (!m_waiting.isEmpty() && !QApplication::activeModalWidget())
            openFromCommandLine(m_waiting.takeFirst());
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
    QLocalServer *m_server = nullptr;
    QStringList m_waiting; // handed over, not opened yet
    QTimer *m_tmrOpen = nullptr;
    QTimer *m_tmrFlash = nullptr;
    int m_flashCounter = 0; // the flash counter: "0" at creation and after each sequence
    bool m_opening = false;
};

} // namespace

QString serverName(qint64 processId)
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : privateName(folder, QString::number(processId));
}

FlashTick flashTick(int counter)
{
    if (counter < flashInversions)
        return {counter + 1, (counter + 1) % 2 == 1, false};
    return {0, false, true};
}

bool handOffToRunningInstance(const QString &commandLine)
{
    if (instanceLock().take() != InstanceLock::Outcome::HeldElsewhere)
        return false;
    // Another instance runs, perhaps still starting: the store holds the request until its
    // timers read it.
    if (!commandLine.isEmpty())
        Settings::FileToOpen.store(Paths::absoluteFrom(QDir::currentPath(), commandLine));
    else
        Settings::FlashWindow.store(true);
    // Asks it to raise its frame, once it listens.
    bool ok = false;
    const qint64 handle = Settings::LastHandle.load().trimmed().toLongLong(&ok);
    const QString name = ok && handle > 0 ? serverName(handle) : QString();
    if (!name.isEmpty()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(2000))
            socket.disconnectFromServer();
    }
    return true;
}

void becomeRunningInstance(MainFrame &frame)
{
    new RunningInstance(frame);
    Settings::LastHandle.store(QString::number(QCoreApplication::applicationPid()));
}

} // namespace SingleInstance
