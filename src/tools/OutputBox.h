#pragma once

#include "editor/EditorView.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>

// The read-only console text of the tool windows: black fixed-pitch text with both scroll
// bars, new output appended at the end with the caret following it, so that the newest
// output is in view. CR-LF, a lone CR and LF each break the line, as a console shows them.
//
// Output arrives in many small pieces; pieces are gathered and added together, the first at
// the next turn of the event loop and then at most every InsertInterval milliseconds, so a
// chatty program's output is laid out and painted a few times a second rather than once per
// piece. Reading the text through text() or isEmpty() takes the pieces still waiting into
// account.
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

    QString text() const; // lines joined by LF
    bool isEmpty() const;
    void setText(const QString &text);
    void appendText(const QString &text);
    // Adds a line of its own: on a new line after what is there, ended by a line break.
    void appendLine(const QString &line);
    // Empties the box, pieces still waiting included.
    void clear();

    // Up to `count` lines from line `first` (from 0), without their line breaks.
    QStringList lines(int first, int count) const;

    // Called with the line (from 0) that the user double-clicks or presses Enter on; it
    // returns true when it did something with it.
    void setLineActivation(std::function<bool(int line)> activate);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void insertPending() const;
    void keepWithinLimits();
    void moveCaretToEnd();

    mutable QString m_pending;
    // The last character added was a CR: an LF that follows it belongs to the same break.
    mutable bool m_afterCarriageReturn = false;
    static constexpr int InsertInterval = 50;
    QTimer m_insertTimer;
    std::function<bool(int)> m_activate;
    QElapsedTimer m_sinceTimedInsert;
};
