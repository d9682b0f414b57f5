#pragma once

#include "JavaLexer.h"

#include <QColor>

// The editor's own colours, in a set for light backgrounds and a set for dark ones: the
// editor's background (the palette's base colour) chooses, so that a dark desktop theme keeps
// every text colour readable (at least 4.5:1 against the background).
namespace EditorColours {

struct Set {
    QColor keyword;
    QColor string; // also characters and text blocks
    QColor number;
    QColor comment;
    QColor javadoc;
    QColor annotation;
    QColor bracketBackground; // the bracket at the caret and its partner, under the text colour
};

// The set for text on `background`.
const Set &forBackground(const QColor &background);
bool isDark(const QColor &background);

// The colour of `kind` in `set`.
QColor of(const Set &set, JavaLexer::Kind kind);

// The contrast ratio of two colours, from 1 (none) to 21 (black on white), as the web's
// accessibility guidelines define it.
double contrast(const QColor &a, const QColor &b);

} // namespace EditorColours
