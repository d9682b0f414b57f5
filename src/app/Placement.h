#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// Where the frame goes at start, from the stored values (twips; nullopt when a value does not
// read as a number) and the screen's size in twips.
namespace Placement {

// Width or height: the stored value when the screen is larger, else 60 % of the screen.
int restoredExtent(std::optional<int> stored, int screenExtent);
// Left or top: the stored value when it is at least 0 and below the screen's extent less
// 100, else 5 % of the screen.
int restoredEdge(std::optional<int> stored, int screenExtent);

// Tile: the windows one above the other, each the area's full width.
QList<QRect> tileHorizontally(QSize area, int count);
// Arrange icons: minimized windows of the given size lined up from the bottom-left corner.
QList<QRect> arrangeIcons(QSize area, QSize icon, int count);

} // namespace Placement
