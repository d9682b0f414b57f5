#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// A message marked at the text, such as a compiler's error: an icon beside its line in the
// gutter, a wavy line under the columns [column, endColumn), and the message as the tooltip
// of both. Lines and columns count from 1, columns in UTF-16 units with a tab as one;
// endColumn may lie one past the line's end (a missing ";" is marked just after the text).
struct TextMark {
    enum class Severity : std::uint8_t { Error, Warning };
    int line = 0;
    int column = 0;
    int endColumn = 0;
    Severity severity = Severity::Error;
    QString message;
    bool operator==(const TextMark &) const = default;
};

using TextMarks = QList<TextMark>;
