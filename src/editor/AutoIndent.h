#pragma once

#include "JavaLexer.h"

#include <QString>
#include <QStringView>

#include <optional>

class TextStore;

// Indentation as a Java programmer types: a new line keeps the indentation of the line it
// was split from, one unit deeper after an opening brace, and a closing brace typed first on
// a line moves one unit back; in a block or Javadoc comment a new line continues it with
// " * ". `unit` is one indentation level (a tab or some spaces); the line's text is the part
// before the caret, `state` the lexer's state at the line's start.
namespace AutoIndent {

// What a new line starts with when Enter is pressed after `lineBeforeCaret`: its leading
// blanks, and one unit more when its last character outside comments and literals is "{".
// Inside a comment, the blanks and " * " under the "/*" that opens it on this line, or the
// blanks and "* " of a line that starts with "*"; after the " */" that ends a comment, the
// blanks of its "/*".
QString afterEnter(QStringView lineBeforeCaret, JavaLexer::State state, const QString &unit);

// The line that closes a Javadoc comment when Enter is pressed right after its "/**" (with
// nothing but blanks after the caret): the blanks under the "/**" and " */". Empty otherwise.
// Whether the comment is already closed further on is commentClosedAfter()'s to say.
QString closingAfterEnter(QStringView lineBeforeCaret, QStringView lineAfterCaret,
                          JavaLexer::State state);

// Whether a comment open at `position` is closed further on: a "*/" comes before any "/*"
// (which would open the next comment, and is the one that "*/" closes).
bool commentClosedAfter(const TextStore &text, int position);

// The blanks a line should start with when "}" is typed after `lineBeforeCaret`: one unit
// fewer than it has. None when the brace would not be the first non-blank character, the
// line has no indentation to give, or it starts inside a comment or a text block. Spaces in
// place of a tab unit count `tabColumns` to the tab.
std::optional<QString> beforeClosingBrace(QStringView lineBeforeCaret, JavaLexer::State state,
                                          const QString &unit, int tabColumns);

} // namespace AutoIndent
