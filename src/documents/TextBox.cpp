/*
 * Carries the text box between the CR-LF offsets the rest of the program uses and the view's LF
 * positions, through the store's line index. It also sets up the font, the colouring, zoom and the
 * word completer. It finds the file's indentation unit whenever the whole text is reset. Each key
 * goes first to the completer, then to the indenting of Enter and "}", and otherwise to the base
 * view; the completer is told afterwards.
 */
#include "TextBox.h"

#include "WordCompleter.h"
#include "editor/AutoIndent.h"
#include "editor/IndentStyle.h"
#include "editor/JavaColouring.h"
#include "settings/Settings.h"
#include "ui/Fonts.h"
#include "ui/Zoom.h"

#include <QKeyEvent>

namespace {

// Tab width in columns, used both for display and to measure blanks when a "}" is re-indented.
constexpr int TabColumns = 8;

} // namespace

TextBox::TextBox(QWidget *parent)
    : TextBox(nullptr, parent)
{}

TextBox::TextBox(TextDocument *document, QWidget *parent)
    : EditorView(document, parent)
    , m_colouring(new JavaColouring(this))
    , m_completer(new WordCompleter(*this))
{
    setFont(editorFont());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabColumns(TabColumns);
    setLineNumbersVisible(true);
    setSyntaxColours(Settings::SyntaxColours.load());
    setWhitespaceShown(Settings::ShowWhitespace.load());
    Zoom::install(this);
    // Runs once now and again on each reset of the document, so the unit follows a newly set text;
    // ordinary edits do not detect it again.
    const auto detectIndentUnit = [this] { m_fileIndentUnit = IndentStyle::detectUnit(store()); };
    detectIndentUnit();
    connect(&this->document(), &TextDocument::reset, this, detectIndentUnit);
}

QString TextBox::indentUnit() const
{
    // The setting is read at each use, so that a change in the options applies at once.
    return m_fileIndentUnit.value_or(Settings::indentUnitFor(Settings::Indent.load()));
}

bool TextBox::syntaxColours() const
{
    return m_colouring->coloursShown();
}

void TextBox::setSyntaxColours(bool shown)
{
    m_colouring->setColoursShown(shown);
}

QString TextBox::text() const
{
    return fromEditorText(plainText());
}

void TextBox::setText(const QString &text)
{
    setPlainText(toEditorLineBreaks(text));
}

void TextBox::setEditorText(QString text)
{
    setPlainText(std::move(text));
}

int TextBox::textLength() const
{
    return crLfLength(store());
}

int TextBox::toOffset(int position) const
{
    return crLfOffset(store(), position);
}

int TextBox::toPosition(int offset) const
{
    return positionOfCrLfOffset(store(), offset);
}

int TextBox::selStart() const
{
    return toOffset(selectionStart());
}

int TextBox::selLength() const
{
    // Both ends are converted, so each line break inside the selection counts twice; LF positions
    // 3 to 6 around one break give offsets 3 to 7, length 4.
    return toOffset(selectionEnd()) - toOffset(selectionStart());
}

QString TextBox::selText() const
{
    return fromEditorText(selectedText());
}

void TextBox::setSelection(int start, int length)
{
    EditorView::setSelection(toPosition(start), toPosition(start + length));
    ensureCaretVisible();
}

void TextBox::replaceSelection(const QString &text)
{
    EditorView::replaceSelection(toEditorLineBreaks(text));
    ensureCaretVisible();
}

int TextBox::caretLine() const
{
    // The store counts lines from 0.
    return store().lineOfPosition(selectionStart()) + 1;
}

int TextBox::lineStartOffset(int line) const
{
    if (line < 1 || line > lineCount())
        return -1;
    return store().lineStart(line - 1) + line - 1;
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyOrClick();
    if (m_completer->takesKey(*event)) {
        event->ignore(); // the completion list takes it
        return;
    }
    if (!typeIndented(event))
        EditorView::keyPressEvent(event);
    // Called after the key took effect, so the completer sees the text as it now is.
    m_completer->keyHandled(*event);
}

void TextBox::completeWord()
{
    m_completer->complete();
}

bool TextBox::typeIndented(QKeyEvent *event)
{
    // The keys the view takes as typing: AltGr may arrive as Ctrl+Alt.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       modifiers == Qt::NoModifier;
    const bool closingBrace =
        event->text() == u"}" &&
        (modifiers == Qt::NoModifier || modifiers == (Qt::ControlModifier | Qt::AltModifier));
    // Overwriting, a typed "}" takes the place of the next character as any other does.
    if (!(enter || (closingBrace && !overwriteMode())) || isReadOnly() ||
        !Settings::AutoIndent.load())
        return false;
    const int line = store().lineOfPosition(selectionStart());
    const int lineStart = store().lineStart(line);
    const QString before = store().text(lineStart, selectionStart() - lineStart);
    // The lexer state at the line's start lets AutoIndent tell code from text inside a comment.
    const JavaLexer::State state = m_colouring->stateAtStart(line);
    const QString unit = indentUnit();
    if (enter) {
        // After "/**", the comment's closing goes below the new line unless it has one.
        const int end = selectionEnd();
        const QString after = store().text(end, store().lineEnd(store().lineOfPosition(end)) - end);
        QString closing = AutoIndent::closingAfterEnter(before, after, state);
        if (!closing.isEmpty() && AutoIndent::commentClosedAfter(store(), end))
            closing.clear();
        const QString newLine = u'\n' + AutoIndent::afterEnter(before, state, unit);
        if (closing.isEmpty()) {
            EditorView::replaceSelection(newLine);
        } else {
            EditorView::replaceSelection(newLine + u'\n' + closing);
            // The replacement leaves the caret after the closing; stepping back by its length plus
            // its LF puts the caret at the end of the new indented line, so with a closing of 3
            // characters it moves back 4.
            moveCaret(position() - int(closing.size()) - 1);
        }
        return true;
    }
    const std::optional<QString> blanks =
        AutoIndent::beforeClosingBrace(before, state, unit, TabColumns);
    // No change needed: the base view types "}" as usual.
    if (!blanks)
        return false;
    // The line's blanks and the selection give way to the shorter blanks and the brace.
    EditorView::setSelection(lineStart, selectionEnd());
    EditorView::replaceSelection(*blanks + u'}');
    return true;
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT keyOrClick();
    EditorView::mousePressEvent(event);
}
