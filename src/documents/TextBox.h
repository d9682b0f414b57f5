#pragma once

#include "LineBreaks.h"
#include "editor/EditorView.h"

#include <optional>

class JavaColouring;
class WordCompleter;

// The editor's text box. Positions are offsets into the text with every line break
// counted as the two characters CR-LF, as the program's file format has them; the view keeps
// a single LF for each, so an offset is converted by adding one per preceding line break.
// Every conversion is a lookup in the store's line index, never a scan of the text.
// It shows Java colours and the bracket pair at the caret, and indents as the user types
// while the "AutoIndent" setting is on, by the file's own indentation unit when it has one.
class TextBox : public EditorView
{
    Q_OBJECT

public:
    // Over a document of its own.
    explicit TextBox(QWidget *parent = nullptr);
    // Over `document`, which must outlive the box.
    explicit TextBox(TextDocument *document, QWidget *parent = nullptr);

    QString text() const;              // lines joined by CR-LF
    void setText(const QString &text); // line breaks given as CR-LF
    // Line breaks given as LF, as a loaded file has them; the text is taken over, not copied.
    void setEditorText(QString text);
    int textLength() const; // length of text(), without building it

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelection(int start, int length);
    void replaceSelection(const QString &text);

    bool canUndo() const { return isUndoAvailable(); }
    void emptyUndoBuffer() { clearUndo(); }
    // The file's own indentation unit when its text shows one (found whenever the whole text
    // is set, as opening a file does), otherwise the one the "Indent" setting gives.
    QString indentUnit() const override;
    bool syntaxColours() const;
    void setSyntaxColours(bool shown);

    // Line of the caret (of the selection's start when text is selected), counted from 1.
    int caretLine() const;
    int lineCount() const { return store().lineCount(); }
    // Offset at which line n (from 1) starts; -1 beyond the last line.
    int lineStartOffset(int line) const;

    // Ctrl+Space: the word completion list for the word before the caret.
    void completeWord();

    int toOffset(int position) const;
    int toPosition(int offset) const;

Q_SIGNALS:
    void keyOrClick(); // a key went down or the mouse was pressed in the text box

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Enter and "}" with automatic indentation; false when the key is not one of them, the
    // setting is off or "}" needs no change.
    bool typeIndented(QKeyEvent *event);

    JavaColouring *m_colouring;
    WordCompleter *m_completer;
    std::optional<QString> m_fileIndentUnit;
};
