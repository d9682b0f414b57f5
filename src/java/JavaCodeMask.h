#pragma once

#include <QString>

// The text of a Java source with every comment (line, block and Javadoc), string literal,
// character literal and text block turned into blanks, delimiters included, so that a search
// for a keyword sees only code. Every other character stays where it was: an offset into the
// result is an offset into the source. An unclosed comment or text block runs to the end of the
// text; an unclosed string or character literal ends with its line.
QString javaCodeOnly(const QString &source);
