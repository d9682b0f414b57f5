#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;
class Utf8StreamDecoder;

// A program and its arguments, each argument handed to the program exactly as it is: never
// joined into a command line, never split again, never seen by a shell.
struct ToolCommand {
    QString program;
    QStringList arguments;
    bool operator==(const ToolCommand &) const = default;
};

// How a run that started ended.
struct ToolExit {
    // The program's exit status; none when a signal ended it.
    std::optional<int> exitCode;
    // The signal that ended it; 0 when it exited by itself.
    int signal = 0;
    // stop(), or Zephlyn's own end, asked for the end.
    bool stopped = false;
    bool operator==(const ToolExit &) const = default;
};
Q_DECLARE_METATYPE(ToolExit)

// One run of one program as a child process, reported by signals: started, then its standard
// output and standard error as text while it runs, then finished; or failedToStart alone.
// Nothing waits: start() returns at once and every signal comes from the event loop, never
// from inside a call of the owner's.
//
// The child runs in the given working directory (Zephlyn's own current directory is never
// changed for it), under a supervisor of its own (RunSupervisor); stop(), the program's own
// end and Zephlyn's end, even by kill -9, end it and whatever it started, also what left its
// session or was orphaned on the way. Its output is read in large blocks and decoded
// as UTF-8 losslessly (a byte that is not UTF-8 becomes one lone surrogate U+DC80 to U+DCFF;
// a character split between two reads arrives whole), each stream by its own decoder. All
// the output read is delivered before finished.
//
// One run at a time; after finished or failedToStart the object can start again. Destroying
// it during a run kills the run's processes.
class ToolProcess : public QObject
{
    Q_OBJECT

public:
    enum class Input {
        Closed, // reads see end-of-file
        Pipe,   // what writeInput() sends, until closeInput()
        File,   // the file given to setInput(), opened for the child
    };

    // How long stop() waits for the program to end by itself before it kills it.
    static constexpr int StopGraceMs = 1000;

    explicit ToolProcess(QObject *parent = nullptr);
    ~ToolProcess() override;

    ToolCommand command() const { return m_command; }
    void setCommand(const ToolCommand &command) { m_command = command; }
    QString workingDirectory() const { return m_workingDirectory; }
    // Empty: the child starts in Zephlyn's own current directory.
    void setWorkingDirectory(const QString &folder) { m_workingDirectory = folder; }
    // By default the child gets Zephlyn's environment.
    void setEnvironment(const QProcessEnvironment &environment) { m_environment = environment; }
    void setInput(Input input, const QString &file = QString());

    // Starts the command. Its start, or the reason it could not start, follows as a signal.
    // Does nothing while a run is in progress.
    void start();
    // During a run: asks every process of the run to end (SIGTERM) and kills them all
    // (SIGKILL) once the program has ended or StopGraceMs have passed. Nothing otherwise.
    void stop();

    // From start() until finished or failedToStart has been sent.
    bool isRunning() const { return m_running; }
    // The process id of the run's supervisor, the program's parent (0 before it exists).
    qint64 processId() const { return m_group; }

    // Starts a program that lives on by itself, a terminal for instance, in `folder` (empty:
    // Zephlyn's own current directory; Zephlyn's environment unless another is given), with its
    // own window if it makes one, and neither
    // follows nor ends it. False when it cannot be started, an empty program included.
    static bool startDetached(const ToolCommand &command, const QString &folder,
                              const std::optional<QProcessEnvironment> &environment = {});

    // Sends text, as UTF-8, to the standard input of a run with Input::Pipe; false when no
    // program runs, its input is closed, or it has no input pipe.
    bool writeInput(const QString &text);
    // Ends that input: the program reads end-of-file.
    void closeInput();
    bool isInputOpen() const { return m_running && m_inputOpen; }

Q_SIGNALS:
    void started();
    void standardOutput(const QString &text);
    void standardError(const QString &text);
    void finished(const ToolExit &exit);
    // The text to show: "Command Line empty", "File or command not found", or a pipe, folder
    // or input file that could not be had.
    void failedToStart(const QString &message);

private:
    void failLater(const QString &message);
    void sendStarted();
    // Reads whether the program itself started, which the supervisor says through the status
    // pipe; false when it could not.
    bool programStarted();
    // Reads what a channel holds and decodes it into m_text; false when that gave no text.
    bool readChannel(QProcess::ProcessChannel channel, Utf8StreamDecoder &decoder);
    void readStandardOutput();
    void readStandardError();
    void onFinished();
    void releaseProcess();
    void killNow();
    // The input file opened for the child, or -1 with the problem said.
    int openInputFile(QString &problem) const;

    ToolCommand m_command;
    QString m_workingDirectory;
    std::optional<QProcessEnvironment> m_environment;
    Input m_input = Input::Closed;
    QString m_inputFile;

    QProcess *m_process = nullptr; // the child of the run in progress
    QByteArray m_readBuffer;       // the bytes read last
    QString m_text;                // their text, as handed on
    QTimer *m_killTimer = nullptr; // the grace after a stop
    int m_statusFd = -1;           // the read end of the status pipe, until it has been read
    QSocketNotifier *m_statusNotifier = nullptr;
    int m_startError = 0; // why the program could not start, as the status pipe said
    std::unique_ptr<Utf8StreamDecoder> m_outputDecoder;
    std::unique_ptr<Utf8StreamDecoder> m_errorDecoder;
    qint64 m_group = 0; // the process group of the run, led by its supervisor
    bool m_running = false;
    bool m_stopped = false;
    bool m_startedSent = false; // started goes out once, before any output
    bool m_inputOpen = false;
};
