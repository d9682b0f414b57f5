/*
 * Masks the non-code parts of Java source in one walk. At each offset endOfNonCode reports whether
 * a comment or literal starts there and where it ends. javaCodeOnly then blanks that whole range,
 * or steps one character past code.
 */
#include "JavaCodeMask.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool startsAt(const QString &text, qsizetype at, QLatin1String token)
{
    return QStringView(text).sliced(at).startsWith(token);
}

// The offset just after the comment, literal or text block that starts at `at`, or `at` when
// none starts there.
qsizetype endOfNonCode(const QString &text, qsizetype at)
{
    const qsizetype size = text.size();
    if (startsAt(text, at, QLatin1String("//"))) {
        qsizetype end = at + 2;
        while (end < size && !isLineEnd(text[end]))
            ++end;
        return end;
    }
    if (startsAt(text, at, QLatin1String("/*"))) {
        const qsizetype close = text.indexOf(QLatin1String("*/"), at + 2);
        return close < 0 ? size : close + 2;
    }
    // Checked before the single-quote case, so three quotes are not read as an empty string
    // followed by another quote.
    if (startsAt(text, at, QLatin1String("\"\"\""))) {
        for (qsizetype end = at + 3; end < size; ++end) {
            // A backslash skips the next character, so an escaped quote cannot close the block.
            if (text[end] == QLatin1Char('\\'))
                ++end;
            else if (startsAt(text, end, QLatin1String("\"\"\"")))
                return end + 3;
        }
        return size;
    }
    const QChar quote = text[at];
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
        return at;
    for (qsizetype end = at + 1; end < size; ++end) {
        // The line end itself is not blanked: an unclosed literal stops there and the next line is
        // read as code.
        if (isLineEnd(text[end]))
            return end;
        if (text[end] == QLatin1Char('\\'))
            ++end;
        else if (text[end] == quote)
            return end + 1;
    }
    return size;
}

} // namespace

QString javaCodeOnly(const QString &source)
{
    QString code = source;
    for (qsizetype at = 0; at < code.size();) {
        const qsizetype end = std::min(endOfNonCode(source, at), code.size());
        if (end == at) {
            ++at;
            continue;
        }
        // Line ends inside a block comment or text block become blanks too, so the result may have
        // fewer lines than the source while every offset still matches.
        for (; at < end; ++at)
            code[at] = QLatin1Char(' ');
    }
    return code;
}
