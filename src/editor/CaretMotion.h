#pragma once

#include <QTextLayout>

#include <utility>

class LineLayoutCache;
class TextStore;

// Where the caret's moves lead, over a store and the layouts of its lines: grapheme and word
// stops within a line (as the layouts find them, so a combining accent or a surrogate pair is
// never split), the line break at a line's ends, and the vertical moves that aim at one x
// over lines of any length. It changes nothing and needs no widget.
class CaretMotion
{
public:
    // Left and Right go by the direction of the caret's line, as QPlainTextEdit's do: on a
    // line that begins right-to-left (Hebrew, Arabic), Right goes to the previous character,
    // which is the one to its right on screen. LineStart goes to the line's first character
    // after its indentation, and from there to the line's start.
    enum class Move {
        Left,
        Right,
        PreviousWord,
        NextWord,
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        LineStart,
        LineEnd,
        DocumentStart,
        DocumentEnd,
    };

    CaretMotion(const TextStore &store, const LineLayoutCache &layouts);

    // Where `move` takes the caret from `position`. A vertical move aims at `targetX`, the x
    // the caret keeps over successive vertical moves; when it is < 0 it is taken from
    // `position` first. A page is `pageLines` lines.
    int target(Move move, int position, qreal &targetX, int pageLines) const;
    static bool isVertical(Move move);
    bool isRightToLeft(int line) const;

    int nextCharacter(int position) const
    {
        return nextStop(position, QTextLayout::SkipCharacters);
    }
    int previousCharacter(int position) const
    {
        return previousStop(position, QTextLayout::SkipCharacters);
    }
    int nextWord(int position) const { return nextStop(position, QTextLayout::SkipWords); }
    int previousWord(int position) const { return previousStop(position, QTextLayout::SkipWords); }
    // Backspace takes one code point, so that an accent typed after a letter can be taken
    // back alone; a surrogate pair goes as a whole.
    int previousCodePoint(int position) const;
    // The position `lines` lines below (above if negative) nearest to `x`; beyond the first
    // or last line, the start or end of the text.
    int verticalTarget(int position, int lines, qreal x) const;

    // The word (or run of blanks, or single other character) at `position`, for a double
    // click, and the whole line with its line break, for a triple click.
    std::pair<int, int> wordAt(int position) const;
    std::pair<int, int> lineAt(int position) const;
    // `position` within the text, moved after a surrogate pair it would split.
    int clamped(int position) const;

private:
    // Where LineStart goes from `position` on `line`.
    int lineStartFrom(int line, int position) const;
    // The next or previous stop: a grapheme or a word start within the line, the line break
    // at its ends. Layouts count in their own columns, which differ only around a preedit.
    int nextStop(int position, QTextLayout::CursorMode mode) const;
    int previousStop(int position, QTextLayout::CursorMode mode) const;

    const TextStore &m_store;
    const LineLayoutCache &m_layouts;
};
