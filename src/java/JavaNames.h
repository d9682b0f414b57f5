#pragma once

#include <QString>
#include <QStringView>

#include <utility>

// Java names as the language defines them: identifiers of letters and digits of any script,
// "_" and "$", and names qualified by "." between identifiers. The character classes follow
// the Unicode categories of Java's Character.isJavaIdentifierStart and isJavaIdentifierPart;
// the invisible "ignorable" characters Java also allows inside identifiers are refused, since
// a name typed by a person never needs them and a name holding one cannot be told apart from
// another.

// The code point at `at` and the number of UTF-16 units it takes (a lone surrogate is itself).
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype at);

// Letters of any script, letter numbers, currency symbols ("$") and connectors ("_").
bool isJavaIdentifierStart(char32_t c);
// The start characters, digits of any script and combining marks.
bool isJavaIdentifierPart(char32_t c);

// A reserved word that can never be an identifier: the keywords, "_", and the literals true,
// false and null. Contextual words (var, record, yield, sealed, permits, module) are not.
bool isJavaKeyword(QStringView word);

// One identifier: a start character, then part characters, and not a keyword. Since "-" and
// "@" are neither, no identifier can be taken for a tool's option or argument file.
bool isJavaIdentifier(QStringView text);

enum class JavaNameKind {
    Simple,   // one identifier: a class without its package
    Qualified // identifiers joined by ".": a class with its package
};

// Whether `text` is a Java name of that kind: no empty part, no leading, trailing or doubled
// ".", no keyword as a whole part.
bool isJavaName(QStringView text, JavaNameKind kind);

// What a class name box accepts as typed: identifier characters, and "." for a qualified name.
// A character that can never be part of a name is refused as it is typed; a name that is not yet
// whole (a trailing ".", a leading digit) is for isJavaName to judge when the name is used.
bool isJavaNameCharacter(char32_t c, JavaNameKind kind);
