#pragma once

#include "JavaLexer.h"

#include <vector>

class TextStore;

// The Java colouring of a TextStore, kept cheap whatever the file's size. It remembers the
// lexer's state at the end of every line lexed so far, lexes lines only when their colours
// are asked for (the lines drawn), and after an edit lexes again only from the changed line
// until a line ends in the state it ended in before: from there on, nothing has changed.
//
// The owner tells it about every change of the store, after the store has changed.
class JavaHighlighter
{
public:
    struct LineRange {
        int first = 0;
        int last = -1; // inclusive; last < first when nothing changed
    };

    explicit JavaHighlighter(const TextStore &store);

    // After the store's text changed at `position`, where `added` characters now stand in
    // place of the removed ones. Returns the lines whose colours may have changed.
    LineRange textChanged(int position, int added);

    // The coloured spans of a line, and the lexer's state at its start.
    std::vector<JavaLexer::Span> spans(int line);
    JavaLexer::State stateAtStart(int line);

    // How many lines have been lexed since construction: lets tests see the work an edit
    // costs.
    int linesLexed() const { return m_linesLexed; }

private:
    JavaLexer::Line lex(int line, JavaLexer::State state);
    // Learns the end states of the lines before `line`.
    void extendKnownTo(int line);
    // Lexes line m_known and keeps its end state; true when that state matched the one
    // kept from before an edit, so that the lines up to m_recheckEnd are known again.
    bool lexNextKnown();

    const TextStore &m_store;
    // One per line. Lines [0, m_known) are right. Lines [m_known, m_recheckEnd) lie after
    // an edit and hold the states they had before it: once a line lexed again ends in its
    // old state, the rest of them are right as they stand.
    std::vector<JavaLexer::State> m_endStates;
    int m_known = 0;
    int m_recheckEnd = 0;
    int m_linesLexed = 0;
};
