/*
 * Builds the command lines for javac, java and appletviewer and the texts the tool windows show
 * around them, and decides what follows a compile. The command builders share the UTF-8 JVM
 * options: java gets them directly, while javac and appletviewer get them with -J in front so that
 * their launchers pass them on to the JVM. Relative paths given as arguments go through
 * pathArgument, and the run command splits the user's argument text with splitUserArguments. None
 * of the functions keeps state, so they may be called in any order.
 */
#include "ToolTexts.h"

#include "appletviewer/AppletViewerCommand.h"
#include "java/JavaNames.h"

#include <QObject>
#include <QStandardPaths>

#include <utility>

QString withCrLfLineBreaks(const QString &chunk)
{
    QString text;
    // Reserves an eighth more than the chunk as room for the added carriage returns; a chunk with
    // more line feeds than that only costs a reallocation.
    text.reserve(chunk.size() + chunk.size() / 8);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk.at(i);
        // Only the unit before it within this chunk counts: "a\nb" becomes "a\r\nb", "a\r\nb" is
        // unchanged, and a chunk that starts with a line feed always gets a carriage return, even
        // if the previous chunk ended with one.
        if (c == QLatin1Char('\n') && (i == 0 || chunk.at(i - 1) != QLatin1Char('\r')))
            text.append(QLatin1Char('\r'));
        text.append(c);
    }
    return text;
}

namespace {

// Options that make a JVM write its standard output and error as UTF-8 whatever the locale:
// the default charset (which also sets both streams up to Java 18) and the streams' own
// properties (Java 19 on).
const QStringList utf8JvmOptions{QStringLiteral("-Dfile.encoding=UTF-8"),
                                 QStringLiteral("-Dstdout.encoding=UTF-8"),
                                 QStringLiteral("-Dstderr.encoding=UTF-8")};

// The same options handed by a JDK tool's launcher to its JVM.
QStringList toolJvmOptions()
{
    // Each option gets -J in front, so "-Dfile.encoding=UTF-8" becomes "-J-Dfile.encoding=UTF-8".
    QStringList options;
    for (const QString &option : utf8JvmOptions)
        options.append(QStringLiteral("-J") + option);
    return options;
}

} // namespace

QString pathArgument(const QString &relativePath)
{
    // A name such as "-v.java" would be read as an option and "@list" as an argument file;
    // "./-v.java" and "./@list" name the same files in the current directory.
    if (relativePath.startsWith(u'-') || relativePath.startsWith(u'@'))
        return QStringLiteral("./") + relativePath;
    return relativePath;
}

ToolCommand compileCommand(const QString &pathBelowRoot)
{
    // The encoding option and the -J options come before the path: javac -encoding UTF-8
    // -J-Dfile.encoding=UTF-8 -J-Dstdout.encoding=UTF-8 -J-Dstderr.encoding=UTF-8, then the path.
    return {QStringLiteral("javac"),
            QStringList{QStringLiteral("-encoding"), QStringLiteral("UTF-8")} + toolJvmOptions() +
                QStringList{pathArgument(pathBelowRoot)}};
}

QString compileSuccessLine(const QString &sourcePath)
{
    return QStringLiteral("File [") + sourcePath + QStringLiteral("] compiled successfully.");
}

QStringList splitUserArguments(const QString &text)
{
    // Only arguments come from the text: the program and everything before the user's
    // arguments are given as separate parts by the caller.
    QStringList arguments;
    QString argument;
    bool quoted = false;
    int quotes = 0; // double quotes in a row just read
    for (const QChar c : text) {
        if (c == u'"') {
            // The third quote in a row adds one double quote and restarts the count, so a fourth
            // quote begins a new run that can toggle quoting.
            if (++quotes == 3) {
                argument += c;
                quotes = 0;
            }
            continue;
        }
        // A run of quotes is judged at the first other character: one quote toggles quoting, while
        // two toggle nothing and add nothing, so an empty argument cannot be written. For example,
        // a "b c" d gives three arguments: a, b c and d.
        if (quotes == 1)
            quoted = !quoted;
        quotes = 0;
        // A blank inside quotes is kept; outside quotes it ends the current argument, and a run of
        // blanks gives no empty arguments.
        if (!quoted && c.isSpace()) {
            if (!argument.isEmpty())
                arguments.append(std::exchange(argument, QString()));
        } else {
            argument += c;
        }
    }
    // Text still open at the end becomes the last argument, even when its quotes were never
    // closed.
    if (!argument.isEmpty())
        arguments.append(argument);
    return arguments;
}

QString userArgumentsRules()
{
    return QObject::tr("Arguments are separated by blanks. Put an argument that holds blanks "
                       "between double quotes, and write a double quote itself as three "
                       "double quotes.");
}

ToolCommand runCommand(const QString &className, const QString &arguments)
{
    // Everything after the class is the program's, never the launcher's.
    return {QStringLiteral("java"),
            utf8JvmOptions + QStringList{className} + splitUserArguments(arguments)};
}

ToolCommand appletViewerCommand(const QString &pageName, const QString &ownViewerJar)
{
    if (ownViewerJar.isEmpty()) {
        // With no jar, the JDK's appletviewer gets the UTF-8 options through -J; otherwise java
        // runs the viewer's main class from the jar on the class path and takes the options
        // directly.
        return {QStringLiteral("appletviewer"),
                toolJvmOptions() + QStringList{pathArgument(pageName)}};
    }
    return {QStringLiteral("java"),
            utf8JvmOptions + QStringList{QStringLiteral("-cp"), ownViewerJar,
                                         QLatin1String(OwnAppletViewer::mainClass),
                                         pathArgument(pageName)}};
}

QString startFailureMessage(const ToolCommand &command, const QString &failure)
{
    // A program found on the search path is not missing, so the runner's own message says more
    // than an install hint would.
    if (!QStandardPaths::findExecutable(command.program).isEmpty())
        return failure;
    if (command.program == QLatin1String("javac") || command.program == QLatin1String("java"))
        return QObject::tr("%1 was not found. Install a JDK, for example the package "
                           "default-jdk.")
            .arg(command.program);
    if (command.program == QLatin1String("appletviewer"))
        return QObject::tr("appletviewer was not found. It comes with JDKs up to version 10: "
                           "install one of them, or view the applet in the default browser.");
    return failure;
}

QString stoppedLine()
{
    return QObject::tr("[Stopped by the user]");
}

QString runEndLine(const ToolExit &exit, qint64 milliseconds)
{
    // A stop by the user is reported as such, even if the process also left a signal or an exit
    // code.
    if (exit.stopped)
        return stoppedLine();
    // Seconds are given with one decimal place: 1234 ms gives "1.2" and 0 ms gives "0.0".
    const QString seconds = QString::number(double(milliseconds) / 1000.0, 'f', 1);
    if (exit.signal != 0)
        return QObject::tr("Ended by signal %1 after %2 s").arg(exit.signal).arg(seconds);
    // An exit with neither a code nor a signal is reported as exit code 0.
    return QObject::tr("Ended with exit code %1 after %2 s")
        .arg(exit.exitCode.value_or(0))
        .arg(seconds);
}

QString errorReport(const QString &description, int number, const QString &source)
{
    return description + QStringLiteral(" - ") + source + QStringLiteral(" - ") +
           QString::number(number);
}

QString invalidArgumentReport()
{
    return errorReport(QStringLiteral("Invalid procedure call or argument"), 5);
}

QString pathNotFoundReport()
{
    return errorReport(QStringLiteral("Path not found"), 76);
}

bool isClassNameCharacter(QChar c)
{
    return c.isSurrogate() || isJavaNameCharacter(c.unicode(), JavaNameKind::Qualified);
}

QString compileHeading(const QString &javacLabel, const QString &classPath)
{
    // Both placeholders are filled in one arg call, so a "%2" inside the label is not replaced by
    // the class path.
    return QObject::tr("%1, class path %2").arg(javacLabel, classPath);
}

CompileOutcome decideCompileOutcome(std::optional<int> exitStatus, const QString &output,
                                    ToolAction action)
{
    CompileOutcome outcome;
    // An empty optional compares unequal to 0, so a javac that did not end by itself also gets the
    // default outcome: the compile window with its messages.
    if (exitStatus != 0)
        return outcome; // the compiler's messages stay in the window
    switch (action) {
    case ToolAction::RunApplication:
        outcome.next = CompileOutcome::Next::RunApplication;
        // Warnings are passed on only when javac wrote something; for RunTests they are never
        // passed on.
        outcome.warningsToOutput = !output.isEmpty();
        break;
    case ToolAction::ViewApplet:
        outcome.next = CompileOutcome::Next::ViewApplet;
        outcome.warningsToOutput = !output.isEmpty();
        break;
    case ToolAction::RunTests:
        outcome.next = CompileOutcome::Next::RunTests;
        break;
    case ToolAction::Compile:
        // The success line replaces the text only when javac was silent, so its notes and warnings
        // stay visible.
        outcome.successLine = output.isEmpty();
        break;
    }
    return outcome;
}
