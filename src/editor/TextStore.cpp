/*
 * Keeps the text in one QString around a gap [m_gapStart, m_gapEnd): positions before the gap
 * index the buffer directly, and later ones lie gapLength() further on. Insertions move the gap to
 * the edit and fill it, while removals widen it. m_lineStarts holds each line's first position in
 * ascending order; edits shift the later entries, and indexLines() adds the starts that follow new
 * LFs.
 */
#include "TextStore.h"

#include <algorithm>
#include <cstring>

namespace {

// Room left after an insertion, so that typing grows the buffer only now and then.
qsizetype gapFor(qsizetype textLength)
{
    // A sixteenth of the length, kept within [4096, 1,048,576]: 100,000 characters leave 6,250,
    // and 10,000 leave 4,096.
    return std::clamp<qsizetype>(textLength / 16, 4096, 1 << 20);
}

} // namespace

void TextStore::setText(QString text)
{
    m_buffer = std::move(text);
    // The gap starts empty at the end, so the whole buffer is text.
    m_gapStart = m_gapEnd = m_buffer.size();
    m_lineStarts.assign(1, 0);
    indexLines(m_buffer, 0, 0);
}

qsizetype TextStore::roomForEdits(qsizetype length)
{
    // What ensureGap() grows by for the first character typed.
    return 1 + gapFor(length + 1);
}

QString TextStore::text() const
{
    return text(0, length());
}

QString TextStore::text(int position, int count) const
{
    return view(position, count).toString();
}

QStringView TextStore::view(int position, int count) const
{
    // A range across the gap moves it to the range's end, so all of the range lies before it: with
    // the gap at 10, view(8, 5) moves it to 13.
    if (position < m_gapStart && position + count > m_gapStart)
        moveGap(position + count);
    const qsizetype at = position < m_gapStart ? position : position + gapLength();
    return QStringView(m_buffer).mid(at, count);
}

QChar TextStore::at(int position) const
{
    return m_buffer.at(position < m_gapStart ? position : position + gapLength());
}

int TextStore::lineEnd(int line) const
{
    return line + 1 < lineCount() ? lineStart(line + 1) - 1 : length();
}

int TextStore::lineOfPosition(int position) const
{
    const auto after = std::upper_bound(m_lineStarts.begin() + 1, m_lineStarts.end(), position);
    return int(after - m_lineStarts.begin()) - 1;
}

int TextStore::longestLineLength() const
{
    int longest = 0;
    int previous = 0;
    for (size_t line = 1; line < m_lineStarts.size(); ++line) {
        longest = std::max(longest, m_lineStarts[line] - 1 - previous);
        previous = m_lineStarts[line];
    }
    return std::max(longest, length() - previous);
}

void TextStore::insert(int position, QStringView text)
{
    if (text.isEmpty())
        return;
    ensureGap(text.size());
    moveGap(position);
    std::memcpy(m_buffer.data() + m_gapStart, text.data(), size_t(text.size()) * sizeof(QChar));
    m_gapStart += text.size();

    // Starts of later lines shift by the inserted length, then the inserted LFs add theirs: with
    // starts {0, 4}, inserting "a\nb" at 2 gives {0, 4, 7}.
    const int line = lineOfPosition(position);
    const int added = int(text.size());
    for (size_t later = size_t(line) + 1; later < m_lineStarts.size(); ++later)
        m_lineStarts[later] += added;
    indexLines(text, position, line);
}

void TextStore::remove(int position, int count)
{
    if (count <= 0)
        return;
    moveGap(position);
    m_gapEnd += count;

    const int line = lineOfPosition(position);
    // Line starts inside the removed text, that is after one of its LFs, go with it.
    const auto first = m_lineStarts.begin() + line + 1;
    const auto last = std::upper_bound(first, m_lineStarts.end(), position + count);
    const auto kept = m_lineStarts.erase(first, last);
    for (auto start = kept; start != m_lineStarts.end(); ++start)
        *start -= count;
}

// The gap goes to `position` (a text position); only the characters in between move.
void TextStore::moveGap(qsizetype position) const
{
    if (position == m_gapStart)
        return;
    QChar *data = m_buffer.data();
    if (position < m_gapStart) {
        const qsizetype moved = m_gapStart - position;
        std::memmove(data + m_gapEnd - moved, data + position, size_t(moved) * sizeof(QChar));
        m_gapStart -= moved;
        m_gapEnd -= moved;
    } else {
        const qsizetype moved = position - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(moved) * sizeof(QChar));
        m_gapStart += moved;
        m_gapEnd += moved;
    }
}

void TextStore::ensureGap(qsizetype needed)
{
    if (gapLength() >= needed)
        return;
    const qsizetype tail = m_buffer.size() - m_gapEnd;
    // The gap becomes needed + gapFor(new length), so room remains after the insertion; the tail
    // moves right to widen the gap where it is.
    const qsizetype grow = needed + gapFor(length() + needed) - gapLength();
    m_buffer.resize(m_buffer.size() + grow);
    QChar *data = m_buffer.data();
    std::memmove(data + m_gapEnd + grow, data + m_gapEnd, size_t(tail) * sizeof(QChar));
    m_gapEnd += grow;
}

// Adds the starts of the lines that follow each LF of `text`, which now begins at
// `firstPosition` in line `afterLine`.
void TextStore::indexLines(QStringView text, int firstPosition, int afterLine)
{
    std::vector<int> starts;
    const char16_t *chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars[i] == u'\n')
            starts.push_back(firstPosition + int(i) + 1);
    }
    if (!starts.empty())
        m_lineStarts.insert(m_lineStarts.begin() + afterLine + 1, starts.begin(), starts.end());
}
