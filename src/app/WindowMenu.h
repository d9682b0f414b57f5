#pragma once

class QAction;
class QMdiArea;
class QMenu;

// The Window menu's arrangements of the editor windows, and its list of them.
namespace WindowMenu {

// Every window that is not minimized, one below the other, filling the area.
void tile(QMdiArea &area);
// The minimized windows in rows along the area's foot.
void arrangeIcons(QMdiArea &area);
// Keeps the menu's items after `listSeparator` a list of the open windows, the active one
// checked, rebuilt each time the menu opens.
void listWindowsAfter(QMenu &menu, QAction *listSeparator, QMdiArea &area);

} // namespace WindowMenu
