#pragma once

#include <QPlainTextEdit>

// The read-only console text of the tool windows: black fixed-pitch text with both scroll
// bars, new output appended at the end with the caret following it, so that the newest
// output is in view. Appending costs the length of the piece, not of the whole text.
class OutputBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    void appendText(const QString &text);
    bool isEmpty() const;

private:
    void moveCaretToEnd();
};
