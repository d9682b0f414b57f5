#pragma once

#include <QString>

// Expected snippet texts are written the way a reader lays them out on paper: "⇥" for one
// indentation unit, "↵" for a CR-LF, "«" and "»" around the characters that end up selected,
// "‸" where the caret ends up with nothing selected.
struct Marked {
    QString text;
    int selStart = -1;
    int selLength = 0;
};

inline Marked expandMarked(const QString &pattern, const QString &unit)
{
    Marked result;
    for (const QChar c : pattern) {
        switch (c.unicode()) {
        case u'⇥':
            result.text += unit;
            break;
        case u'↵':
            result.text += QStringLiteral("\r\n");
            break;
        case u'‸':
            result.selStart = int(result.text.size());
            break;
        case u'«':
            result.selStart = int(result.text.size());
            break;
        case u'»':
            result.selLength = int(result.text.size()) - result.selStart;
            break;
        default:
            result.text += c;
        }
    }
    return result;
}
