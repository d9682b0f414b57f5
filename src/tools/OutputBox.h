#pragma once

#include "editor/EditorView.h"

#include <QTimer>

// The read-only console text of the tool windows: black fixed-pitch text with both scroll
// bars, new output appended at the end with the caret following it, so that the newest
// output is in view. CR-LF, a lone CR and LF each break the line, as a console shows them.
//
// Output arrives in many small pieces; pieces are gathered and added together the next time
// the event loop turns (every few milliseconds while a tool runs), so the view is laid out
// and painted once per turn rather than once per piece. Reading the text through text() or
// isEmpty() takes the pieces still waiting into account.
class OutputBox : public EditorView
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget *parent = nullptr);

    QString text() const; // lines joined by LF
    bool isEmpty() const;
    void setText(const QString &text);
    void appendText(const QString &text);
    // Empties the box, pieces still waiting included.
    void clear();

private:
    void insertPending() const;
    void moveCaretToEnd();

    mutable QString m_pending;
    // The last character added was a CR: an LF that follows it belongs to the same break.
    mutable bool m_afterCarriageReturn = false;
    QTimer m_insertTimer;
};
