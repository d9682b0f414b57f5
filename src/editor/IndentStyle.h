#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class TextStore;

// How a text is indented: the blanks a line starts with, one level less of them, and the unit
// a whole file is indented by, so that the keys that indent follow the file rather than a
// setting that may disagree with it.
namespace IndentStyle {

// The spaces and tabs `line` starts with.
QStringView leadingBlanks(QStringView line);

// `blanks` one level less deep: without the unit at its end, else without a tab at its end,
// else without the spaces at its end up to the unit's width (a tab unit is `tabColumns`
// wide). Empty blanks stay empty.
QStringView oneLevelLess(QStringView blanks, QStringView unit, int tabColumns);

// The lines a detection reads, from the start: enough to know a file, and the time to open a
// large one does not grow with it.
inline constexpr int SampledLines = 10000;

// The unit the text is indented by: a tab when more of its indented lines start with a tab
// than with a space, otherwise the spaces of the step from one line to a deeper one that
// occurs most often (the smaller one on a tie). Blank lines, the continuation lines of
// comments (starting with "*") and steps of one or of more than eight spaces (the alignment
// of a continued statement) are left out. None for a text without indentation: the caller's
// own unit applies.
std::optional<QString> detectUnit(const TextStore &text);

} // namespace IndentStyle
