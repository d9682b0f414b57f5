#pragma once

#include "JavaLexer.h"

#include <functional>
#include <optional>

class TextStore;

// A bracket of the code and its partner, as store positions.
struct BracketPair {
    int bracket = 0;
    int partner = 0;
    bool operator==(const BracketPair &) const = default;
};

// Characters looked at before a search gives up: the partner of a bracket several thousand
// lines away is not shown, and a caret move in a huge file stays instant.
inline constexpr int BracketReach = 200'000;

// The bracket ( ) [ ] { } at `caret`, or else just before it, and its partner, counting
// only brackets of its kind and skipping those in comments and literals. None when there is
// no bracket of the code there or its partner is not found within `reach` characters.
// `stateAtStart` gives the lexer's state at the start of a line (a highlighter keeps them).
std::optional<BracketPair>
findBracketPair(const TextStore &store, int caret,
                const std::function<JavaLexer::State(int line)> &stateAtStart,
                int reach = BracketReach);
