/*
 * Turns each caret move into a new store position, reading the TextStore and the layouts of its
 * lines without changing either. target dispatches a Move; horizontal moves go through nextStop
 * and previousStop, which convert a store column into a layout column and back so that the layout
 * picks grapheme and word stops, and step one position across a line break at a line's ends.
 * Vertical moves fix an x once and ask the destination line's layout for the position nearest to
 * it. wordAt and lineAt give the ranges that double and triple clicks select, and clamped keeps
 * positions off the middle of surrogate pairs.
 */
#include "CaretMotion.h"

#include "LineLayoutCache.h"
#include "TextStore.h"

#include <algorithm>

namespace {

// Marks and surrogates count as word characters, so an accented letter or a character outside the
// BMP does not end a double-clicked word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.isMark() || c.isSurrogate();
}

bool isBlank(QChar c)
{
    // Separator_Space also takes in other space characters, such as the no-break space, besides
    // the plain space and the tab.
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

// Both references are held, not copied, so the store and the cache must outlive this object.
CaretMotion::CaretMotion(const TextStore &store, const LineLayoutCache &layouts)
    : m_store(store)
    , m_layouts(layouts)
{}

bool CaretMotion::isVertical(Move move)
{
    return move == Move::LineUp || move == Move::LineDown || move == Move::PageUp ||
           move == Move::PageDown;
}

int CaretMotion::target(Move move, int position, qreal &targetX, int pageLines) const
{
    const int line = m_store.lineOfPosition(position);
    // The x is taken only when the caller passes a negative one, so it survives several vertical
    // moves: moving up from x 120 through a three-character line lands at that line's end, and the
    // next LineUp aims at 120 again.
    if (isVertical(move) && targetX < 0)
        targetX = m_layouts.xOf(position);
    switch (move) {
    case Move::Left:
        // On a right-to-left line the visual Left is the logical next character.
        return isRightToLeft(line) ? nextCharacter(position) : previousCharacter(position);
    case Move::Right:
        return isRightToLeft(line) ? previousCharacter(position) : nextCharacter(position);
    case Move::PreviousWord:
        return previousWord(position);
    case Move::NextWord:
        return nextWord(position);
    case Move::LineUp:
        return verticalTarget(position, -1, targetX);
    case Move::LineDown:
        return verticalTarget(position, 1, targetX);
    case Move::PageUp:
        return verticalTarget(position, -pageLines, targetX);
    case Move::PageDown:
        return verticalTarget(position, pageLines, targetX);
    case Move::LineStart:
        return lineStartFrom(line, position);
    case Move::LineEnd:
        return m_store.lineEnd(line);
    case Move::DocumentStart:
        return 0;
    case Move::DocumentEnd:
        return m_store.length();
    }
    // Reached only for a value outside the enum, which leaves the caret where it was.
    return position;
}

int CaretMotion::lineStartFrom(int line, int position) const
{
    const int start = m_store.lineStart(line);
    const int end = m_store.lineEnd(line);
    int indented = start;
    // Indentation here is spaces and tabs only.
    while (indented < end && (m_store.at(indented) == u' ' || m_store.at(indented) == u'\t'))
        ++indented;
    // Toggles between indentation and line start: for "    foo" starting at 10, a caret at 17 goes
    // to 14, from 14 to 10, and from 10 to 14 again.
    return position == indented ? start : indented;
}

bool CaretMotion::isRightToLeft(int line) const
{
    // QString's test goes by the first character with a strong direction.
    return m_store.view(m_store.lineStart(line), m_store.lineLength(line)).isRightToLeft();
}

int CaretMotion::nextStop(int position, QTextLayout::CursorMode mode) const
{
    const int line = m_store.lineOfPosition(position);
    const int start = m_store.lineStart(line);
    // At a line's end the stop is the next line's start, one position on; min keeps the last
    // line's end in range.
    if (position >= m_store.lineEnd(line))
        return std::min(position + 1, m_store.length());
    // Converting to layout columns and back keeps the result a store column even when the layout
    // holds a preedit.
    const int column =
        m_layouts.nextCursorPosition(line, m_layouts.toLayout(line, position - start), mode);
    return start + m_layouts.fromLayout(line, column);
}

int CaretMotion::previousStop(int position, QTextLayout::CursorMode mode) const
{
    const int line = m_store.lineOfPosition(position);
    const int start = m_store.lineStart(line);
    // At a line's start the stop is the previous line's end, one position back, and never below 0.
    if (position <= start)
        return std::max(position - 1, 0);
    const int column =
        m_layouts.previousCursorPosition(line, m_layouts.toLayout(line, position - start), mode);
    return start + m_layouts.fromLayout(line, column);
}

int CaretMotion::previousCodePoint(int position) const
{
    if (position <= 0)
        return 0;
    // A pair is removed whole; a lone surrogate goes by itself.
    if (position >= 2 && m_store.at(position - 1).isLowSurrogate() &&
        m_store.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

int CaretMotion::verticalTarget(int position, int lines, qreal x) const
{
    const int target = m_store.lineOfPosition(position) + lines;
    // Moves past the first or last line land on the text's start or end, not on a clipped line.
    if (target < 0)
        return 0;
    if (target >= m_store.lineCount())
        return m_store.length();
    return m_layouts.positionAtX(target, x);
}

std::pair<int, int> CaretMotion::wordAt(int position) const
{
    const int line = m_store.lineOfPosition(position);
    const int start = m_store.lineStart(line);
    const int end = m_store.lineEnd(line);
    // An empty line gives an empty range at the position.
    if (start == end)
        return {position, position};
    // A caret after the line's last character takes that character, so a double click past the end
    // selects the last word.
    const int at = std::min(position, end - 1);
    const QChar c = m_store.at(at);
    // Punctuation and other single characters are selected alone, stepping by one grapheme.
    if (!isWordChar(c) && !isBlank(c))
        return {at, nextCharacter(at)};
    // The class of the character at `at` decides which neighbours join it: word characters with
    // word characters, blanks with blanks.
    auto same = [&](QChar other) { return isWordChar(c) ? isWordChar(other) : isBlank(other); };
    int from = at;
    while (from > start && same(m_store.at(from - 1)))
        --from;
    int to = at + 1;
    while (to < end && same(m_store.at(to)))
        ++to;
    return {from, to};
}

std::pair<int, int> CaretMotion::lineAt(int position) const
{
    const int line = m_store.lineOfPosition(position);
    // The range ends at the next line's start, so it holds the line break, except on the last
    // line, which has none.
    const int end =
        line + 1 < m_store.lineCount() ? m_store.lineStart(line + 1) : m_store.lineEnd(line);
    return {m_store.lineStart(line), end};
}

int CaretMotion::clamped(int position) const
{
    position = std::clamp(position, 0, m_store.length());
    // A position between a high and a low surrogate is moved forward: with a pair at 5 and 6, 6
    // becomes 7.
    if (position > 0 && position < m_store.length() && m_store.at(position).isLowSurrogate() &&
        m_store.at(position - 1).isHighSurrogate())
        ++position;
    return position;
}
