#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QProcess;

// Runs one console command line as a child process and hands its output on while it runs.
// The child's standard output and standard error share one pipe, so their texts arrive in
// the order written; it has no standard input (reads see end-of-file) and starts in this
// process's current directory. The command line is split into program and arguments by the
// platform's quoting rules and started without a shell.
//
// ExecuteCommand returns only when the output has ended, but keeps the user interface going
// meanwhile: events are processed between pieces of output and while the child is silent.
// The owning window must keep the user from starting a second run or closing it meanwhile.
//
// Failures to start are not shown here: failure() holds the message for the owner to show.
class DOSOutputs : public QObject
{
    Q_OBJECT

public:
    // Largest piece of output read, and handed on, at once.
    static constexpr int ChunkSize = 256;

    explicit DOSOutputs(QObject *parent = nullptr);
    ~DOSOutputs() override;

    QString CommandLine() const { return m_commandLine; }
    void setCommandLine(const QString &DOSCommand) { m_commandLine = DOSCommand; }

    // Everything read during the last run that started a process.
    QString Outputs() const { return m_outputs; }

    // A non-empty argument replaces CommandLine first. Raises ReceiveOutputs once per piece
    // read (at most ChunkSize characters, never empty) and a last time with the empty text
    // when the output has ended; returns Outputs. When no process could be started it raises
    // nothing, leaves Outputs as it was, sets failure() and returns the empty text. A call
    // made while a run is in progress does nothing and returns the empty text.
    QString ExecuteCommand(const QString &CommandLine = QString());

    // Why the last run started no process: "Command Line empty", "CreatePipe failed. Error: "
    // with the error number, or "File or command not found"; empty after a started run.
    QString failure() const { return m_failure; }
    bool started() const { return m_failure.isEmpty(); }
    // The exit status of the last process; nullopt when none started or it was killed.
    std::optional<int> exitStatus() const { return m_exitStatus; }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void ReceiveOutputs(const QString &CommandOutputs);

private:
    QString fail(const QString &message);

    QString m_commandLine;
    QString m_outputs;
    QString m_failure;
    std::optional<int> m_exitStatus;
    bool m_running = false;
    QProcess *m_process = nullptr; // the child of the run in progress
};
