#include "Marks.h"

#include "java/TokenEnd.h"

#include <algorithm>

Mark markFor(const Diagnostic &diagnostic, QStringView lineText)
{
    const int length = int(lineText.size());
    Mark mark{diagnostic.line, 0, 0, diagnostic.kind, diagnostic.message};
    if (diagnostic.column <= 0) {
        const auto text =
            std::find_if(lineText.begin(), lineText.end(), [](QChar c) { return !c.isSpace(); });
        mark.column = int(text - lineText.begin()) + 1;
        mark.endColumn = std::max(length + 1, mark.column + 1);
        return mark;
    }
    mark.column = std::min(diagnostic.column, length + 1);
    if (diagnostic.endLine == diagnostic.line && diagnostic.endColumn > mark.column)
        mark.endColumn = std::min(diagnostic.endColumn, length + 1);
    else
        mark.endColumn = javaTokenEnd(lineText, mark.column);
    mark.endColumn = std::max(mark.endColumn, mark.column + 1);
    return mark;
}

Marks marksAfterChange(const Marks &marks, const LineColumnEdit &change)
{
    const int removedBreaks = int(change.removed.count(u'\n'));
    const int insertedBreaks = int(change.inserted.count(u'\n'));
    const int firstLine = change.line;
    const int lastLine = change.line + removedBreaks;
    const bool removedEndsAtLineStart =
        change.removed.isEmpty() ? change.column == 1 : change.removed.endsWith(u'\n');
    const bool newTextEndsAtLineStart =
        change.inserted.isEmpty() ? change.column == 1 : change.inserted.endsWith(u'\n');
    const bool startsAtLineEnd =
        change.removed.isEmpty() ? change.followedByLineBreak : change.removed.startsWith(u'\n');
    const bool newTextStartsWithBreak =
        change.inserted.isEmpty() ? change.followedByLineBreak : change.inserted.startsWith(u'\n');
    // The last line touched keeps its text, below what came in, when the change ends where
    // that text begins and the new text ends with a line break.
    const bool lastLineKept = removedEndsAtLineStart && newTextEndsAtLineStart;
    // The first line touched keeps its text when the change starts after it and puts a
    // line break right after it.
    const bool firstLineKept = startsAtLineEnd && newTextStartsWithBreak;

    Marks kept;
    for (const Mark &mark : marks) {
        Mark moved = mark;
        if (mark.line < firstLine) {
            kept.append(moved);
        } else if (mark.line > lastLine || (mark.line == lastLine && lastLineKept)) {
            moved.line += insertedBreaks - removedBreaks;
            kept.append(moved);
        } else if (mark.line == firstLine && firstLineKept) {
            kept.append(moved);
        }
    }
    return kept;
}
