#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

// Regular-expression searching over a text in the editor's own form (one LF per line break),
// so that "^" and "$" stand at every line's start and end and "\n" matches a line break.

// A match: where it starts and how long it is; start -1 when there is none.
struct TextMatch {
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
    bool operator==(const TextMatch &) const = default;
};

// The search text as an expression: "^" and "$" at line ends, case ignored unless asked.
QRegularExpression searchExpression(const QString &pattern, bool matchCase);

// Why the pattern cannot be searched for, in the user's words; empty when it can.
QString expressionError(const QRegularExpression &expression);

// The first match that starts in [from, before), optionally only a whole word; a match may be
// empty. `before` beyond the text's end lets an empty match at the very end count.
TextMatch findExpression(const QRegularExpression &expression, QStringView text, qsizetype from,
                         qsizetype before, bool wholeWord);

// The replacement for one match: "\1" or "$1" (up to 9, and 0 for the whole match) insert
// what a group captured, "\n" and "\t" a line break (LF) and a tab, "\\" and "$$" one
// backslash and one dollar sign; anything else stands for itself.
QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &match);

// Replace All over a text: every match from start to end, none overlapping, an empty match
// never twice at one place. The span from the first match's start to the last one's end,
// rewritten, so that the editor changes no more than it must.
struct ExpressionReplacement {
    int count = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    QString replaced; // in the text's own form
};
ExpressionReplacement replaceAllMatches(const QRegularExpression &expression, QStringView text,
                                        const QString &replacement, bool wholeWord);
