#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A program's test cases are plain files in a folder beside its source: for Average.java, the
// folder Average.tests holds NAME.in (the standard input), NAME.out (the expected standard
// output) and, optionally, NAME.args (the program's arguments on one line). A name with an
// .in or an .out file is a case: without .out it has no expected output (it runs and shows
// what it printed), without .in its input is empty. Names beginning with "." (hidden files,
// editors' lock files) are not cases.
struct TestCase {
    QString name;
    QString inputFile;     // empty when the case has none
    QString expectedFile;  // empty when the case has none
    QString argumentsFile; // empty when the case has none
    bool operator==(const TestCase &) const = default;
};

// The folder of the cases of the program in `sourceFile`.
QString testFolderFor(const QString &sourceFile);

// The cases the file names of `folder` make, in the order of their names, numbers counted by
// value ("case2" before "case10") and letters without regard to case.
QList<TestCase> testCasesFromNames(const QString &folder, const QStringList &fileNames);
// The cases in `folder`: none when it does not exist or cannot be read.
QList<TestCase> discoverTestCases(const QString &folder);

// Whether name `a` comes before name `b` in the order of the cases.
bool testCaseNameLess(const QString &a, const QString &b);

// The expected output is compared byte for byte (its encoding does not matter: the program's
// output is bytes too), so it is read whole, up to the limit a case's output has.
struct ExpectedOutput {
    QByteArray bytes;
    QString problem; // why it cannot be used (unreadable, larger than the limit); else empty
};
ExpectedOutput readExpectedOutput(const QString &file, qsizetype limit);

// The first line of an arguments file, read as UTF-8, without its line break; the empty text
// for a missing or unreadable file.
QString readArgumentsLine(const QString &file);

// Why `name` cannot name a new case, in a sentence; empty when it can. Blanks inside, quotes,
// a leading "-" and letters of any script are fine.
QString testCaseNameProblem(const QString &name);

// A case to write: its input is either `input` or, when `inputFile` is given, a copy of that
// file (a run's input file may be large).
struct NewTestCase {
    QString name;
    QByteArray input;
    QString inputFile;
    QByteArray expectedOutput;
    std::optional<QString> arguments; // an .args file when given
};

struct SaveCaseResult {
    enum class Status { Saved, Exists, Invalid, Failed };
    Status status = Status::Failed;
    QString message; // for Invalid and Failed: what to tell the user
};

// Writes the case's files into `folder` (made when missing). Files of a case of that name are
// replaced only when `replace` is true (the caller has asked the user); otherwise an existing
// case gives Exists and nothing is written. Each file is written whole or not at all; when
// one fails, the files of the new case written before it are removed.
SaveCaseResult saveTestCase(const QString &folder, const NewTestCase &testCase, bool replace);
