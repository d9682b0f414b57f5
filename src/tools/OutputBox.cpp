#include "OutputBox.h"

#include "ui/Fonts.h"

#include <QScrollBar>
#include <QTextCursor>

OutputBox::OutputBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFont(EditorFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keyboard selection and copying still work in a read-only box.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // Undo is of no use in a read-only box and would keep a copy of every piece.
    setUndoRedoEnabled(false);

    m_insertTimer.setSingleShot(true);
    m_insertTimer.setInterval(0);
    connect(&m_insertTimer, &QTimer::timeout, this, [this] { insertPending(); });
}

QString OutputBox::text() const
{
    insertPending();
    return toPlainText();
}

bool OutputBox::isEmpty() const
{
    return m_pending.isEmpty() && document()->isEmpty();
}

void OutputBox::setText(const QString &text)
{
    m_pending.clear();
    setPlainText(text);
    moveCaretToEnd();
}

void OutputBox::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending += text;
    if (!m_insertTimer.isActive())
        m_insertTimer.start();
}

void OutputBox::clear()
{
    m_pending.clear();
    QPlainTextEdit::clear();
}

void OutputBox::insertPending() const
{
    if (m_pending.isEmpty())
        return;
    const QString text = std::exchange(m_pending, QString());
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    const_cast<OutputBox *>(this)->moveCaretToEnd();
}

void OutputBox::moveCaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}
