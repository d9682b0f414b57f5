/*
 * Geometry helpers that only compute numbers and rectangles: the two restore functions choose
 * between a stored value and a share of the screen, and the two layout functions return one
 * rectangle per window, in order, for the caller to apply.
 */
#include "Placement.h"

#include <QtGlobal>

namespace Placement {

int restoredExtent(std::optional<int> stored, int screenExtent)
{
    // The stored value must be strictly smaller than the screen; a stored 12000 on a 10000 screen
    // gives qRound(6000.0) = 6000.
    if (stored && screenExtent > *stored)
        return *stored;
    return qRound(0.6 * screenExtent);
}

int restoredEdge(std::optional<int> stored, int screenExtent)
{
    if (stored && screenExtent - 100 > *stored && *stored >= 0)
        return *stored;
    return qRound(0.05 * screenExtent);
}

QList<QRect> tileHorizontally(QSize area, int count)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int height = qMax(1, area.height() / count);
    for (int i = 0; i < count; ++i) {
        // The last band takes the remainder, so a height of 100 split 3 ways gives 33, 33 and 34.
        const int h = i == count - 1 ? qMax(1, area.height() - i * height) : height;
        rects.append(QRect(0, i * height, area.width(), h));
    }
    return rects;
}

QList<QRect> arrangeIcons(QSize area, QSize icon, int count)
{
    QList<QRect> rects;
    // Icons fill each row left to right, with rows stacking upward from the bottom; a count of 0
    // or less leaves the list empty.
    const int perRow = qMax(1, area.width() / qMax(1, icon.width()));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        rects.append(
            QRect(QPoint(column * icon.width(), area.height() - (row + 1) * icon.height()), icon));
    }
    return rects;
}

} // namespace Placement
