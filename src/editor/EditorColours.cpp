/*
 * Keeps two fixed colour Sets, chooses one by the lightness of the editor's background, maps each
 * lexer kind to a field of a Set, and computes the contrast ratio of two colours from their
 * relative luminance.
 */
#include "EditorColours.h"

#include <cmath>

namespace EditorColours {
namespace {

// Restrained colours that read well on a light background.
const Set light{
    QColor(0x00, 0x00, 0x80), QColor(0x00, 0x6e, 0x00), QColor(0x8b, 0x00, 0x8b),
    QColor(0x66, 0x66, 0x66), QColor(0x3a, 0x75, 0x58), QColor(0x7a, 0x5b, 0x00),
    QColor(0xc8, 0xe0, 0xff),
};

// Their lighter counterparts for a dark background.
const Set dark{
    QColor(0x8c, 0xc8, 0xff), QColor(0x9c, 0xd8, 0x9c), QColor(0xf0, 0xa8, 0xf0),
    QColor(0xb4, 0xb4, 0xb4), QColor(0x9f, 0xd0, 0xb4), QColor(0xe6, 0xc8, 0x78),
    QColor(0x1f, 0x4a, 0x78),
};

double channel(double value)
{
    // Turns a channel in 0..1 into linear light: a straight segment for small values, a power
    // curve above.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    // The weights add up to 1, so white gives luminance 1 and black 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

bool isDark(const QColor &background)
{
    // HSL lightness below one half counts as dark.
    return background.lightnessF() < 0.5;
}

const Set &forBackground(const QColor &background)
{
    return isDark(background) ? dark : light;
}

QColor of(const Set &set, JavaLexer::Kind kind)
{
    // Strings, characters and text blocks share one colour, and so do line and block comments.
    switch (kind) {
    case JavaLexer::Kind::Keyword:
        return set.keyword;
    case JavaLexer::Kind::String:
    case JavaLexer::Kind::Character:
    case JavaLexer::Kind::TextBlock:
        return set.string;
    case JavaLexer::Kind::Number:
        return set.number;
    case JavaLexer::Kind::LineComment:
    case JavaLexer::Kind::BlockComment:
        return set.comment;
    case JavaLexer::Kind::Javadoc:
        return set.javadoc;
    case JavaLexer::Kind::Annotation:
        return set.annotation;
    }
    return set.keyword;
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the quotient finite for black: white on black gives 1.05 / 0.05 = 21, and a
    // colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace EditorColours
