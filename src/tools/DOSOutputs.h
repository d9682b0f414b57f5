#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QProcess;
class QTimer;

// A program and its arguments, each argument handed to the program exactly as it is: never
// joined into a command line, never split again, never seen by a shell.
struct ToolCommand {
    QString program;
    QStringList arguments;
    bool operator==(const ToolCommand &) const = default;
};

// Runs one program as a child process and hands its output on while it runs. The child's
// standard output and standard error share one pipe, so their texts arrive in the order
// written; it starts in this process's current directory, in a session and process group of
// its own, and is killed by the kernel should Zephlyn die. Its standard input is empty
// (reads see end-of-file) unless the owner asks for an input pipe.
//
// ExecuteCommand returns only when the program has ended, but keeps the user interface going
// meanwhile: events are processed between pieces of output and while the child is silent,
// so the owner's Stop button and input line work during the run. The owning window must
// keep the user from starting a second run or closing it meanwhile. When the application
// quits during a run, the run's processes are killed and ExecuteCommand returns at once.
//
// Failures to start are not shown here: failure() holds the message for the owner to show.
class DOSOutputs : public QObject
{
    Q_OBJECT

public:
    // Largest piece of output read, and handed on, at once.
    static constexpr int ChunkSize = 256;
    // Outputs keeps the start of a run's output up to this many characters.
    static constexpr qsizetype OutputsLimit = 1 << 20;
    // How long Stop waits for the program to end by itself before it kills it.
    static constexpr int StopGraceMs = 1000;

    explicit DOSOutputs(QObject *parent = nullptr);
    ~DOSOutputs() override;

    ToolCommand command() const { return m_command; }
    void setCommand(const ToolCommand &command) { m_command = command; }

    // Whether the next runs get a pipe as standard input (see writeInput).
    void setInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    // The start of everything read during the last run that started a process (at most
    // OutputsLimit characters).
    QString Outputs() const { return m_outputs; }

    // Raises ReceiveOutputs once per piece read (at most ChunkSize characters, never empty)
    // and a last time with the empty text when the output has ended; returns Outputs. When
    // no process could be started it raises nothing, leaves Outputs as it was, sets
    // failure() and returns the empty text. A call made while a run is in progress does
    // nothing and returns the empty text.
    QString ExecuteCommand();

    // During a run: asks the whole process group to end (SIGTERM) and kills it (SIGKILL)
    // once the program has ended or StopGraceMs have passed. Nothing otherwise.
    void stop();
    // Sends text, as UTF-8, to the standard input of the program running; false when no
    // program runs, its input is closed, or the run has no input pipe.
    bool writeInput(const QString &text);
    // Ends the running program's standard input (it reads end-of-file).
    void closeInput();
    bool isInputOpen() const { return m_process && m_inputOpen; }

    // Why the last run started no process: "Command Line empty", "CreatePipe failed. Error: "
    // with the error number, or "File or command not found"; empty after a started run.
    QString failure() const { return m_failure; }
    bool started() const { return m_failure.isEmpty(); }
    // The exit status of the last process; nullopt when none started or it was killed.
    std::optional<int> exitStatus() const { return m_exitStatus; }
    // The last run was ended by stop() or by the application quitting.
    bool wasStopped() const { return m_stopped; }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // The program has started; its output and its end follow.
    void runStarted();
    void ReceiveOutputs(const QString &CommandOutputs);

private:
    QString fail(const QString &message);
    void signalGroup(int signal) const;
    void killGroupAndWait();

    ToolCommand m_command;
    QString m_outputs;
    QString m_failure;
    std::optional<int> m_exitStatus;
    bool m_inputEnabled = false;
    bool m_inputOpen = false;
    bool m_running = false;
    bool m_stopped = false;
    qint64 m_group = 0;            // the process group of the run in progress
    QProcess *m_process = nullptr; // the child of the run in progress
    QTimer *m_killTimer = nullptr; // the grace after a stop
};
