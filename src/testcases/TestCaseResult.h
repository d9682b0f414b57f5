#pragma once

#include "OutputComparison.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// How one run of a program for a case ended, as the runner saw it.
struct CaseRun {
    enum class End : std::uint8_t {
        Exited,      // by itself, with exitStatus
        Signalled,   // killed by the signal in exitStatus (a crash)
        TimeLimit,   // ended by the runner at the case's time limit
        OutputLimit, // ended by the runner when its output passed the limit
        Stopped,     // ended by the user
    };
    End end = End::Exited;
    int exitStatus = 0;
    bool operator==(const CaseRun &) const = default;
};

// A case's result. The run's end decides first (stopped, over a limit, a runtime error: a
// non-zero exit status or a signal); a run that ended well passes when its output compares
// equal to the expected output.
struct CaseResult {
    enum class Outcome : std::uint8_t {
        Passed,
        WrongOutput,
        RuntimeError,
        TimeLimit,
        OutputLimit,
        Stopped,
        NoExpectedOutput, // ran well; the case has no expected output to compare with
        BadCase,          // its expected output cannot be used (see problem)
    };
    Outcome outcome = Outcome::Passed;
    CaseRun run;
    int firstDifferentLine = 0; // WrongOutput: the first line that differs
    QString problem;            // BadCase: why
    bool operator==(const CaseResult &) const = default;
};

// Judges a run. `expected` is the expected output, nullopt when the case has none;
// `expectedProblem` why the case's expected output cannot be used (empty when it can).
CaseResult judgeCase(const CaseRun &run, const std::optional<QByteArrayView> &expected,
                     QByteArrayView actual, const QString &expectedProblem = QString());

// The result as the table shows it: "passed", "wrong output (line 3)", "runtime error (exit
// status 1)", "runtime error (signal 11)", "time limit (10 s)", "output limit (16 MB)",
// "stopped", "no expected output", or the problem of a bad case.
QString caseResultText(const CaseResult &result, int timeLimitSeconds, int outputLimitMegabytes);
