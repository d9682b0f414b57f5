#include "TextBox.h"

#include "settings/Settings.h"
#include "ui/Fonts.h"

#include <QTextBlock>
#include <QTextDocument>

// Both conversions copy the text once: QString::replace moves the rest of the text for every
// thousand line breaks, which grows with the square of a long file's size.
QString toEditorLineBreaks(const QString &crlfText)
{
    const qsizetype size = crlfText.size();
    const QChar *src = crlfText.constData();
    QString text(size, Qt::Uninitialized);
    QChar *dst = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        if (src[i] == u'\r' && i + 1 < size && src[i + 1] == u'\n')
            continue;
        *dst++ = src[i];
    }
    text.truncate(dst - text.constData());
    return text;
}

QString fromEditorText(QString editorText)
{
    const qsizetype breaks = editorText.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return editorText;
    QString text(editorText.size() + breaks, Qt::Uninitialized);
    QChar *dst = text.data();
    for (const QChar c : std::as_const(editorText)) {
        if (c == QChar::ParagraphSeparator) {
            *dst++ = u'\r';
            *dst++ = u'\n';
        } else {
            *dst++ = c;
        }
    }
    return text;
}

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFont(EditorFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

QString TextBox::text() const
{
    return fromEditorText(document()->toRawText());
}

void TextBox::setText(const QString &text)
{
    setPlainText(toEditorLineBreaks(text));
}

// Straight into the document: the widget's own setPlainText also re-applies the character
// format to the whole text once more, a second pass over every line of a large file.
void TextBox::setEditorText(const QString &text)
{
    QTextDocument *doc = document();
    // The caret is parked outside the document while it fills, so it does not follow every
    // inserted line; it starts at the top, as after setPlainText.
    setTextCursor(QTextCursor());
    doc->setPlainText(text);
    doc->setModified(false);
    setTextCursor(QTextCursor(doc));
}

int TextBox::textLength() const
{
    const QTextDocument *doc = document();
    // characterCount() counts each block separator once plus a final one.
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int TextBox::blockStartOffset(const QTextBlock &block) const
{
    return block.position() + block.blockNumber();
}

int TextBox::toOffset(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : 0);
}

int TextBox::toPosition(int offset) const
{
    if (offset <= 0)
        return 0;
    const QTextDocument *doc = document();
    // The last block whose start offset is not beyond `offset`.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (blockStartOffset(doc->findBlockByNumber(mid)) <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int inBlock = offset - blockStartOffset(block);
    // An offset inside or after a line's CR-LF stays at the end of that line.
    return block.position() + qMin(inBlock, block.length() - 1);
}

int TextBox::selStart() const
{
    return toOffset(textCursor().selectionStart());
}

int TextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return toOffset(c.selectionEnd()) - toOffset(c.selectionStart());
}

QString TextBox::selText() const
{
    return fromEditorText(textCursor().selectedText());
}

void TextBox::setSelection(int start, int length)
{
    QTextCursor c = textCursor();
    c.setPosition(toPosition(start));
    c.setPosition(toPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

void TextBox::replaceSelection(const QString &text)
{
    QTextCursor c = textCursor();
    c.insertText(toEditorLineBreaks(text));
    setTextCursor(c);
    ensureCursorVisible();
}

bool TextBox::canUndo() const
{
    return document()->isUndoAvailable();
}

void TextBox::emptyUndoBuffer()
{
    document()->clearUndoRedoStacks(QTextDocument::UndoAndRedoStacks);
}

int TextBox::caretLine() const
{
    return document()->findBlock(textCursor().selectionStart()).blockNumber() + 1;
}

int TextBox::lineCount() const
{
    return document()->blockCount();
}

int TextBox::lineStartOffset(int line) const
{
    if (line < 1 || line > document()->blockCount())
        return -1;
    return blockStartOffset(document()->findBlockByNumber(line - 1));
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyOrClick();
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & ~Qt::KeypadModifier)) {
        const int indent = Settings::Indent.load();
        if (indent > 0) {
            replaceSelection(QString(indent, QLatin1Char(' ')));
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT keyOrClick();
    QPlainTextEdit::mousePressEvent(event);
}
