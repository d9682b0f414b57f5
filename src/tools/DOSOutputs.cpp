#include "DOSOutputs.h"

#include "Utf8StreamDecoder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Milliseconds between two turns of the user interface while output keeps coming.
constexpr int EventInterval = 20;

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
{}

DOSOutputs::~DOSOutputs()
{
    // Going away in the middle of a run ends the child.
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

QString DOSOutputs::fail(const QString &message)
{
    m_failure = message;
    m_exitStatus.reset();
    return QString();
}

QString DOSOutputs::ExecuteCommand(const QString &CommandLine)
{
    // One run at a time: a call from inside a run (a handler of the owner's) is refused.
    if (m_running)
        return QString();
    const BusyPointer busy;
    if (!CommandLine.isEmpty())
        m_commandLine = CommandLine;
    if (m_commandLine.isEmpty())
        return fail(QStringLiteral("Command Line empty"));
    QStringList arguments = QProcess::splitCommand(m_commandLine);
    if (arguments.isEmpty())
        return fail(QStringLiteral("File or command not found"));
    if (const int error = pipeError())
        return fail(QStringLiteral("CreatePipe failed. Error: ") + QString::number(error));

    // Parented, so that the child is ended if this object goes away in the middle of a run.
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const QString program = arguments.takeFirst();
    process->start(program, arguments, QIODevice::ReadOnly);
    if (!process->waitForStarted(-1)) {
        delete process;
        return fail(QStringLiteral("File or command not found"));
    }

    m_failure.clear();
    m_exitStatus.reset();
    m_outputs.clear();
    m_running = true;
    m_process = process;

    const QPointer<DOSOutputs> alive(this);
    Utf8StreamDecoder decoder;
    QEventLoop waitForOutput;
    connect(process, &QProcess::readyRead, &waitForOutput, &QEventLoop::quit);
    connect(process, &QProcess::finished, &waitForOutput, &QEventLoop::quit);
    connect(process, &QObject::destroyed, &waitForOutput, &QEventLoop::quit);

    // Hands a piece on and lets the user interface catch up; false when this object was
    // destroyed meanwhile. Pending events are processed between pieces at most every few
    // milliseconds, and always while waiting for output: repainting after every piece of a
    // chatty program would cost far more than the output itself.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const auto deliver = [&](const QString &chunk) {
        m_outputs += chunk;
        Q_EMIT ReceiveOutputs(chunk);
        if (alive && sinceEvents.elapsed() >= EventInterval) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        return !alive.isNull();
    };

    char readBuffer[ChunkSize];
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
        if (process->state() == QProcess::NotRunning)
            break;
        waitForOutput.exec();
        if (!alive)
            return QString();
        sinceEvents.restart();
    }

    const QString rest = decoder.flush();
    if (!rest.isEmpty() && !deliver(rest))
        return QString();
    if (process->exitStatus() == QProcess::NormalExit)
        m_exitStatus = process->exitCode();
    delete process;
    m_process = nullptr;
    // Still running for the owner's guards until the last event has been handled.
    Q_EMIT ReceiveOutputs(QString());
    if (!alive)
        return QString();
    QCoreApplication::processEvents();
    m_running = false;
    return m_outputs;
}
