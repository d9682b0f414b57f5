#pragma once

#include "ToolProcess.h"
#include "testcases/TestCaseFiles.h"
#include "testcases/TestCaseResult.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Runs a program once for each of its test cases, one after the other, through the process
// object: a case's input file is the program's standard input (none: end of input at once), its
// arguments line comes after the program's command, and each run has a time limit and an output
// limit, at which the runner ends it. Then the case is judged against its expected output.
class CaseRunner : public QObject
{
    Q_OBJECT

public:
    struct Limits {
        int timeSeconds = 10;
        qsizetype outputBytes = qsizetype(16) * 1024 * 1024;
    };

    // What one case's run left.
    struct Outcome {
        CaseResult result;
        QByteArray expected; // as read; empty without expected output
        QByteArray output;   // standard output, up to the limit
        QString errors;      // standard error, up to the limit
        qint64 milliseconds = 0;
    };

    explicit CaseRunner(QObject *parent = nullptr);

    // Runs `command` (the program and the arguments before the case's own) in `folder` for each
    // of `cases`. Nothing while a run is in progress.
    void start(const ToolCommand &command, const QString &folder, const QList<TestCase> &cases,
               Limits limits);
    // Ends the case that runs and gives the rest up: each is "stopped".
    void stop();
    bool isRunning() const { return m_index >= 0; }

Q_SIGNALS:
    void caseStarted(int index);
    void caseFinished(int index, const CaseRunner::Outcome &outcome);
    void failedToStart(const QString &message);
    void allFinished();

private:
    void runNext();
    void finishCase(const ToolExit &exit);
    void endAll();

    ToolProcess *m_process;
    QTimer m_timeLimit;
    QElapsedTimer m_clock;
    ToolCommand m_command;
    QString m_folder;
    QList<TestCase> m_cases;
    Limits m_limits;
    int m_index = -1;
    Outcome m_current;
    std::optional<CaseRun::End> m_endedBy; // the runner's own reason to end the case
    bool m_stopping = false;
};
