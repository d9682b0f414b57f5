#pragma once

#include <QString>
#include <QStringView>

class TextStore;

// The editor's commands on whole lines, as pure functions over the text of the lines they
// change: indent and unindent, comment toggling, moving lines past their neighbour. Each
// gives the block's new text, replaced as one change, and where the selection's two ends go,
// so that the selection stays over the same text.
namespace LineEdits {

// The lines a command on "the selection's lines, or the caret's line" takes: from the line of
// the selection's start to the line of its end, but not a line the selection only reaches at
// its start (whole lines selected end there).
struct LineSpan {
    int first = 0;
    int last = 0;
};
LineSpan linesOf(const TextStore &text, int selectionStart, int selectionEnd);

// A block of whole lines (without the last line's line break) changed. `anchor` and
// `position` are the selection's ends, counted from the block's start before and after the
// change; they may lie past the block's end, and then move with the text before them.
struct BlockEdit {
    QString text;
    int anchor = 0;
    int position = 0;
};

// Every line that is not empty one `unit` deeper.
BlockEdit indent(QStringView block, int anchor, int position, const QString &unit);
// Every line one level less deep (see IndentStyle::oneLevelLess()); a line without
// indentation stays as it is.
BlockEdit unindent(QStringView block, int anchor, int position, const QString &unit,
                   int tabColumns);
// "// " added to every line that is not blank, at the indentation the lines have in common,
// when any of them does not start with "//"; otherwise "//" and the space after it removed
// from each. Lines that are all blank are left alone, unless every line is (then they get it).
BlockEdit toggleComment(QStringView block, int anchor, int position);
// The block's first line moved after the others (moving them up), or its last line before
// the others (moving them down); the selection moves with the others.
BlockEdit moveFirstLineDown(QStringView block, int anchor, int position);
BlockEdit moveLastLineUp(QStringView block, int anchor, int position);

} // namespace LineEdits
