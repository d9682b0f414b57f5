#pragma once

#include <QChar>
#include <QStringView>

// The characters that change the direction of the text after them without being seen: the
// embeddings and overrides (U+202A to U+202E) and the isolates (U+2066 to U+2069). Text that
// holds them may read differently from how it compiles.
inline bool isBidiControl(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

inline bool containsBidiControl(QStringView text)
{
    for (const QChar c : text) {
        if (isBidiControl(c))
            return true;
    }
    return false;
}
