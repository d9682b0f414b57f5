/*
 * Runs test cases one at a time. start stores the command, folder, cases and limits, then calls
 * runNext, which prepares one case and starts it under a single-shot time limit. The process's
 * finished signal reaches finishCase, which judges the run and moves to the next index. m_index is
 * the case in progress, or -1 when idle, and isRunning reads it. m_endedBy records the runner's
 * own reason to end a case, and m_stopping makes finishCase give up the remaining cases through
 * endAll.
 */
#include "CaseRunner.h"

#include "ToolTexts.h"
#include "testcases/OutputComparison.h"

CaseRunner::CaseRunner(QObject *parent)
    : QObject(parent)
    , m_process(new ToolProcess(this))
{
    // Single-shot, so each case gets one timeout; runNext restarts it for every case and
    // finishCase stops it.
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        m_endedBy = CaseRun::End::TimeLimit;
        m_process->stop();
    });
    connect(m_process, &ToolProcess::standardOutput, this, [this](const QString &text) {
        // Once the runner has ended the case, later pieces are dropped, so the kept output stays
        // exactly at the limit.
        if (m_endedBy)
            return;
        m_current.output += text.toUtf8();
        if (m_current.output.size() > m_limits.outputBytes) {
            m_current.output.truncate(m_limits.outputBytes);
            m_endedBy = CaseRun::End::OutputLimit;
            m_process->stop();
        }
    });
    connect(m_process, &ToolProcess::standardError, this, [this](const QString &text) {
        // Only the check is against the limit and the piece is not cut, so the last piece added
        // can take the errors past it.
        if (m_current.errors.size() < m_limits.outputBytes)
            m_current.errors += text;
    });
    connect(m_process, &ToolProcess::finished, this, &CaseRunner::finishCase);
    connect(m_process, &ToolProcess::failedToStart, this, [this](const QString &message) {
        // A failed start ends the whole run with no caseFinished; the index goes to -1 first, so
        // isRunning is already false when allFinished arrives.
        m_timeLimit.stop();
        m_index = -1;
        Q_EMIT failedToStart(message);
        Q_EMIT allFinished();
    });
}

void CaseRunner::start(const ToolCommand &command, const QString &folder,
                       const QList<TestCase> &cases, Limits limits)
{
    // A second start during a run is ignored, not queued.
    if (isRunning())
        return;
    m_command = command;
    m_folder = folder;
    m_cases = cases;
    m_limits = limits;
    m_stopping = false;
    m_index = 0;
    runNext();
}

void CaseRunner::runNext()
{
    // Past the last case the runner goes idle; an empty case list reaches this at once from start.
    if (m_index >= m_cases.size()) {
        m_index = -1;
        Q_EMIT allFinished();
        return;
    }
    const TestCase &testCase = m_cases[m_index];
    // Each case begins with an empty outcome and no end reason, so nothing carries over from the
    // case before.
    m_current = Outcome();
    m_endedBy.reset();
    ToolCommand command = m_command;
    if (!testCase.argumentsFile.isEmpty())
        command.arguments += splitUserArguments(readArgumentsLine(testCase.argumentsFile));
    m_process->setCommand(command);
    m_process->setWorkingDirectory(m_folder);
    if (testCase.inputFile.isEmpty())
        m_process->setInput(ToolProcess::Input::Closed);
    else
        m_process->setInput(ToolProcess::Input::File, testCase.inputFile);
    Q_EMIT caseStarted(m_index);
    m_clock.start();
    // Seconds to milliseconds: the default 10 gives a 10000 ms limit.
    m_timeLimit.start(m_limits.timeSeconds * 1000);
    m_process->start();
}

void CaseRunner::finishCase(const ToolExit &exit)
{
    m_timeLimit.stop();
    m_current.milliseconds = m_clock.elapsed();
    CaseRun run;
    // The runner's own reason outranks a stop, a stop outranks a signal, and a missing exit code
    // counts as 0.
    if (m_endedBy) {
        run.end = *m_endedBy;
    } else if (exit.stopped || m_stopping) {
        run.end = CaseRun::End::Stopped;
    } else if (exit.signal != 0) {
        run.end = CaseRun::End::Signalled;
        run.exitStatus = exit.signal;
    } else {
        run.exitStatus = exit.exitCode.value_or(0);
    }
    const TestCase &testCase = m_cases[m_index];
    std::optional<QByteArrayView> expected;
    QString problem;
    if (!testCase.expectedFile.isEmpty()) {
        // The expected output is read under the same byte limit as the program's output; without
        // an expected file, expected stays nullopt.
        const ExpectedOutput read = readExpectedOutput(testCase.expectedFile, m_limits.outputBytes);
        m_current.expected = read.bytes;
        problem = read.problem;
        expected = QByteArrayView(m_current.expected);
    }
    m_current.result = judgeCase(run, expected, m_current.output, problem);
    Q_EMIT caseFinished(m_index, m_current);
    // After stop, the case in progress is still reported, then the rest are given up.
    if (m_stopping) {
        endAll();
        return;
    }
    ++m_index;
    runNext();
}

void CaseRunner::stop()
{
    if (!isRunning())
        return;
    m_stopping = true;
    m_process->stop();
}

void CaseRunner::endAll()
{
    // The cases not run yet are given up, each said to be stopped.
    for (int index = m_index + 1; index < m_cases.size(); ++index) {
        Outcome outcome;
        outcome.result.outcome = CaseResult::Outcome::Stopped;
        outcome.result.run.end = CaseRun::End::Stopped;
        Q_EMIT caseFinished(index, outcome);
    }
    m_index = -1;
    Q_EMIT allFinished();
}
