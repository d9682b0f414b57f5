/*
 * Makes one QAction per command table entry, lays those shared actions into menus and the toolbar
 * by object name, and keeps each action's enabled state in step with whether a document is open
 * and whether the tools are busy. CommandActions must be built before any menu or toolbar, since
 * both look its actions up by name. Enabled state is worked out again on setDocumentOpen, on
 * ToolActivity's busyChanged, and each time a menu is about to show; at that point a command's
 * `available` callback can disable it further. The Commands functions fill the parts of the
 * document menus that change while the program runs, and wire subsystems to window and frame
 * events.
 */
#include "Commands.h"

#include "WindowMenu.h"
#include "codegen/CodegenCommands.h"
#include "documents/DocumentEvents.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "search/SearchCommands.h"
#include "snippets/SnippetMenus.h"
#include "tools/ToolActivity.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

void newDocument()
{
    // The untitled window is made first, so the wizard has a window to open over.
    newUntitledDocument();
    showNewFileWizard();
}

namespace {

// The action is parented to the frame, which owns it, and its caption and tip go through tr().
QAction *createAction(const Command &command, QWidget &frame)
{
    auto *action = new QAction(QObject::tr(command.caption), &frame);
    action->setObjectName(QLatin1String(command.name));
    QList<QKeySequence> keys;
    // Key_unknown marks an unset key, so a command with neither key gets an empty shortcut list.
    for (const QKeyCombination key : {command.key, command.otherKey}) {
        if (key.key() != Qt::Key_unknown)
            keys.append(QKeySequence(key));
    }
    action->setShortcuts(keys);
    // The icon is set only for commands with a tool tip. For example, icon "open" gives
    // ":/images/open.svg". It is hidden in menus, so menus show only text.
    if (command.toolTip) {
        action->setToolTip(QObject::tr(command.toolTip));
        action->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(command.icon))));
        action->setIconVisibleInMenu(false);
    }
    // The action is the context, so the connection ends with it. The bool from triggered is
    // dropped, since `run` takes no arguments.
    QObject::connect(action, &QAction::triggered, action, command.run);
    return action;
}

// Items 0 (a separator) to 5 at the foot of the File menus; each item's path is its caption
// without the "&k " in front.
QList<QAction *> createRecentFileItems(QWidget &frame)
{
    QList<QAction *> items;
    // All six items start hidden, so an empty recent list shows nothing, not even the separator.
    for (int k = 0; k <= 5; ++k) {
        auto *item = new QAction(&frame);
        item->setObjectName(QStringLiteral("mnuRecentFile%1").arg(k));
        item->setSeparator(k == 0);
        item->setVisible(false);
        if (k > 0) {
            QObject::connect(item, &QAction::triggered, item,
                             [item] { openDocumentFile(item->text().mid(3)); });
        }
        items.append(item);
    }
    return items;
}

} // namespace

CommandActions::CommandActions(QWidget &frame)
    : QObject(&frame)
{
    for (const Command &command : commandTable()) {
        QAction *action = createAction(command, frame);
        m_actions.insert(command.name, action);
        // m_commands maps back from action to entry, for updateEnabled and updateAvailability.
        m_commands.insert(action, &command);
    }
    m_recentFile = createRecentFileItems(frame);
    connect(&ToolActivity::instance(), &ToolActivity::busyChanged, this,
            &CommandActions::updateEnabled);
    // m_documentOpen starts false, so Document and IdleTools commands start disabled.
    updateEnabled();
}

QAction *CommandActions::action(const char *name) const
{
    return m_actions.value(name);
}

QList<QMenu *> CommandActions::createMenus(std::span<const MenuLayout> layouts, QWidget *parent)
{
    QList<QMenu *> menus;
    for (const MenuLayout &layout : layouts) {
        auto *menu = new QMenu(tr(layout.caption), parent);
        menu->setObjectName(QLatin1String(layout.name));
        for (const char *item : layout.items) {
            // Checked first, since "recent files" does not start with "-".
            if (qstrcmp(item, recentFilesItem) == 0) {
                menu->addActions(m_recentFile);
            } else if (item[0] == '-') {
                // For "-" alone, item + 1 points at the terminator, which gives an empty name.
                menu->addSeparator()->setObjectName(QLatin1String(item + 1));
            } else {
                Q_ASSERT(m_actions.contains(item));
                // The same QAction goes into every menu that lists it, so its state shows the same
                // everywhere.
                menu->addAction(m_actions.value(item));
            }
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateAvailability(*menu); });
        menus.append(menu);
    }
    return menus;
}

void CommandActions::fillToolbar(QToolBar &toolbar) const
{
    // The buttons keep their design names, numbered from 1 with the separators.
    int number = 0;
    for (const char *item : CommandLayout::toolbar()) {
        const QString name = QStringLiteral("tbrButton%1").arg(++number);
        if (item[0] == '-') {
            toolbar.addSeparator()->setObjectName(name);
        } else {
            QAction *action = m_actions.value(item);
            toolbar.addAction(action);
            // Names the button widget made for the action, not the action itself.
            toolbar.widgetForAction(action)->setObjectName(name);
        }
    }
}

void CommandActions::setDocumentOpen(bool open)
{
    m_documentOpen = open;
    updateEnabled();
}

void CommandActions::updateEnabled()
{
    const bool toolsIdle = !ToolActivity::instance().isBusy();
    // Example: with a document open and tools busy, Nothing and Document commands are enabled and
    // IdleTools ones disabled. Recent-file items are not in m_commands, so they are left alone.
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
        switch (it.value()->needs) {
        case CommandNeeds::Nothing:
            it.key()->setEnabled(true);
            break;
        case CommandNeeds::Document:
            it.key()->setEnabled(m_documentOpen);
            break;
        case CommandNeeds::IdleTools:
            it.key()->setEnabled(m_documentOpen && toolsIdle);
            break;
        }
    }
}

void CommandActions::updateAvailability(const QMenu &menu)
{
    // Working out the state from `needs` first re-enables an action that `available` turned off
    // the last time the menu opened.
    updateEnabled();
    for (QAction *action : menu.actions()) {
        // Snippet actions and recent-file items have no entry, so the lookup gives null and they
        // are skipped.
        const Command *command = m_commands.value(action);
        if (command && command->available && action->isEnabled())
            action->setEnabled(command->available());
    }
}

namespace Commands {

QList<QMenu *> createDocumentMenus(CommandActions &actions, QWidget *parent, QMdiArea &area)
{
    QList<QMenu *> menus = actions.createMenus(CommandLayout::documentMenus(), parent);
    for (QMenu *menu : menus) {
        const QString name = menu->objectName();
        if (name == QLatin1String("mnuJava")) {
            // The snippets come first, then a separator, then Run Tests, so Run Tests sits at the
            // foot below them.
            fillJavaMenu(*menu);
            menu->addSeparator()->setObjectName(QStringLiteral("mnuJsep2"));
            menu->addAction(actions.action("mnuJavaRunTests"));
        } else if (name == QLatin1String("mnuServlet")) {
            fillServletMenu(*menu);
        } else if (name == QLatin1String("mnuWindow")) {
            // The window list goes after a separator added at the end of the layout's items.
            WindowMenu::listWindowsAfter(*menu, menu->addSeparator(), area);
        }
    }
    return menus;
}

void connectDocumentWindow(EditorWindow &window)
{
    // Any edit starts a new search cycle.
    QObject::connect(window.textBox(), &EditorView::contentsChanged, &window,
                     [] { resetSearchPhase(); });
}

void connectFrame(QObject &frame)
{
    QObject::connect(&DocumentEvents::instance(), &DocumentEvents::lastDocumentClosed, &frame,
                     [] { closeSearchDialogs(); });
}

} // namespace Commands
