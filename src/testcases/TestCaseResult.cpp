/*
 * Turns a run into a CaseResult, and a CaseResult into the table's text. judgeCase checks in this
 * order: how the run ended, the exit status, whether the expected output is usable, whether there
 * is one, and only then compares the outputs. caseResultText formats each outcome, filling in the
 * limits the caller passes.
 */
#include "TestCaseResult.h"

CaseResult judgeCase(const CaseRun &run, const std::optional<QByteArrayView> &expected,
                     QByteArrayView actual, const QString &expectedProblem)
{
    using Outcome = CaseResult::Outcome;
    CaseResult result;
    result.run = run;
    // Any end other than Exited decides the outcome on its own, and the output is never compared.
    switch (run.end) {
    case CaseRun::End::Stopped:
        result.outcome = Outcome::Stopped;
        return result;
    case CaseRun::End::TimeLimit:
        result.outcome = Outcome::TimeLimit;
        return result;
    case CaseRun::End::OutputLimit:
        result.outcome = Outcome::OutputLimit;
        return result;
    case CaseRun::End::Signalled:
        result.outcome = Outcome::RuntimeError;
        return result;
    case CaseRun::End::Exited:
        break;
    }
    // A non-zero exit status comes before a bad or missing expected output: a program that exits
    // with 1 on a case whose .out is too large gets a runtime error.
    if (run.exitStatus != 0) {
        result.outcome = Outcome::RuntimeError;
    } else if (!expectedProblem.isEmpty()) {
        result.outcome = Outcome::BadCase;
        result.problem = expectedProblem;
    } else if (!expected) {
        result.outcome = Outcome::NoExpectedOutput;
    } else {
        const OutputComparison comparison = compareOutputs(*expected, actual);
        result.outcome = comparison.equal ? Outcome::Passed : Outcome::WrongOutput;
        result.firstDifferentLine = comparison.firstDifferentLine;
    }
    return result;
}

QString caseResultText(const CaseResult &result, int timeLimitSeconds, int outputLimitMegabytes)
{
    using Outcome = CaseResult::Outcome;
    switch (result.outcome) {
    case Outcome::Passed:
        return QStringLiteral("passed");
    case Outcome::WrongOutput:
        return QStringLiteral("wrong output (line %1)").arg(result.firstDifferentLine);
    case Outcome::RuntimeError:
        // For a Signalled run, exitStatus holds the signal number, so a crash by signal 11 reads
        // "signal 11".
        return result.run.end == CaseRun::End::Signalled
                   ? QStringLiteral("runtime error (signal %1)").arg(result.run.exitStatus)
                   : QStringLiteral("runtime error (exit status %1)").arg(result.run.exitStatus);
    case Outcome::TimeLimit:
        return QStringLiteral("time limit (%1 s)").arg(timeLimitSeconds);
    case Outcome::OutputLimit:
        return QStringLiteral("output limit (%1 MB)").arg(outputLimitMegabytes);
    case Outcome::Stopped:
        return QStringLiteral("stopped");
    case Outcome::NoExpectedOutput:
        return QStringLiteral("no expected output");
    case Outcome::BadCase:
        return result.problem;
    }
    return QString();
}
