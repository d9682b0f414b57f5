#pragma once

#include "ToolProcess.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// The texts and decisions of the compile and Run Application windows, kept apart from the
// windows so that each rule can be checked on its own.

// The tool commands: each compiles the active document, and then Compile shows the compile
// window, Run Application the Run Application window, View Applet the View Applet window.
enum class ToolAction { Compile, RunApplication, ViewApplet, RunTests };

// A piece of compiler output as the compile window shows it: every line feed not preceded by
// a carriage return within the piece becomes CR-LF.
QString withCrLfLineBreaks(const QString &chunk);

// A relative path as one argument that no tool can take for an option or an argument
// file: one that begins with "-" or "@" gets "./" in front.
QString pathArgument(const QString &relativePath);

// javac on the source's path below its package root, reading the source as UTF-8 and
// writing its messages as UTF-8.
ToolCommand compileCommand(const QString &pathBelowRoot);
QString compileSuccessLine(const QString &sourcePath);

// The user's argument text split into arguments: blanks separate them, double quotes
// group (so "two words" is one argument) and three double quotes in a row stand for one
// double quote. Nothing else is special.
QStringList splitUserArguments(const QString &text);
// The tooltip of an argument box: the rules above in the user's words.
QString userArgumentsRules();

// java on the class with the user's arguments, writing the program's output as UTF-8.
ToolCommand runCommand(const QString &className, const QString &arguments);
// appletviewer on a page in the current directory, its messages in UTF-8.
// With `ownViewerJar`, our own viewer in that jar, run by java, stands in for the JDK's.
ToolCommand appletViewerCommand(const QString &pageName, const QString &ownViewerJar = QString());

// What to say when a tool could not be started: for a JDK tool that is nowhere on the
// search path, which program is missing and what to install; otherwise the runner's own
// message (`failure`).
QString startFailureMessage(const ToolCommand &command, const QString &failure);

// The line added to an output box when the user stopped the program.
QString stoppedLine();
// The line that ends a run's output, saying how the run ended: stoppedLine(), "Ended with exit
// code 0 after 1.2 s" or "Ended by signal 11 after 0.3 s".
QString runEndLine(const ToolExit &exit, qint64 milliseconds);

// An unexpected error as the tool windows report it: description - source - number.
QString errorReport(const QString &description, int number,
                    const QString &source = QStringLiteral("Zephlyn"));
QString invalidArgumentReport(); // a package declaration not closed by ";"
QString pathNotFoundReport();    // a directory that cannot be made current

// Characters a qualified class name box accepts from the keyboard besides Backspace: those of
// a Java name (letters and digits of any script, "_", "$") and ".". A surrogate passes, so that
// a letter beyond the first plane can be typed; the whole name is judged when it is used.
bool isClassNameCharacter(QChar c);

// The first line of the compile window: the JDK's compiler that ran and the class path it had.
QString compileHeading(const QString &javacLabel, const QString &classPath);

// What follows a compile that ran: the compile window, or the window of the action.
struct CompileOutcome {
    enum class Next { ShowWindow, RunApplication, ViewApplet, RunTests };
    Next next = Next::ShowWindow;
    // The compile succeeded with notes or warnings, which the next window shows before the
    // program's own output.
    bool warningsToOutput = false;
    // Replace the window's text by the success line.
    bool successLine = false;
};

// javac counts as successful when it exited with status 0 (`exitStatus` is none when it did
// not end by itself). Only a failed compile, or Compile itself, shows the compile window; the
// notes and warnings of a successful one go on to the window that follows.
CompileOutcome decideCompileOutcome(std::optional<int> exitStatus, const QString &output,
                                    ToolAction action);
