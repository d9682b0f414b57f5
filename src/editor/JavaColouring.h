#pragma once

#include "BracketMatch.h"
#include "JavaHighlighter.h"

#include <QObject>
#include <QTextLayout>

#include <optional>

class EditorView;

// Java colours and the matching bracket pair in an editor view. It follows every change of
// the view's text and every move of its caret, and gives the view each line's formats when
// the line is laid out. It belongs to the view it colours.
class JavaColouring : public QObject
{
    Q_OBJECT

public:
    explicit JavaColouring(EditorView *view);

    // The lexer's state at the start of `line` (for indentation that knows about comments).
    JavaLexer::State stateAtStart(int line) { return m_highlighter.stateAtStart(line); }
    // The bracket at the caret and its partner, when the caret is at one.
    std::optional<BracketPair> bracketPair() const { return m_pair; }

    // Shows or hides the colours of the Java text; the matching brackets are shown either way.
    bool coloursShown() const { return m_coloursShown; }
    void setColoursShown(bool shown);

protected:
    // A new palette (a light or dark theme) recolours every line.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged(int position, int added);
    void updateBracketPair();
    QList<QTextLayout::FormatRange> formats(int line);

    EditorView *m_view;
    JavaHighlighter m_highlighter;
    std::optional<BracketPair> m_pair;
    // The caret the pair was found for, since the text last changed (-1: none).
    int m_pairCaret = -1;
    bool m_coloursShown = true;
};
