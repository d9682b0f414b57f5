#pragma once

#include <QKeySequence>

class QAction;
class QMenu;
class QString;

// Menu entries with their object names, as the frame, the editor windows and the snippet
// menus build them.
namespace Menus {

QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                 const QKeySequence &shortcut = {});
void addSeparator(QMenu *menu, const char *name);
// The submenu and its entry in `menu` both carry `name`.
QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption);

} // namespace Menus
