#include "MessagePlaces.h"

#include "checking/JavacOutput.h"

#include <QRegularExpression>

std::optional<SourcePlace> compilerMessagePlace(const QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    const std::optional<JavacMessageHead> head = javacMessageHead(lines.at(index));
    if (!head)
        return std::nullopt;
    return SourcePlace{head->file, head->line, javacCaretColumn(lines, index)};
}

std::optional<SourcePlace> stackTracePlace(const QString &line)
{
    // "at", an optional module or loader ("java.base/", "app//"), the class and method,
    // then the file and line in parentheses. Names hold letters of any script; the line
    // number is ASCII digits, as the JVM writes it.
    static const QRegularExpression frame(
        QStringLiteral(
            R"(^\s*at\s+(?:[\w.$@-]*/+)?([\w$.]+)\.[\w$<>]+\(([\w$-]+\.java):([0-9]+)\)\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = frame.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const QString className = match.captured(1);
    const qsizetype lastDot = className.lastIndexOf(u'.');
    const QString packageFolder =
        lastDot < 0 ? QString() : className.left(lastDot).replace(u'.', u'/') + u'/';
    const int number = match.captured(3).toInt();
    if (number <= 0)
        return std::nullopt;
    return SourcePlace{packageFolder + match.captured(2), number, 0};
}
