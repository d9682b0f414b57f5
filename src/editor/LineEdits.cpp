#include "LineEdits.h"

#include "IndentStyle.h"
#include "TextStore.h"

#include <QList>

#include <algorithm>

namespace LineEdits {

namespace {

// A line's change: at `column`, `removed` characters give way to `inserted`.
struct LineChange {
    int column = 0;
    int removed = 0;
    QString inserted;
};

// A column of a changed line: before the change it stays, after it it moves with the text,
// inside what was removed it goes to where the change is. Where text is inserted, an end of
// a selection stays before it (so that the selection takes it in) and a lone caret goes
// after it (to type on after a "// " added).
int followColumn(int column, const LineChange &change, bool caret)
{
    if (column < change.column || (column == change.column && !caret))
        return column;
    if (column >= change.column + change.removed)
        return column - change.removed + int(change.inserted.size());
    return change.column;
}

// Applies one change to each line (`changes` in the order of the lines), and moves the
// selection's ends with the text around them.
BlockEdit changeLines(QStringView block, int anchor, int position, const QList<LineChange> &changes)
{
    const QList<QStringView> lines = block.split(u'\n');
    BlockEdit edit;
    edit.text.reserve(block.size());
    int oldStart = 0;
    int anchorAfter = -1;
    int positionAfter = -1;
    const bool caret = anchor == position;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const LineChange &change = changes[i];
        if (i > 0)
            edit.text += u'\n';
        const int lineStart = int(edit.text.size());
        edit.text += line.first(change.column);
        edit.text += change.inserted;
        edit.text += line.sliced(change.column + change.removed);
        const int lineLength = int(line.size());
        if (anchor >= oldStart && anchor <= oldStart + lineLength)
            anchorAfter = lineStart + followColumn(anchor - oldStart, change, caret);
        if (position >= oldStart && position <= oldStart + lineLength)
            positionAfter = lineStart + followColumn(position - oldStart, change, caret);
        oldStart += lineLength + 1;
    }
    const int growth = int(edit.text.size() - block.size());
    edit.anchor = anchorAfter >= 0 ? anchorAfter : anchor + growth;
    edit.position = positionAfter >= 0 ? positionAfter : position + growth;
    return edit;
}

bool isBlankLine(QStringView line)
{
    return IndentStyle::leadingBlanks(line).size() == line.size();
}

bool isCommented(QStringView line)
{
    return line.sliced(IndentStyle::leadingBlanks(line).size()).startsWith(u"//");
}

// The moved lines put before their neighbour; the selection, which lies in them, moves by
// `shift`.
BlockEdit rotate(QStringView moved, QStringView neighbour, int anchor, int position, int shift)
{
    BlockEdit edit;
    edit.text = moved.toString() + u'\n' + neighbour.toString();
    edit.anchor = anchor + shift;
    edit.position = position + shift;
    return edit;
}

} // namespace

LineSpan linesOf(const TextStore &text, int selectionStart, int selectionEnd)
{
    const int first = text.lineOfPosition(selectionStart);
    int last = text.lineOfPosition(selectionEnd);
    if (last > first && selectionEnd == text.lineStart(last))
        --last;
    return {first, last};
}

BlockEdit indent(QStringView block, int anchor, int position, const QString &unit)
{
    QList<LineChange> changes;
    for (const QStringView line : block.split(u'\n'))
        changes.append({0, 0, line.isEmpty() ? QString() : unit});
    return changeLines(block, anchor, position, changes);
}

BlockEdit unindent(QStringView block, int anchor, int position, const QString &unit, int tabColumns)
{
    QList<LineChange> changes;
    for (const QStringView line : block.split(u'\n')) {
        const QStringView blanks = IndentStyle::leadingBlanks(line);
        const QStringView kept = IndentStyle::oneLevelLess(blanks, unit, tabColumns);
        changes.append({int(kept.size()), int(blanks.size() - kept.size()), {}});
    }
    return changeLines(block, anchor, position, changes);
}

BlockEdit toggleComment(QStringView block, int anchor, int position)
{
    const QList<QStringView> lines = block.split(u'\n');
    const bool allBlank = std::all_of(lines.begin(), lines.end(), isBlankLine);
    const auto counts = [allBlank](QStringView line) { return allBlank || !isBlankLine(line); };
    bool adding = false;
    QStringView common;
    bool first = true;
    for (const QStringView line : lines) {
        if (!counts(line))
            continue;
        adding = adding || !isCommented(line);
        const QStringView blanks = IndentStyle::leadingBlanks(line);
        if (first) {
            common = blanks;
            first = false;
        }
        qsizetype shared = 0;
        while (shared < common.size() && shared < blanks.size() && common[shared] == blanks[shared])
            ++shared;
        common = common.first(shared);
    }

    QList<LineChange> changes;
    for (const QStringView line : lines) {
        if (!counts(line)) {
            changes.append(LineChange{});
        } else if (adding) {
            changes.append({int(common.size()), 0, QStringLiteral("// ")});
        } else {
            const int column = int(IndentStyle::leadingBlanks(line).size());
            const bool space = column + 2 < line.size() && line[column + 2] == u' ';
            changes.append({column, space ? 3 : 2, {}});
        }
    }
    return changeLines(block, anchor, position, changes);
}

BlockEdit moveFirstLineDown(QStringView block, int anchor, int position)
{
    const qsizetype lineBreak = block.indexOf(u'\n');
    if (lineBreak < 0)
        return {block.toString(), anchor, position};
    return rotate(block.sliced(lineBreak + 1), block.first(lineBreak), anchor, position,
                  -int(lineBreak + 1));
}

BlockEdit moveLastLineUp(QStringView block, int anchor, int position)
{
    const qsizetype lineBreak = block.lastIndexOf(u'\n');
    if (lineBreak < 0)
        return {block.toString(), anchor, position};
    const QStringView last = block.sliced(lineBreak + 1);
    return rotate(last, block.first(lineBreak), anchor, position, int(last.size() + 1));
}

} // namespace LineEdits
