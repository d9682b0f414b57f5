#pragma once

#include <QStringView>

// Where the Java token that starts at `column` of `line` ends: the column just past it
// (columns from 1, in UTF-16 units). A token is a name or keyword, a number, a string or
// character literal (to its closing quote or the end of the line), a comment (a block comment
// to its end on this line), an operator (the longest one) or a separator. A "." followed by a
// name takes the name with it, and "@" its annotation's name: the compiler points at the dot
// of `out.printn` when `printn` is wrong. At a blank, or past the line, it is `column` itself.
int javaTokenEnd(QStringView line, int column);
