#pragma once

#include "JavaLexer.h"

#include <QString>
#include <QStringView>

#include <optional>

// Indentation as a Java programmer types: a new line keeps the indentation of the line it
// was split from, one unit deeper after an opening brace, and a closing brace typed first on
// a line moves one unit back. `unit` is one indentation level (a tab or some spaces); the
// line's text is the part before the caret, `state` the lexer's state at the line's start.
namespace AutoIndent {

// What a new line starts with when Enter is pressed after `lineBeforeCaret`: its leading
// blanks, and one unit more when its last character outside comments and literals is "{".
QString afterEnter(QStringView lineBeforeCaret, JavaLexer::State state, const QString &unit);

// The blanks a line should start with when "}" is typed after `lineBeforeCaret`: one unit
// fewer than it has. None when the brace would not be the first non-blank character, the
// line has no indentation to give, or it starts inside a comment or a text block. Spaces in
// place of a tab unit count `tabColumns` to the tab.
std::optional<QString> beforeClosingBrace(QStringView lineBeforeCaret, JavaLexer::State state,
                                          const QString &unit, int tabColumns);

} // namespace AutoIndent
