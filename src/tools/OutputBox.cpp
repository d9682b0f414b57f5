#include "OutputBox.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextCursor>

namespace {

QFont consoleFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(8.25);
        return fixed;
    }
    return font;
}

} // namespace

OutputBox::OutputBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFont(consoleFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keyboard selection and copying still work in a read-only box.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void OutputBox::setText(const QString &text)
{
    setPlainText(text);
    moveCaretToEnd();
}

void OutputBox::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    moveCaretToEnd();
}

bool OutputBox::isEmpty() const
{
    return document()->isEmpty();
}

void OutputBox::moveCaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}
