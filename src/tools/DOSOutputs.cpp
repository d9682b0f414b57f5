#include "DOSOutputs.h"

#include "ChildProcessGroups.h"
#include "Utf8StreamDecoder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Milliseconds between two turns of the user interface while output keeps coming.
constexpr int EventInterval = 20;

// The code with which the run's own events end the wait for output; the wait ends with any
// other code only when the application quits.
constexpr int WokenByRun = 0x5a17;

// How long a quit waits for the killed child to be reaped.
constexpr int ReapMs = 1000;

// The busy pointer for the length of a run, restored on every way out.
class BusyPointer
{
public:
    BusyPointer()
        : m_gui(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_gui)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        // A message box shown meanwhile may already have taken it down.
        if (m_gui && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    bool m_gui;
};

// QProcess reports a pipe it cannot create like a program it cannot find; a pipe made and
// dropped just before tells the two apart (both fail when the process runs out of handles).
int pipeError()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
}

} // namespace

DOSOutputs::DOSOutputs(QObject *parent)
    : QObject(parent)
    , m_killTimer(new QTimer(this))
{
    m_killTimer->setSingleShot(true);
    connect(m_killTimer, &QTimer::timeout, this, [this] { signalGroup(SIGKILL); });
}

DOSOutputs::~DOSOutputs()
{
    // Going away in the middle of a run ends the child and whatever it started.
    if (m_process)
        killGroupAndWait();
}

QString DOSOutputs::fail(const QString &message)
{
    m_failure = message;
    m_exitStatus.reset();
    return QString();
}

void DOSOutputs::signalGroup(int signal) const
{
    if (m_group > 0)
        ::kill(-pid_t(m_group), signal);
}

void DOSOutputs::killGroupAndWait()
{
    signalGroup(SIGKILL);
    m_process->waitForFinished(ReapMs);
}

void DOSOutputs::stop()
{
    if (!m_process || m_stopped)
        return;
    m_stopped = true;
    signalGroup(SIGTERM);
    m_killTimer->start(StopGraceMs);
}

bool DOSOutputs::writeInput(const QString &text)
{
    if (!isInputOpen() || !m_inputEnabled)
        return false;
    return m_process->write(text.toUtf8()) >= 0;
}

void DOSOutputs::closeInput()
{
    if (!isInputOpen())
        return;
    m_inputOpen = false;
    if (m_inputEnabled)
        m_process->closeWriteChannel();
}

QString DOSOutputs::ExecuteCommand()
{
    // One run at a time: a call from inside a run (a handler of the owner's) is refused.
    if (m_running)
        return QString();
    const BusyPointer busy;
    if (m_command.program.isEmpty())
        return fail(QStringLiteral("Command Line empty"));
    if (const int error = pipeError())
        return fail(QStringLiteral("CreatePipe failed. Error: ") + QString::number(error));

    // Parented, so that the child is ended if this object goes away in the middle of a run.
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!m_inputEnabled)
        process->setStandardInputFile(QProcess::nullDevice());
    // In the child, before the program starts: a session and process group of its own, so
    // that Stop reaches everything it starts and a terminal's Ctrl+C does not; and death
    // when Zephlyn dies, whatever the way (checked once more in case it already has).
    const pid_t parent = ::getpid();
    process->setChildProcessModifier([parent] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    process->start(m_command.program, m_command.arguments,
                   m_inputEnabled ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    if (!process->waitForStarted(-1)) {
        delete process;
        return fail(QStringLiteral("File or command not found"));
    }

    m_failure.clear();
    m_exitStatus.reset();
    m_outputs.clear();
    m_running = true;
    m_stopped = false;
    m_inputOpen = true;
    m_process = process;
    m_group = process->processId();
    ChildProcessGroups::add(m_group);

    const QPointer<DOSOutputs> alive(this);
    Q_EMIT runStarted();
    if (!alive)
        return QString();
    Utf8StreamDecoder decoder;
    QEventLoop waitForOutput;
    const auto wake = [&waitForOutput] { waitForOutput.exit(WokenByRun); };
    connect(process, &QProcess::readyRead, &waitForOutput, wake);
    connect(process, &QProcess::finished, &waitForOutput, wake);
    connect(process, &QObject::destroyed, &waitForOutput, wake);

    // Hands a piece on and lets the user interface catch up; false when this object was
    // destroyed meanwhile. Pending events are processed between pieces at most every few
    // milliseconds, and always while waiting for output: repainting after every piece of a
    // chatty program would cost far more than the output itself.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const auto deliver = [&](const QString &chunk) {
        if (m_outputs.size() < OutputsLimit)
            m_outputs += QStringView(chunk).left(OutputsLimit - m_outputs.size());
        Q_EMIT ReceiveOutputs(chunk);
        if (alive && sinceEvents.elapsed() >= EventInterval) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        return !alive.isNull();
    };

    char readBuffer[ChunkSize];
    bool quitting = false;
    for (;;) {
        if (process->bytesAvailable() > 0) {
            // Bytes held back by the decoder count towards the piece, so that no piece ever
            // carries more than ChunkSize characters.
            const qint64 got = process->read(readBuffer, qMax(1, ChunkSize - decoder.pending()));
            const QString chunk = decoder.decode(QByteArrayView(readBuffer, qMax<qint64>(0, got)));
            if (!chunk.isEmpty() && !deliver(chunk))
                return QString();
            continue;
        }
        if (quitting || process->state() == QProcess::NotRunning)
            break;
        // After a quit every wait ends at once: waiting on would spin, so the run ends here.
        const bool woken = waitForOutput.exec() == WokenByRun;
        if (!alive)
            return QString();
        if (!woken) {
            quitting = true;
            m_stopped = true;
            killGroupAndWait();
        }
        sinceEvents.restart();
    }

    const QString rest = decoder.flush();
    if (!rest.isEmpty() && !deliver(rest))
        return QString();
    // What the stopped program started and left behind ends with it.
    if (m_stopped)
        signalGroup(SIGKILL);
    m_killTimer->stop();
    if (process->exitStatus() == QProcess::NormalExit && process->state() == QProcess::NotRunning)
        m_exitStatus = process->exitCode();
    delete process;
    m_process = nullptr;
    m_group = 0;
    m_inputOpen = false;
    // Still running for the owner's guards until the last event has been handled.
    Q_EMIT ReceiveOutputs(QString());
    if (!alive)
        return QString();
    if (!quitting)
        QCoreApplication::processEvents();
    m_running = false;
    return m_outputs;
}
