#include "JavaHighlighter.h"

#include "TextStore.h"

#include <algorithm>

using JavaLexer::State;

namespace {

// Lines lexed at once after an edit before the rest is left until it is drawn: enough for
// a screenful, few enough that opening a comment at the top of a long file stays instant.
constexpr int EagerLines = 200;

} // namespace

JavaHighlighter::JavaHighlighter(const TextStore &store)
    : m_store(store)
    , m_endStates(size_t(store.lineCount()), State::Normal)
{}

JavaHighlighter::LineRange JavaHighlighter::textChanged(int position, int added)
{
    const int first = m_store.lineOfPosition(position);
    const int lastChanged = m_store.lineOfPosition(position + added);
    const int lineCount = m_store.lineCount();
    // The changed lines take the place of the old ones, the last of them keeping the state
    // its old counterpart ended in: from there on the text is as before.
    const int delta = lineCount - int(m_endStates.size());
    const auto changedAt = m_endStates.begin() + first;
    if (delta > 0)
        m_endStates.insert(changedAt, size_t(delta), State::Normal);
    else if (delta < 0)
        m_endStates.erase(changedAt, changedAt - delta);

    if (first >= m_known) {
        // Lines beyond the known ones were never coloured; what was kept for a recheck
        // after the edit no longer follows from the lines before it.
        m_recheckEnd = std::min(m_recheckEnd, first);
        return {first, lastChanged};
    }
    // The known lines from the last changed one on keep their states for a recheck.
    const int knownAfter = m_known + delta;
    m_known = first;
    m_recheckEnd = first;
    for (int lexed = 0;; ++lexed) {
        if (m_known == lastChanged)
            m_recheckEnd = std::max(m_known, knownAfter);
        // Past the changed lines and the known ones: the rest was never coloured.
        if (m_known > lastChanged && m_known >= m_recheckEnd)
            return {first, std::min(m_known, lineCount - 1)};
        if (m_known == lineCount || lexed == EagerLines)
            return {first, lineCount - 1};
        const int line = m_known;
        if (lexNextKnown())
            return {first, line};
    }
}

std::vector<JavaLexer::Span> JavaHighlighter::spans(int line)
{
    return lex(line, stateAtStart(line)).spans;
}

State JavaHighlighter::stateAtStart(int line)
{
    extendKnownTo(line);
    return line == 0 ? State::Normal : m_endStates[size_t(line - 1)];
}

JavaLexer::Line JavaHighlighter::lex(int line, State state)
{
    if (m_store.lineLength(line) > JavaLexer::LongestLexedLine)
        return {{}, state};
    ++m_linesLexed;
    return JavaLexer::lexLine(m_store.view(m_store.lineStart(line), m_store.lineLength(line)),
                              state);
}

void JavaHighlighter::extendKnownTo(int line)
{
    while (m_known < line)
        lexNextKnown();
}

bool JavaHighlighter::lexNextKnown()
{
    const State start = m_known == 0 ? State::Normal : m_endStates[size_t(m_known - 1)];
    const State end = lex(m_known, start).endState;
    State &kept = m_endStates[size_t(m_known)];
    const bool converged = m_known < m_recheckEnd && kept == end;
    kept = end;
    m_known = converged ? m_recheckEnd : m_known + 1;
    return converged;
}
