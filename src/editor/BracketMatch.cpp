#include "BracketMatch.h"

#include "TextStore.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::u16string_view opening = u"([{";
constexpr std::u16string_view closing = u")]}";

// One line of the store with its spans of comments and literals.
struct LexedLine {
    LexedLine(const TextStore &store, int line, JavaLexer::State state)
        : start(store.lineStart(line))
        , text(store.text(start, store.lineLength(line)))
        , lexed(JavaLexer::lexLine(text, state))
    {}

    // The span at or after `column` (spans.end() when none).
    auto spanFrom(int column) const
    {
        return std::upper_bound(
            lexed.spans.begin(), lexed.spans.end(), column,
            [](int c, const JavaLexer::Span &span) { return c < span.start + span.length; });
    }

    // Brackets are code unless a comment or a literal holds them.
    bool isCode(int column) const
    {
        const auto span = spanFrom(column);
        return span == lexed.spans.end() || column < span->start;
    }

    int start;
    QString text;
    JavaLexer::Line lexed;
};

// The column of the partner in `line` from `column` on (or back), counting `depth` brackets
// of the same kind still open; -1 when the line ends first. Spans are stepped over whole.
int scanLine(const LexedLine &line, int column, int step, char16_t bracket, char16_t partner,
             int &depth)
{
    const std::vector<JavaLexer::Span> &spans = line.lexed.spans;
    // The next span to meet: forward the first that ends after `column`, backward the last
    // that starts at or before it (-1 when none).
    int next = int(line.spanFrom(column) - spans.begin());
    if (step < 0 && (next == int(spans.size()) || spans[size_t(next)].start > column))
        --next;
    while (column >= 0 && column < line.text.size()) {
        if (next >= 0 && next < int(spans.size())) {
            const JavaLexer::Span &span = spans[size_t(next)];
            if (column >= span.start && column < span.start + span.length) {
                column = step > 0 ? span.start + span.length : span.start - 1;
                next += step;
                continue;
            }
        }
        const char16_t c = line.text[column].unicode();
        if (c == bracket)
            ++depth;
        else if (c == partner && depth-- == 0)
            return column;
        column += step;
    }
    return -1;
}

} // namespace

std::optional<BracketPair>
findBracketPair(const TextStore &store, int caret,
                const std::function<JavaLexer::State(int line)> &stateAtStart, int reach)
{
    int lineNumber = store.lineOfPosition(caret);
    if (store.lineLength(lineNumber) > JavaLexer::LongestLexedLine)
        return std::nullopt;
    LexedLine line(store, lineNumber, stateAtStart(lineNumber));
    auto isBracket = [&](int column) {
        return column >= 0 && column < line.text.size() &&
               (opening.find(line.text[column].unicode()) != opening.npos ||
                closing.find(line.text[column].unicode()) != closing.npos) &&
               line.isCode(column);
    };
    int column = caret - line.start;
    if (!isBracket(column) && !isBracket(--column))
        return std::nullopt;

    const char16_t bracket = line.text[column].unicode();
    const size_t opens = opening.find(bracket);
    const bool forward = opens != opening.npos;
    const char16_t partner = forward ? closing[opens] : opening[closing.find(bracket)];
    const int step = forward ? 1 : -1;
    const int bracketAt = line.start + column;
    int depth = 0;
    reach -= int(line.text.size());
    int found = scanLine(line, column + step, step, bracket, partner, depth);
    while (found < 0) {
        lineNumber += step;
        if (reach < 0 || lineNumber < 0 || lineNumber >= store.lineCount() ||
            store.lineLength(lineNumber) > JavaLexer::LongestLexedLine)
            return std::nullopt;
        // Forward, each line starts where the previous ended; backward, the states are asked.
        const JavaLexer::State state = forward ? line.lexed.endState : stateAtStart(lineNumber);
        line = LexedLine(store, lineNumber, state);
        reach -= int(line.text.size()) + 1;
        found =
            scanLine(line, forward ? 0 : int(line.text.size()) - 1, step, bracket, partner, depth);
    }
    return BracketPair{bracketAt, line.start + found};
}
