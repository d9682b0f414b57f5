/*
 * Builds multiline expressions from the search text, reports pattern errors, and finds the first
 * acceptable match within a range. It also rewrites every acceptable match for Replace All.
 * findExpression goes through firstMatch, which walks a global match iteration, while
 * replaceAllMatches walks its own iteration and copies the unchanged text between the matches it
 * keeps. Whole-word filtering applies the find engine's isWholeWordAt to each match's span.
 */
#include "RegexSearch.h"

#include "FindEngine.h"

QRegularExpression searchExpression(const QString &pattern, bool matchCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

QString expressionError(const QRegularExpression &expression)
{
    if (expression.isValid())
        return {};
    // The error offset counts from 0, so adding 1 makes the message count from 1: offset 0 reads
    // "at character 1".
    return QObject::tr("Not a valid regular expression: %1 (at character %2).")
        .arg(expression.errorString())
        .arg(expression.patternErrorOffset() + 1);
}

namespace {

// Scans the matches from `from` on; `accept` tells whether one counts, and the scan stops at
// the first that does or once the matches start at `before` or later.
template <typename Accept>
QRegularExpressionMatch firstMatch(const QRegularExpression &expression, QStringView text,
                                   qsizetype from, qsizetype before, Accept accept)
{
    // A start equal to the text's size is still scanned, so an empty match at the very end can be
    // found.
    if (!expression.isValid() || from > text.size())
        return {};
    QRegularExpressionMatchIterator it = expression.globalMatch(text, from);
    while (it.hasNext()) {
        QRegularExpressionMatch match = it.next();
        // Global matches come in order of their start, so the first one at or past `before` ends
        // the scan.
        if (match.capturedStart() >= before)
            return {};
        if (accept(match))
            return match;
    }
    return {};
}

bool acceptable(QStringView text, const QRegularExpressionMatch &match, bool wholeWord)
{
    return !wholeWord || isWholeWordAt(text, match.capturedStart(), match.capturedLength());
}

} // namespace

TextMatch findExpression(const QRegularExpression &expression, QStringView text, qsizetype from,
                         qsizetype before, bool wholeWord)
{
    const QRegularExpressionMatch match =
        firstMatch(expression, text, from, before, [&](const QRegularExpressionMatch &m) {
            return acceptable(text, m, wholeWord);
        });
    if (!match.hasMatch())
        return {};
    return {match.capturedStart(), match.capturedLength()};
}

QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &match)
{
    QString expanded;
    expanded.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        // A lone backslash or dollar sign at the end is not an escape and is copied as it stands.
        const bool escape = (c == u'\\' || c == u'$') && i + 1 < replacement.size();
        if (!escape) {
            expanded += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        // Only a single digit is read, so "\12" inserts group 1 followed by a literal "2".
        if (next.isDigit()) {
            expanded += match.captured(next.digitValue());
        } else if (next == c) {
            expanded += c;
        } else if (c == u'\\' && next == u'n') {
            expanded += u'\n';
        } else if (c == u'\\' && next == u't') {
            expanded += u'\t';
        } else {
            // An unknown escape writes its first character and skips the ++i, so the next
            // character is read afresh. For example, "$\n" gives "$" and then a line break.
            expanded += c;
            continue;
        }
        ++i;
    }
    return expanded;
}

ExpressionReplacement replaceAllMatches(const QRegularExpression &expression, QStringView text,
                                        const QString &replacement, bool wholeWord)
{
    ExpressionReplacement result;
    if (!expression.isValid())
        return result;
    qsizetype copiedUpTo = 0;
    // The global iteration steps past an empty match by itself, so it always ends.
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!acceptable(text, match, wholeWord))
            continue;
        // The text before the first accepted match is never copied, so `replaced` covers only the
        // rewritten span.
        if (result.count == 0) {
            result.start = match.capturedStart();
            copiedUpTo = result.start;
        }
        // The gap keeps any matches that failed the whole-word test unchanged.
        result.replaced += text.mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result.replaced += expandReplacement(replacement, match);
        copiedUpTo = match.capturedEnd();
        ++result.count;
    }
    // E.g. text "a1b22c", pattern \d+ and replacement "X" give start 1, copiedUpTo 5, length 4,
    // and replaced "XbX" for the span "1b22". With no accepted match, start, length and count all
    // stay 0.
    result.length = copiedUpTo - result.start;
    return result;
}
