#include "ToolTexts.h"

#include "ui/KeyFilters.h"

QString WithCrLfLineBreaks(const QString &chunk)
{
    QString text;
    text.reserve(chunk.size() + chunk.size() / 8);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk.at(i);
        if (c == QLatin1Char('\n') && (i == 0 || chunk.at(i - 1) != QLatin1Char('\r')))
            text.append(QLatin1Char('\r'));
        text.append(c);
    }
    return text;
}

QString CompileCommandLine(const QString &pathBelowRoot)
{
    return QStringLiteral("javac \"") + pathBelowRoot + QLatin1Char('"');
}

QString CompileSuccessLine(const QString &sourcePath)
{
    return QStringLiteral("File [") + sourcePath + QStringLiteral("] compiled successfully.");
}

QString RunCommandLine(const QString &className, const QString &arguments)
{
    QString line = QStringLiteral("java ") + className;
    if (!arguments.isEmpty())
        line += QLatin1Char(' ') + arguments;
    return line;
}

QString ErrorReport(const QString &description, int number, const QString &source)
{
    return description + QStringLiteral(" - ") + source + QStringLiteral(" - ") +
           QString::number(number);
}

QString InvalidArgumentReport()
{
    return ErrorReport(QStringLiteral("Invalid procedure call or argument"), 5);
}

QString PathNotFoundReport()
{
    return ErrorReport(QStringLiteral("Path not found"), 76);
}

bool IsClassNameCharacter(QChar c)
{
    return IsAsciiLetterOrDigit(c) || c == u'.';
}

CompileOutcome DecideCompileOutcome(bool started, std::optional<int> exitStatus,
                                    const QString &output, int pendingToolAction)
{
    CompileOutcome outcome;
    if (!started) {
        outcome.next = CompileOutcome::Next::CloseSilently;
        return outcome;
    }
    const bool note = output.startsWith(QLatin1String("Note:"));
    outcome.outputBox = note;
    if (exitStatus != 0)
        return outcome; // the compiler's messages stay in the window
    switch (pendingToolAction) {
    case RunApplication:
        outcome.next = CompileOutcome::Next::RunApplication;
        outcome.outputBox = !output.isEmpty();
        break;
    case ViewApplet:
        outcome.next = CompileOutcome::Next::ViewApplet;
        outcome.outputBox = !output.isEmpty();
        break;
    default:
        outcome.successLine = output.isEmpty();
        break;
    }
    return outcome;
}
