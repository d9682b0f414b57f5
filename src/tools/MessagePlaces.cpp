#include "MessagePlaces.h"

#include <QRegularExpression>

std::optional<SourcePlace> compilerMessagePlace(const QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    // The path may hold anything, colons included: it is what comes before the last
    // ".java:<line>: " that is followed by the message's kind.
    static const QRegularExpression message(
        QStringLiteral(R"(^(.*\.java):(\d+): (?:error|warning): )"));
    const QRegularExpressionMatch match = message.match(lines.at(index));
    if (!match.hasMatch())
        return std::nullopt;
    SourcePlace place{match.captured(1), match.captured(2).toInt(), 0};
    if (place.line <= 0)
        return std::nullopt;
    static const QRegularExpression caret(QStringLiteral(R"(^\s*\^\s*$)"));
    if (index + 2 < lines.size() && caret.match(lines.at(index + 2)).hasMatch())
        place.column = int(lines.at(index + 2).indexOf(u'^')) + 1;
    return place;
}

std::optional<SourcePlace> stackTracePlace(const QString &line)
{
    // "at", an optional module or loader ("java.base/", "app//"), the class and method,
    // then the file and line in parentheses.
    static const QRegularExpression frame(QStringLiteral(
        R"(^\s*at\s+(?:[\w.$@-]*/+)?([\w$.]+)\.[\w$<>]+\(([\w$-]+\.java):(\d+)\)\s*$)"));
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
