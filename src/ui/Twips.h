#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QWidget>
#include <QtGlobal>

// Window placement is kept in twips (1/1440 inch), 15 per pixel at 96 dots per inch.
namespace Twips {

constexpr int perInch = 1440;

inline int fromPixels(double pixels, double logicalDpi = 96.0)
{
    return qRound(pixels * perInch / logicalDpi);
}

inline int toPixels(double twips, double logicalDpi = 96.0)
{
    return qRound(twips * logicalDpi / perInch);
}

// Dialog layouts are designed in twips for a small font (about 6 x 13 pixels a character);
// these scale a designed place to the font the widget really uses, so every text fits.
inline int dialogX(double twips, const QWidget *w)
{
    const double scale = qMax(1.0, w->fontMetrics().averageCharWidth() / 6.0);
    return qRound(twips / 15.0 * scale);
}

inline int dialogY(double twips, const QWidget *w)
{
    const double scale = qMax(1.0, w->fontMetrics().height() / 13.0);
    return qRound(twips / 15.0 * scale);
}

// Places `child` at the designed rectangle (left, top, width, height in twips).
inline void place(QWidget *child, double left, double top, double width, double height)
{
    const QWidget *ref = child->parentWidget() ? child->parentWidget() : child;
    child->setGeometry(
        QRect(dialogX(left, ref), dialogY(top, ref), dialogX(width, ref), dialogY(height, ref)));
}

} // namespace Twips
