#pragma once

#include <QPlainTextEdit>
#include <QTimer>

// The read-only console text of the tool windows: black fixed-pitch text with both scroll
// bars, new output appended at the end with the caret following it, so that the newest
// output is in view.
//
// Output arrives in many small pieces; inserting each into the document on its own costs
// far more than its text, so pieces are gathered and inserted together the next time the
// event loop turns (every few milliseconds while a tool runs). Reading the text through
// text() or isEmpty() takes the pieces still waiting into account.
class OutputBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget *parent = nullptr);

    QString text() const;
    bool isEmpty() const;
    void setText(const QString &text);
    void appendText(const QString &text);
    // Empties the box, pieces still waiting included.
    void clear();

private:
    void insertPending() const;
    void moveCaretToEnd();

    mutable QString m_pending;
    QTimer m_insertTimer;
};
