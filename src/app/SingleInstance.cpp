#include "SingleInstance.h"

#include "app/frmMDI.h"
#include "documents/FileCommands.h"
#include "documents/Paths.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace SingleInstance {
namespace {

constexpr int tickInterval = 500;
constexpr int flashInversions = 6;

// The running instance's side: the socket later starts reach, and the frame's two timers.
// Owned by the frame.
class RunningInstance : public QObject
{
public:
    explicit RunningInstance(frmMDI &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        const QString name = serverName(QCoreApplication::applicationPid());
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name); // a socket file left by a crash of an earlier run
        m_server->listen(name);
        connect(m_server, &QLocalServer::newConnection, this, [this] { answerLaterStart(); });

        m_tmrOpen = startTimer("tmrOpen", [this] { openTick(); });
        m_tmrFlash = startTimer("tmrFlash", [this] { flashTickNow(); });
    }

private:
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
        // While one tick is busy with a file (its error message may be on screen, and timers
        // run under it) later ticks leave the mailbox alone.
        if (m_opening)
            return;
        const QString path = Settings::FileToOpen.load();
        if (path.isEmpty())
            return;
        m_opening = true;
        // Taken out of the mailbox before it is opened, so no tick opens it a second time and a
        // file handed over meanwhile waits for the next tick instead of being cleared unseen.
        Settings::FileToOpen.store(QString());
        OpenDocumentFile(path);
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

    frmMDI &m_frame;
    QLocalServer *m_server = nullptr;
    QTimer *m_tmrOpen = nullptr;
    QTimer *m_tmrFlash = nullptr;
    int m_flashCounter = 0; // the flash counter: "0" at creation and after each sequence
    bool m_opening = false;
};

} // namespace

QString serverName(qint64 processId)
{
    // Tied to the settings store, so instances that keep their settings apart never meet, and
    // kept in the user's runtime folder, which every process of the session finds alike.
    const QByteArray store =
        QCryptographicHash::hash(SettingsStore::filePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/zephlyn-") + QLatin1String(store) + u'-' +
           QString::number(processId);
}

FlashTick flashTick(int counter)
{
    if (counter < flashInversions)
        return {counter + 1, (counter + 1) % 2 == 1, false};
    return {0, false, true};
}

bool handOffToRunningInstance(const QString &commandLine)
{
    bool ok = false;
    const qint64 handle = Settings::LastHandle.load().trimmed().toLongLong(&ok);
    if (!ok || handle <= 0)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName(handle));
    if (!socket.waitForConnected(2000)) {
        // Nobody listens: the instance named there has ended without clearing its handle.
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(serverName(handle));
        return false;
    }
    if (!commandLine.isEmpty())
        Settings::FileToOpen.store(Paths::absoluteFrom(QDir::currentPath(), commandLine));
    else
        Settings::FlashWindow.store(true);
    socket.disconnectFromServer();
    return true;
}

void becomeRunningInstance(frmMDI &frame)
{
    new RunningInstance(frame);
    Settings::LastHandle.store(QString::number(QCoreApplication::applicationPid()));
}

} // namespace SingleInstance
