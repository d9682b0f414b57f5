#pragma once

#include "editor/TextMark.h"

#include <QList>

#include <optional>

// Where a walk through the marks stands: a window (its index in the order of the windows)
// and a line and column in it, from 1.
struct MarkPlace {
    int window = 0;
    int line = 0;
    int column = 0;
    bool operator==(const MarkPlace &) const = default;
};

// The mark that Next Error (`forward`) or Previous Error goes to from `from` (the caret of
// the active window), through the marks of every window in order (`marks[i]`, sorted by line
// and column, are window i's): the first one past the caret, on through the later windows and
// round again to the first; backwards alike. Marks at the same place count as one. nullopt
// when no window has a mark.
std::optional<MarkPlace> nextMark(const QList<TextMarks> &marks, const MarkPlace &from,
                                  bool forward);
