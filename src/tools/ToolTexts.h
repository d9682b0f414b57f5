#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The texts and decisions of the compile and Run Application windows, kept apart from the
// windows so that each rule can be checked on its own.

// What follows a successful compile (the program-wide PendingToolAction).
enum ToolAction : int { CompileOnly = 0, RunApplication = 1, ViewApplet = 2 };

// A piece of compiler output as the compile window shows it: every line feed not preceded by
// a carriage return within the piece becomes CR-LF.
QString WithCrLfLineBreaks(const QString &chunk);

// "javac" and the source's path below its package root, in double quotes.
QString CompileCommandLine(const QString &pathBelowRoot);
QString CompileSuccessLine(const QString &sourcePath);

// "java", the class and, when there are any, the arguments as typed.
QString RunCommandLine(const QString &className, const QString &arguments);

// An unexpected error as the tool windows report it: description - source - number.
QString ErrorReport(const QString &description, int number,
                    const QString &source = QStringLiteral("Zephlyn"));
QString InvalidArgumentReport(); // a package declaration not closed by ";"
QString PathNotFoundReport();    // a directory that cannot be made current

// Characters a qualified class name box accepts from the keyboard besides Backspace.
bool IsClassNameCharacter(QChar c);

// What the compile window does once javac has ended.
struct CompileOutcome {
    enum class Next { CloseSilently, ShowWindow, RunApplication, ViewApplet };
    Next next = Next::ShowWindow;
    // Show the whole output in a message box before going on.
    bool outputBox = false;
    // Replace the window's text by the success line.
    bool successLine = false;
};

// javac counts as successful when it started and exited with status 0. Output that begins
// with "Note:" is always shown in a box as well; other output of a successful compile is
// shown in a box only when another window follows (the compile window shows it otherwise).
CompileOutcome DecideCompileOutcome(bool started, std::optional<int> exitStatus,
                                    const QString &output, int pendingToolAction);
