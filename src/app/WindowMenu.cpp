/*
 * Carries out the Window menu's commands on the MDI area. Tiling and icon arrangement get their
 * rectangles from Placement and apply them in subWindowList order. The window list rebuilds the
 * menu entries below a separator each time the menu is about to show.
 */
#include "WindowMenu.h"

#include "Placement.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace WindowMenu {

void tile(QMdiArea &area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area.subWindowList()) {
        // Minimized windows stay where they are, and only the others share the viewport.
        if (!sub->isMinimized())
            windows.append(sub);
    }
    const QList<QRect> rects =
        Placement::tileHorizontally(area.viewport()->size(), int(windows.size()));
    for (int i = 0; i < windows.size(); ++i) {
        // Restores a maximized or minimized window before its geometry is set.
        windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void arrangeIcons(QMdiArea &area)
{
    QList<QMdiSubWindow *> icons;
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (sub->isMinimized())
            icons.append(sub);
    }
    if (icons.isEmpty())
        return;
    const QList<QRect> rects =
        Placement::arrangeIcons(area.viewport()->size(), icons.first()->size(), int(icons.size()));
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(rects[i].topLeft());
}

void listWindowsAfter(QMenu &menu, QAction *listSeparator, QMdiArea &area)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &area, [&menu, listSeparator, &area] {
        const QList<QAction *> actions = menu.actions();
        // The entries below the separator are the previous list and are deleted before the
        // rebuild. If the separator is missing, indexOf gives -1 and every action goes.
        for (qsizetype i = actions.indexOf(listSeparator) + 1; i < actions.size(); ++i) {
            menu.removeAction(actions[i]);
            delete actions[i];
        }
        const QList<QMdiSubWindow *> windows = area.subWindowList();
        listSeparator->setVisible(!windows.isEmpty());
        int number = 1;
        for (QMdiSubWindow *sub : windows) {
            // An unsaved document is marked, as editors mark their tabs.
            const auto *window = qobject_cast<const EditorWindow *>(sub->widget());
            const bool unsaved = window && window->document().isModified();
            // A third window titled "a.txt" with unsaved changes reads "&3 a.txt *", where the &
            // makes 3 its accelerator.
            QAction *item = menu.addAction(
                QStringLiteral("&%1 %2%3")
                    .arg(number++)
                    .arg(sub->windowTitle(), unsaved ? QStringLiteral(" *") : QString()));
            item->setCheckable(true);
            item->setChecked(sub == area.currentSubWindow());
            // With sub as the context, the connection drops if that window closes before the list
            // is rebuilt.
            QObject::connect(item, &QAction::triggered, sub,
                             [&area, sub] { area.setActiveSubWindow(sub); });
        }
    });
}

} // namespace WindowMenu
