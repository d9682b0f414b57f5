#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

// A line-at-a-time lexer for Java source, made for colouring: it finds the spans worth a
// colour and carries over, from one line to the next, the only constructs that cross a line
// break (block and Javadoc comments, text blocks). Identifiers, operators and blanks get no
// span. Unicode escapes (\u0022) are not decoded, as editors commonly leave them.
namespace JavaLexer {

// Where a line starts: in ordinary code or inside a construct opened on an earlier line.
enum class State : std::uint8_t { Normal, BlockComment, Javadoc, TextBlock };

enum class Kind : std::uint8_t {
    Keyword, // reserved words, true/false/null, and contextual keywords where they act as one
    String,
    Character,
    TextBlock,
    Number,
    LineComment,
    BlockComment,
    Javadoc,
    Annotation, // "@Name" or "@a.b.Name"
};

struct Span {
    int start = 0; // column in the line, in UTF-16 units
    int length = 0;
    Kind kind = Kind::Keyword;
    bool operator==(const Span &) const = default;
};

struct Line {
    std::vector<Span> spans; // in order, not overlapping, none empty
    State endState = State::Normal;
};

// Lines longer than this (a minified file, a data dump) are left plain by the colouring and
// the bracket matching, and leave the state as they found it: lexing one would cost its whole
// length on every keystroke.
inline constexpr int LongestLexedLine = 8192;

// Lexes one line (without its line break) that starts in `state`. A string or character
// literal left open at the end of the line ends there, since Java's do not cross lines.
Line lexLine(QStringView line, State state);

// The reserved and the contextual words, in alphabetical order.
QStringList keywords();

} // namespace JavaLexer
