#include "ToolProcess.h"

#include "ChildProcessGroups.h"
#include "RunSupervisor.h"
#include "Utf8StreamDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// How long the end of a run that is destroyed waits for its killed program to be reaped.
constexpr int ReapMs = 1000;

QString errorText(int error)
{
    return QStringLiteral("Error #%1 - %2")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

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

// The executable file a program names, as the system would find it for the child: a name
// with a slash from the child's folder, any other on the search path; empty when there is
// none.
QString executableFile(const QString &program, const QString &folder,
                       const std::optional<QProcessEnvironment> &environment)
{
    if (program.contains(u'/')) {
        const QFileInfo file(QDir(folder).absoluteFilePath(program));
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    const QString path =
        environment ? environment->value(QStringLiteral("PATH")) : qEnvironmentVariable("PATH");
    return QStandardPaths::findExecutable(program, path.split(u':', Qt::SkipEmptyParts));
}

} // namespace

ToolProcess::ToolProcess(QObject *parent)
    : QObject(parent)
    , m_killTimer(new QTimer(this))
{
    qRegisterMetaType<ToolExit>();
    m_killTimer->setSingleShot(true);
    connect(m_killTimer, &QTimer::timeout, this, &ToolProcess::killNow);
    // Zephlyn ending ends the run at once; its end is reported if events still flow.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_process)
                return;
            m_stopped = true;
            killNow();
        });
    }
}

ToolProcess::~ToolProcess()
{
    if (!m_process)
        return;
    // Going away in the middle of a run ends the program and whatever it started; the
    // program is reaped here so that no zombie is left.
    m_process->disconnect(this);
    killNow();
    m_process->waitForFinished(ReapMs);
    delete m_process;
}

void ToolProcess::setInput(Input input, const QString &file)
{
    m_input = input;
    m_inputFile = input == Input::File ? file : QString();
}

void ToolProcess::failLater(const QString &message)
{
    // Told from the event loop, never from inside start() or a signal of the child's; still
    // running until then, so that a second start waits for it.
    m_running = true;
    QTimer::singleShot(0, this, [this, message] {
        m_running = false;
        Q_EMIT failedToStart(message);
    });
}

int ToolProcess::openInputFile(QString &problem) const
{
    // Opened without waiting, so that a fifo nobody writes to cannot hold Zephlyn up (the
    // program then reads end-of-file), and handed to the child as it is.
    const QByteArray name = QFile::encodeName(m_inputFile);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    struct stat info = {};
    if (error == 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        error = EISDIR;
    if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    problem = tr("The input file %1 cannot be read. %2").arg(m_inputFile, errorText(error));
    return -1;
}

void ToolProcess::start()
{
    if (m_running)
        return;
    m_running = true;
    m_stopped = false;
    m_startedSent = false;
    m_group = 0;
    if (m_command.program.isEmpty())
        return failLater(QStringLiteral("Command Line empty"));
    if (const int error = pipeError())
        return failLater(tr("Could not create a pipe. %1").arg(errorText(error)));
    if (!m_workingDirectory.isEmpty() && !QFileInfo(m_workingDirectory).isDir())
        return failLater(tr("Folder not found: %1").arg(m_workingDirectory));
    const QString executable = executableFile(m_command.program, m_workingDirectory, m_environment);
    if (executable.isEmpty())
        return failLater(QStringLiteral("File or command not found"));
    int status[2]; // the status pipe, whose write end only the supervisor keeps
    if (::pipe2(status, O_CLOEXEC) != 0)
        return failLater(tr("Could not create a pipe. %1").arg(errorText(errno)));
    int input = -1; // the input file, open until the child has it
    if (m_input == Input::File) {
        QString problem;
        input = openInputFile(problem);
        if (input < 0) {
            ::close(status[0]);
            ::close(status[1]);
            return failLater(problem);
        }
    }

    m_outputDecoder = std::make_unique<Utf8StreamDecoder>();
    m_errorDecoder = std::make_unique<Utf8StreamDecoder>();
    m_process = new QProcess(this);
    m_process->setProgram(RunSupervisor::supervisorProgram());
    m_process->setArguments(
        RunSupervisor::supervisorArguments(status[1], executable, m_command.arguments));
    m_process->setWorkingDirectory(m_workingDirectory);
    if (m_environment)
        m_process->setProcessEnvironment(*m_environment);
    if (m_input != Input::Pipe)
        m_process->setStandardInputFile(QProcess::nullDevice());
    const pid_t zephlyn = ::getpid();
    m_process->setChildProcessModifier([zephlyn, input, statusFd = status[1]] {
        ChildProcessGroups::prepareChild(zephlyn, input);
        ::fcntl(statusFd, F_SETFD, 0);
    });
    m_startError = 0;
    m_statusFd = status[0];
    m_statusNotifier = new QSocketNotifier(m_statusFd, QSocketNotifier::Read, this);
    connect(m_statusNotifier, &QSocketNotifier::activated, this, [this] {
        if (programStarted())
            sendStarted();
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ToolProcess::readStandardOutput);
    connect(m_process, &QProcess::readyReadStandardError, this, &ToolProcess::readStandardError);
    connect(m_process, &QProcess::finished, this, &ToolProcess::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        releaseProcess();
        failLater(QStringLiteral("File or command not found"));
    });
    m_inputOpen = m_input == Input::Pipe;
    m_process->start(m_input == Input::Pipe ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    ::close(status[1]);
    if (input >= 0)
        ::close(input);
    if (!m_process)
        return; // it failed at once
    // The program exists from here on, though its group only once it has run a little.
    m_group = m_process->processId();
    ChildProcessGroups::add(m_group);
}

bool ToolProcess::programStarted()
{
    if (m_statusFd >= 0) {
        int error = 0;
        ssize_t got;
        while ((got = ::read(m_statusFd, &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (got == sizeof error)
            m_startError = error;
        delete std::exchange(m_statusNotifier, nullptr);
        ::close(std::exchange(m_statusFd, -1));
    }
    return m_startError == 0;
}

void ToolProcess::sendStarted()
{
    if (m_startedSent)
        return;
    m_startedSent = true;
    Q_EMIT started();
}

bool ToolProcess::readChannel(QProcess::ProcessChannel channel, Utf8StreamDecoder &decoder)
{
    // All that is there, in one block, through buffers kept from read to read: fresh memory
    // for each block would cost more than the copies.
    m_process->setReadChannel(channel);
    const qint64 available = m_process->bytesAvailable();
    if (available <= 0)
        return false;
    if (m_readBuffer.size() < available)
        m_readBuffer.resize(available);
    const qint64 got = m_process->read(m_readBuffer.data(), available);
    sendStarted();
    decoder.decode(QByteArrayView(m_readBuffer.constData(), qMax<qint64>(0, got)), m_text);
    return !m_text.isEmpty();
}

void ToolProcess::readStandardOutput()
{
    if (readChannel(QProcess::StandardOutput, *m_outputDecoder))
        Q_EMIT standardOutput(m_text);
}

void ToolProcess::readStandardError()
{
    if (readChannel(QProcess::StandardError, *m_errorDecoder))
        Q_EMIT standardError(m_text);
}

void ToolProcess::onFinished()
{
    // The supervisor ended: whatever its status pipe holds is there.
    if (!programStarted()) {
        releaseProcess();
        failLater(QStringLiteral("File or command not found"));
        return;
    }
    // Whatever is still buffered goes out before the end.
    readStandardOutput();
    readStandardError();
    sendStarted();
    if (const QString rest = m_outputDecoder->flush(); !rest.isEmpty())
        Q_EMIT standardOutput(rest);
    if (const QString rest = m_errorDecoder->flush(); !rest.isEmpty())
        Q_EMIT standardError(rest);

    ToolExit exit;
    exit.stopped = m_stopped;
    if (m_process->exitStatus() == QProcess::NormalExit)
        exit.exitCode = m_process->exitCode();
    else
        exit.signal = m_process->exitCode(); // Qt gives the signal's number here
    // What the program left behind was ended by the run's supervisor before it ended.
    releaseProcess();
    Q_EMIT finished(exit);
}

void ToolProcess::releaseProcess()
{
    m_killTimer->stop();
    if (m_statusFd >= 0) {
        delete std::exchange(m_statusNotifier, nullptr);
        ::close(std::exchange(m_statusFd, -1));
    }
    m_process->disconnect(this);
    // Deleted later and not as a child: this may be in the middle of one of its signals, and
    // the owner may delete this object when told that the run ended.
    m_process->setParent(nullptr);
    m_process->deleteLater();
    m_process = nullptr;
    m_readBuffer = QByteArray();
    m_text = QString();
    m_group = 0;
    m_inputOpen = false;
    m_running = false;
}

void ToolProcess::stop()
{
    if (!m_process || m_stopped)
        return;
    m_stopped = true;
    ChildProcessGroups::signalGroup(m_group, RunSupervisor::StopSignal);
    // The supervisor itself too, in case it has not made its group yet.
    m_process->terminate();
    m_killTimer->start(StopGraceMs);
}

void ToolProcess::killNow()
{
    // Never SIGKILL for the supervisor: killed itself, it could not end what it adopted.
    ChildProcessGroups::signalGroup(m_group, RunSupervisor::KillSignal);
    if (m_process && m_process->processId() > 0)
        ::kill(pid_t(m_process->processId()), RunSupervisor::KillSignal);
}

bool ToolProcess::startDetached(const ToolCommand &command, const QString &folder,
                                const std::optional<QProcessEnvironment> &environment)
{
    if (command.program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(folder);
    if (environment)
        process.setProcessEnvironment(*environment);
    return process.startDetached();
}

bool ToolProcess::writeInput(const QString &text)
{
    if (!isInputOpen())
        return false;
    return m_process->write(text.toUtf8()) >= 0;
}

void ToolProcess::closeInput()
{
    if (!isInputOpen())
        return;
    m_inputOpen = false;
    m_process->closeWriteChannel();
}
