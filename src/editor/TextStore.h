#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The text of an editor: UTF-16 characters with a single LF for each line break, positions
// counted from 0. The characters live in a gap buffer, so an edit moves only the characters
// between it and the previous edit, and the store knows where every line starts, so that
// finding a position's line is a binary search rather than a scan.
//
// A line is numbered from 0; line n runs from lineStart(n) to lineEnd(n), where its LF is
// (the last line has none). An empty store has one empty line.
class TextStore
{
public:
    TextStore() = default;

    // Takes the string over without copying it; the gap opens at the first edit. A string
    // with roomForEdits(its length) to spare opens it in place: a large file's first key
    // does not copy its whole text.
    void setText(QString text);
    static qsizetype roomForEdits(qsizetype length);
    QString text() const;
    QString text(int position, int count) const;
    // The characters of [position, position + count) side by side: the gap is moved out of
    // the way. The view stays valid until the store is next called.
    QStringView view(int position, int count) const;
    QChar at(int position) const;

    int length() const { return int(m_buffer.size() - gapLength()); }
    bool isEmpty() const { return length() == 0; }
    int lineCount() const { return int(m_lineStarts.size()); }
    int lineStart(int line) const { return m_lineStarts[size_t(line)]; }
    int lineEnd(int line) const;
    int lineLength(int line) const { return lineEnd(line) - lineStart(line); }
    // The line holding `position` (a line's LF belongs to it); length() is in the last line.
    int lineOfPosition(int position) const;
    // The length of the longest line, in characters.
    int longestLineLength() const;

    // `position` must lie in [0, length()], `count` within the text.
    void insert(int position, QStringView text);
    void remove(int position, int count);

private:
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(qsizetype position) const;
    void ensureGap(qsizetype needed);
    void indexLines(QStringView text, int firstPosition, int afterLine);

    mutable QString m_buffer;
    mutable qsizetype m_gapStart = 0;
    mutable qsizetype m_gapEnd = 0;
    std::vector<int> m_lineStarts{0};
};
