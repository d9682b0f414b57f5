#pragma once

#include "editor/EditorView.h"

#include <QColor>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>

// The read-only console text of the tool windows: black fixed-pitch text with both scroll
// bars, new output appended at the end with the caret following it, so that the newest
// output is in view. CR-LF, a lone CR and LF each break the line, as a console shows them.
//
// Output arrives in pieces. A small piece goes in at once when the last insert was a frame
// (InsertInterval milliseconds) ago; the small pieces that follow within the frame are
// gathered and go in together at its end, so a program writing line by line is laid out and
// painted once a frame rather than once per line. A large piece, many lines at once, always
// goes in at once. Reading the text through text() or isEmpty() takes the pieces still
// waiting into account.
//
// The box keeps a bounded tail of the output, so that a program that prints without end
// costs bounded memory: beyond MaxLines lines or MaxCharacters characters (16 MB) the
// oldest lines go, a quarter of the limit at a time, and a line at the top says so.
class OutputBox : public EditorView
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 100'000;
    static constexpr int MaxCharacters = 8 * 1024 * 1024;

    explicit OutputBox(QWidget *parent = nullptr);

    // The first line of a box whose earlier output was dropped.
    static QString droppedNotice();

    // What a piece of text is, which its colour shows: a program's standard output (black),
    // its standard error, or the compiler's notes and warnings before a run.
    enum class Stream { Output, Error, Warning };
    static QColor colourOf(Stream stream);

    QString text() const; // lines joined by LF
    bool isEmpty() const;
    void setText(const QString &text);
    void appendText(const QString &text);
    void appendError(const QString &text) { append(text, Stream::Error); }
    void appendWarning(const QString &text) { append(text, Stream::Warning); }
    // The stream of the character at `position` (as the text's positions count).
    Stream streamAt(qsizetype position) const;
    // Adds a line of its own: on a new line after what is there, ended by a line break.
    void appendLine(const QString &line);
    // Empties the box, pieces still waiting included.
    void clear();
    // Inserts the pieces still waiting now.
    void flush() { insertPending(); }

    // Up to `count` lines from line `first` (from 0), without their line breaks.
    QStringList lines(int first, int count) const;

    // Called with the line (from 0) that the user double-clicks or presses Enter on; it
    // returns true when it did something with it.
    void setLineActivation(std::function<bool(int line)> activate);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A stretch of the text that is not standard output, in the text's positions.
    struct ColouredSpan {
        qsizetype start = 0;
        qsizetype end = 0;
        Stream stream = Stream::Output;
    };

    void append(const QString &text, Stream stream);
    void insertPending() const;
    // Adds text whose line breaks are LFs, within the limits.
    void insertLines(QStringView lines, Stream stream) const;
    QList<QTextLayout::FormatRange> lineColours(int line, const QString &text) const;
    void keepWithinLimits();
    void moveCaretToEnd();

    // The pieces waiting, gathered in one buffer that keeps its room from insert to insert:
    // fresh memory for each would cost more than the copy.
    mutable QString m_pending;
    // The stream of the pieces waiting: a piece of another stream inserts them first.
    Stream m_pendingStream = Stream::Output;
    // Sorted, apart from each other; the output between them is black.
    mutable QList<ColouredSpan> m_spans;
    // The last character added was a CR: an LF that follows it belongs to the same break.
    mutable bool m_afterCarriageReturn = false;
    static constexpr int InsertInterval = 16;
    // A piece from this size on goes in at once; output from this size on is taken for
    // the start of much more.
    static constexpr qsizetype LargeOutput = 1 << 16;
    // The text has its room for all the box keeps (see insertLines).
    mutable bool m_hasRoom = false;
    QTimer m_insertTimer;
    std::function<bool(int)> m_activate;
    mutable QElapsedTimer m_sinceInsert;
};
