#pragma once

#include "CommandTable.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <span>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class QWidget;
class EditorWindow;

// File > New: a fresh untitled window, then the New File wizard over it.
void newDocument();

// The actions of the command table, each made once and shared by the frame's menus, the
// editor windows' menus and the toolbar. Whether a command can be given follows the state
// here, in one place.
class CommandActions : public QObject
{
    Q_OBJECT

public:
    // The actions belong to `frame`.
    explicit CommandActions(QWidget &frame);

    // The action of the command with the object name `name`; null for an unknown name.
    QAction *action(const char *name) const;
    // The items of the recent files: 0, a separator, then 1 to 5. The File menus share them.
    QList<QAction *> recentFileItems() const { return m_recentFile; }

    // The menus of `layouts`, made of the shared actions.
    QList<QMenu *> createMenus(std::span<const MenuLayout> layouts, QWidget *parent);
    void fillToolbar(QToolBar &toolbar) const;

    // Follows whether an editor window is open.
    void setDocumentOpen(bool open);

private:
    void updateEnabled();
    void updateAvailability(const QMenu &menu);

    QHash<QByteArray, QAction *> m_actions;
    QHash<QAction *, const Command *> m_commands;
    QList<QAction *> m_recentFile;
    bool m_documentOpen = false;
};

namespace Commands {

// The editor windows' menus, with the Java and Servlet menus filled and the Window menu
// listing the windows of `area`.
QList<QMenu *> createDocumentMenus(CommandActions &actions, QWidget *parent, QMdiArea &area);

// Connects what a new editor window reports to the subsystems that react to it.
void connectDocumentWindow(EditorWindow &window);

// Reactions of the subsystems to the frame's events, connected once per frame.
void connectFrame(QObject &frame);

} // namespace Commands
