#include "Commands.h"

#include "MainFrame.h"
#include "Placement.h"
#include "codegen/CodegenCommands.h"
#include "documents/Document.h"
#include "documents/DocumentEvents.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/PrintCommand.h"
#include "documents/TextBox.h"
#include "help/HelpCommands.h"
#include "options/OptionsCommand.h"
#include "search/SearchCommands.h"
#include "settings/Settings.h"
#include "snippets/SnippetMenus.h"
#include "tools/ToolCommands.h"
#include "ui/Menus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using Menus::addItem;
using Menus::addSeparator;

void newDocument()
{
    newUntitledDocument();
    showNewFileWizard();
}

namespace Commands {
namespace {

constexpr int firstDocumentButton = 3;
constexpr int lastDocumentButton = 15;

void addNewAndOpen(QMenu *fileMenu)
{
    QObject::connect(
        addItem(fileMenu, "mnuFileNew", QObject::tr("&New..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, fileMenu, [] { newDocument(); });
    QObject::connect(addItem(fileMenu, "mnuFileOpen", QObject::tr("&Open..."),
                             QKeySequence(Qt::CTRL | Qt::Key_O)),
                     &QAction::triggered, fileMenu, [] { openDocument(); });
}

void addExit(QMenu *fileMenu, const char *separatorName, MainFrame &frame)
{
    addSeparator(fileMenu, separatorName);
    QObject::connect(addItem(fileMenu, "mnuFileExit", QObject::tr("E&xit")), &QAction::triggered,
                     &frame, [&frame] { frame.close(); });
}

// Items 0 (a separator) to 5 at the foot of a File menu; each item's path is its caption
// without the "&k " in front.
QList<QAction *> createRecentFileItems(QMenu *fileMenu)
{
    QList<QAction *> items;
    for (int k = 0; k <= 5; ++k) {
        QAction *item = k == 0 ? fileMenu->addSeparator() : fileMenu->addAction(QString());
        item->setObjectName(QStringLiteral("mnuRecentFile%1").arg(k));
        item->setVisible(false);
        if (k > 0) {
            QObject::connect(item, &QAction::triggered, item,
                             [item] { openDocumentFile(item->text().mid(3)); });
        }
        items.append(item);
    }
    return items;
}

void addOptions(QMenu *toolsMenu, const char *separatorName)
{
    addSeparator(toolsMenu, separatorName);
    QObject::connect(addItem(toolsMenu, "mnuToolsOptions", QObject::tr("&Options...")),
                     &QAction::triggered, toolsMenu, [] { showOptionsDialog(); });
}

QMenu *createHelpMenu(QWidget *parent)
{
    auto *menu = new QMenu(QObject::tr("&Help"), parent);
    menu->setObjectName(QStringLiteral("mnuHelp"));
    QObject::connect(addItem(menu, "mnuHelpJava", QObject::tr("Online &Java Documentation..."),
                             QKeySequence(Qt::Key_F1)),
                     &QAction::triggered, menu,
                     [] { showOnlineDocumentation(Documentation::Java); });
    QObject::connect(
        addItem(menu, "mnuHelpServlet", QObject::tr("Online &Servlet Documentation..."),
                QKeySequence(Qt::Key_F2)),
        &QAction::triggered, menu, [] { showOnlineDocumentation(Documentation::Servlet); });
    addSeparator(menu, "mnuHelpSep");
    QObject::connect(addItem(menu, "mnuHelpAbout", QObject::tr("&About Zephlyn...")),
                     &QAction::triggered, menu, [] { showAboutBox(); });
    return menu;
}

void tile(QMdiArea *area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (!sub->isMinimized())
            windows.append(sub);
    }
    const QList<QRect> rects =
        Placement::tileHorizontally(area->viewport()->size(), int(windows.size()));
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void arrangeIcons(QMdiArea *area)
{
    QList<QMdiSubWindow *> icons;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (sub->isMinimized())
            icons.append(sub);
    }
    if (icons.isEmpty())
        return;
    const QList<QRect> rects =
        Placement::arrangeIcons(area->viewport()->size(), icons.first()->size(), int(icons.size()));
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(rects[i].topLeft());
}

QMenu *createWindowMenu(QWidget *parent, QMdiArea *area)
{
    auto *windowMenu = new QMenu(QObject::tr("&Window"), parent);
    windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    QObject::connect(addItem(windowMenu, "mnuWindowCascade", QObject::tr("&Cascade")),
                     &QAction::triggered, area, [area] { area->cascadeSubWindows(); });
    QObject::connect(addItem(windowMenu, "mnuWindowTile", QObject::tr("&Tile")),
                     &QAction::triggered, area, [area] { tile(area); });
    QObject::connect(addItem(windowMenu, "mnuWindowArrange", QObject::tr("&Arrange Icons")),
                     &QAction::triggered, area, [area] { arrangeIcons(area); });
    QAction *listSeparator = windowMenu->addSeparator();
    // The list of open windows is built each time the menu opens.
    QObject::connect(windowMenu, &QMenu::aboutToShow, area, [windowMenu, listSeparator, area] {
        const QList<QAction *> actions = windowMenu->actions();
        for (qsizetype i = actions.indexOf(listSeparator) + 1; i < actions.size(); ++i) {
            windowMenu->removeAction(actions[i]);
            delete actions[i];
        }
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        listSeparator->setVisible(!windows.isEmpty());
        int number = 1;
        for (QMdiSubWindow *sub : windows) {
            // An unsaved document is marked, as editors mark their tabs.
            const auto *document = qobject_cast<const EditorWindow *>(sub->widget());
            const bool unsaved = document && document->document().isModified();
            QAction *item = windowMenu->addAction(
                QStringLiteral("&%1 %2%3")
                    .arg(number++)
                    .arg(sub->windowTitle(), unsaved ? QStringLiteral(" *") : QString()));
            item->setCheckable(true);
            item->setChecked(sub == area->currentSubWindow());
            QObject::connect(item, &QAction::triggered, sub,
                             [area, sub] { area->setActiveSubWindow(sub); });
        }
    });
    return windowMenu;
}

QMenu *createDocumentFileMenu(EditorWindow &window, MainFrame &frame, QList<QAction *> &recentFile)
{
    auto *menu = new QMenu(QObject::tr("&File"), &window);
    menu->setObjectName(QStringLiteral("mnuFile"));
    addNewAndOpen(menu);
    QObject::connect(
        addItem(menu, "mnuFileClose", QObject::tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4)),
        &QAction::triggered, &window,
        [&window] { window.subWindow() ? window.subWindow()->close() : window.close(); });
    QObject::connect(
        addItem(menu, "mnuFileSave", QObject::tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
        &QAction::triggered, &window, [] { saveActiveDocument(); });
    QObject::connect(addItem(menu, "mnuFileSaveAs", QObject::tr("Save &As...")),
                     &QAction::triggered, &window, [] { saveActiveDocumentAs(); });
    QObject::connect(addItem(menu, "mnuFilePrint", QObject::tr("&Print...")), &QAction::triggered,
                     &window, [&window] { printDocument(window); });
    addExit(menu, "mnuFSep", frame);
    recentFile = createRecentFileItems(menu);
    return menu;
}

QMenu *createEditMenu(EditorWindow &window)
{
    auto *menu = new QMenu(QObject::tr("&Edit"), &window);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    TextBox *text = window.textBox();
    QObject::connect(
        addItem(menu, "mnuEditCut", QObject::tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X)),
        &QAction::triggered, &window, &EditorWindow::cut);
    QObject::connect(
        addItem(menu, "mnuEditCopy", QObject::tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)),
        &QAction::triggered, &window, &EditorWindow::copy);
    QObject::connect(
        addItem(menu, "mnuEditPaste", QObject::tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
        &QAction::triggered, &window, &EditorWindow::paste);
    addSeparator(menu, "mnuESep1");
    QAction *undo =
        addItem(menu, "mnuEditUndo", QObject::tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(undo, &QAction::triggered, text, [text] {
        if (text->canUndo())
            text->undo();
    });
    addSeparator(menu, "mnuESep2");
    QObject::connect(
        addItem(menu, "mnuSearchFind", QObject::tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F)),
        &QAction::triggered, &window, [] { showFindDialog(); });
    QObject::connect(
        addItem(menu, "mnuSearchFindNext", QObject::tr("Find &Next"), QKeySequence(Qt::Key_F3)),
        &QAction::triggered, &window, [] { findNext(); });
    QObject::connect(addItem(menu, "mnuSearchReplace", QObject::tr("&Replace..."),
                             QKeySequence(Qt::CTRL | Qt::Key_R)),
                     &QAction::triggered, &window, [] { showReplaceDialog(); });
    addSeparator(menu, "mnuESep3");
    QObject::connect(addItem(menu, "mnuEditSelectAll", QObject::tr("Select &All"),
                             QKeySequence(Qt::CTRL | Qt::Key_A)),
                     &QAction::triggered, text, [text] { text->selectAll(); });
    // The snippets hold Ctrl+G, Ctrl+L, Ctrl+T, Ctrl+E, Ctrl+P and Ctrl+B; Ctrl+J is free.
    QObject::connect(addItem(menu, "mnuEditGoTo", QObject::tr("&Go To Line..."),
                             QKeySequence(Qt::CTRL | Qt::Key_J)),
                     &QAction::triggered, &window, &EditorWindow::askGoToLine);
    QObject::connect(menu, &QMenu::aboutToShow, undo,
                     [undo, text] { undo->setEnabled(text->canUndo()); });
    return menu;
}

QMenu *createDocumentToolsMenu(EditorWindow &window)
{
    auto *menu = new QMenu(QObject::tr("&Tools"), &window);
    menu->setObjectName(QStringLiteral("mnuTools"));
    QObject::connect(
        addItem(menu, "mnuToolsCompile", QObject::tr("&Compile..."), QKeySequence(Qt::Key_F5)),
        &QAction::triggered, &window, [] { startToolAction(ToolAction::Compile); });
    QObject::connect(addItem(menu, "mnuToolsRunApp", QObject::tr("&Run Application..."),
                             QKeySequence(Qt::Key_F6)),
                     &QAction::triggered, &window,
                     [] { startToolAction(ToolAction::RunApplication); });
    QObject::connect(addItem(menu, "mnuToolsViewApplet", QObject::tr("&View Applet..."),
                             QKeySequence(Qt::Key_F7)),
                     &QAction::triggered, &window, [] { startToolAction(ToolAction::ViewApplet); });
    addSeparator(menu, "mnuToolsSep1");
    QObject::connect(addItem(menu, "mnuToolsStartCW", QObject::tr("&Start Command Window..."),
                             QKeySequence(Qt::Key_F8)),
                     &QAction::triggered, &window,
                     [&window] { startCommandWindowFromEditor(window); });
    addOptions(menu, "mnuToolsSep2");
    return menu;
}

} // namespace

QList<QMenu *> createFrameMenus(MainFrame &frame, QList<QAction *> &recentFile)
{
    auto *fileMenu = new QMenu(QObject::tr("&File"), &frame);
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    addNewAndOpen(fileMenu);
    addExit(fileMenu, "mnuSeparator", frame);
    recentFile = createRecentFileItems(fileMenu);

    auto *toolsMenu = new QMenu(QObject::tr("&Tools"), &frame);
    toolsMenu->setObjectName(QStringLiteral("mnuTools"));
    QObject::connect(addItem(toolsMenu, "mnuToolsStartCW", QObject::tr("&Start Command Window..."),
                             QKeySequence(Qt::Key_F8)),
                     &QAction::triggered, &frame, [] { startCommandWindowFromFrame(); });
    addOptions(toolsMenu, "mnuToolsSep");

    return {fileMenu, toolsMenu, createHelpMenu(&frame)};
}

void equipDocumentWindow(EditorWindow &window, MainFrame &frame)
{
    DocumentMenus menus;
    menus.file = createDocumentFileMenu(window, frame, menus.recentFile);
    menus.java = new QMenu(QObject::tr("&Java"), &window);
    menus.java->setObjectName(QStringLiteral("mnuJava"));
    fillJavaMenu(*menus.java, window);
    menus.servlet = new QMenu(QObject::tr("&Servlet"), &window);
    menus.servlet->setObjectName(QStringLiteral("mnuServlet"));
    fillServletMenu(*menus.servlet, window);
    menus.bar = {menus.file,
                 createEditMenu(window),
                 menus.java,
                 menus.servlet,
                 createDocumentToolsMenu(window),
                 createWindowMenu(&window, frame.mdiArea()),
                 createHelpMenu(&window)};
    window.setMenus(menus);
    // The Servlet menu follows the setting.
    window.setServletMenuVisible(Settings::Servlets.load());

    // Any edit starts a new search cycle.
    QObject::connect(window.textBox(), &EditorView::contentsChanged, &window,
                     [] { resetSearchPhase(); });
}

void connectFrame(MainFrame &frame)
{
    QObject::connect(&DocumentEvents::instance(), &DocumentEvents::lastDocumentClosed, &frame,
                     [] { closeSearchDialogs(); });
}

void runToolbarButton(MainFrame &frame, int index)
{
    // A button whose action needs an editor window does nothing without one.
    EditorWindow *doc = frame.activeDocument();
    if (index >= firstDocumentButton && index <= lastDocumentButton && !doc)
        return;
    switch (index) {
    case 1:
        newDocument();
        break;
    case 2:
        openDocument();
        break;
    case 3:
        saveActiveDocument();
        break;
    case 4:
        saveActiveDocumentAs();
        break;
    case 5:
        if (QMdiSubWindow *sub = frame.mdiArea()->currentSubWindow())
            sub->close();
        break;
    case 7:
        showFindDialog();
        break;
    case 9:
        doc->cut();
        break;
    case 10:
        doc->copy();
        break;
    case 11:
        doc->paste();
        break;
    case 13:
        startToolAction(ToolAction::Compile);
        break;
    case 14:
        startToolAction(ToolAction::RunApplication);
        break;
    case 15:
        startToolAction(ToolAction::ViewApplet);
        break;
    case 17:
        showOnlineDocumentation(Documentation::Java);
        break;
    default:
        break;
    }
}

} // namespace Commands
