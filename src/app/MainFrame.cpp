/*
 * The program's main window: a QMdiArea holding the editor windows, the shared command actions and
 * toolbar, and two sets of menus. The menu bar shows one set or the other, depending on whether an
 * editor window is active. Only one frame exists, registered in s_instance and as the Workspace
 * instance. The constructor builds the actions, then the toolbar and menus from them. load() then
 * restores placement and the default folder from Settings in twips. closeEvent asks each document,
 * stores the session and placement, and quits. Activating or destroying a subwindow drives the
 * menu swap and the unsaved mark in the title.
 */
#include "MainFrame.h"

#include "Commands.h"
#include "Placement.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/LastSession.h"
#include "documents/RecentFiles.h"
#include "settings/Settings.h"
#include "ui/FileDrops.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

MainFrame *s_instance = nullptr;

QSize screenTwips(const QWidget *w)
{
    // Falls back to the primary screen before the widget is placed on one. Each axis is converted
    // with its own logical DPI.
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QSize px = screen->geometry().size();
    return {Twips::fromPixels(px.width(), screen->logicalDotsPerInchX()),
            Twips::fromPixels(px.height(), screen->logicalDotsPerInchY())};
}

} // namespace

MainFrame::MainFrame(QWidget *parent)
    : QMainWindow(parent)
    , m_openSave(tr("Open"), QStringLiteral("Java Source Files (*.java)"))
    , m_locateProgram(tr("Locate Command Prompt program"), tr("Programs (*)"))
{
    // instance() relies on there being a single frame.
    Q_ASSERT(!s_instance);
    s_instance = this;
    Workspace::setInstance(this);
    setObjectName(QStringLiteral("frmMDI"));
    // "[*]": the unsaved mark of the active document, as desktop editors show it.
    setWindowTitle(QStringLiteral("Zephlyn[*]"));
    setWindowIcon(QIcon(QStringLiteral(":/images/zephlyn.svg")));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    // currentSubWindow is null when no window is active, so the frame's menus come back.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        showMenusOf(activeDocument());
        showModifiedMark();
    });

    // The actions must exist before the toolbar and menus, which look them up by name. No window
    // is open yet, so the frame's menus go up first.
    m_commands = new CommandActions(*this);
    createToolbar();
    m_frameMenus = m_commands->createMenus(CommandLayout::frameMenus(), this);
    m_documentMenus = Commands::createDocumentMenus(*m_commands, this, *m_mdiArea);
    showMenusOf(nullptr);
    Commands::connectFrame(*this);

    const auto dropped = [](const QStringList &files) { openDroppedFiles(files); };
    acceptFileDrops(m_mdiArea->viewport(), dropped);
    // Drops on the empty area and on the toolbar open the files the same way.
    acceptFileDrops(m_toolbar, dropped);
}

MainFrame::~MainFrame()
{
    // The globals are cleared only if they still point at this frame.
    if (s_instance == this)
        s_instance = nullptr;
    if (Workspace::instance() == this)
        Workspace::setInstance(nullptr);
    // The editor windows go while the frame's base is torn down; what they report on the way
    // (a new active window) must not reach the frame's menus any more.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

MainFrame *MainFrame::instance()
{
    return s_instance;
}

EditorWindow *MainFrame::activeDocument() const
{
    QMdiSubWindow *sub = m_mdiArea->currentSubWindow();
    // qobject_cast gives null when a subwindow holds something other than an EditorWindow.
    return sub ? qobject_cast<EditorWindow *>(sub->widget()) : nullptr;
}

void MainFrame::addDocumentWindow(EditorWindow *window)
{
    Commands::connectDocumentWindow(*window);
    // The Servlet menu follows the setting as it is when a window opens.
    setServletMenuVisible(Settings::Servlets.load());
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(window);
    // Closing the subwindow destroys it and the editor window inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(window->windowIcon());
    sub->setWindowTitle(window->caption());
    connect(window, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    connect(&window->document(), &Document::modifiedChanged, this, &MainFrame::showModifiedMark);
    // The destructor clears s_instance before the base class destroys the subwindows, so this
    // check skips the menu swap during teardown. After the last window closes, activeDocument() is
    // null and the frame's menus return.
    connect(sub, &QObject::destroyed, this, [this] {
        if (s_instance == this) // not while the frame itself is being destroyed
            showMenusOf(activeDocument());
    });
    // The window is shown maximized, then made active and given focus, so typing goes to it at
    // once.
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
    window->setFocus();
}

void MainFrame::createToolbar()
{
    m_toolbar = addToolBar(tr("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    // With the toggle action hidden and no context menu, the user cannot hide the toolbar.
    m_toolbar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    m_commands->fillToolbar(*m_toolbar);
}

QAction *MainFrame::commandAction(const char *name) const
{
    return m_commands->action(name);
}

QList<QAction *> MainFrame::recentFileItems() const
{
    return m_commands->recentFileItems();
}

void MainFrame::setDocumentCommandsEnabled(bool enabled)
{
    m_commands->setDocumentOpen(enabled);
}

QMenu *MainFrame::documentMenu(const char *name) const
{
    // A linear search by object name; null when no menu has that name.
    for (QMenu *menu : m_documentMenus) {
        if (menu->objectName() == QLatin1String(name))
            return menu;
    }
    return nullptr;
}

void MainFrame::setServletMenuVisible(bool visible)
{
    // Hiding the menuAction removes the menu from the menu bar.
    if (QMenu *servlet = documentMenu("mnuServlet"))
        servlet->menuAction()->setVisible(visible);
}

void MainFrame::showMenusOf(EditorWindow *window)
{
    const QList<QMenu *> menus = window ? m_documentMenus : m_frameMenus;
    QMenuBar *bar = menuBar();
    const QList<QAction *> current = bar->actions();
    // The bar is rebuilt only when its menu actions differ from the wanted set. Switching between
    // two editor windows leaves it alone. clear() only removes the actions; the menus stay
    // parented to the frame.
    bool same = current.size() == menus.size();
    for (qsizetype i = 0; same && i < menus.size(); ++i)
        same = current[i] == menus[i]->menuAction();
    if (same)
        return;
    bar->clear();
    for (QMenu *menu : menus)
        bar->addMenu(menu);
}

void MainFrame::showModifiedMark()
{
    const EditorWindow *window = activeDocument();
    // The "[*]" in the title is shown only while this is true.
    setWindowModified(window && window->document().isModified());
}

void MainFrame::load()
{
    const QSize screen = screenTwips(this);
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();

    // Sizes are in twips. An unset setting defaults to 60% of the screen; for a screen 28800 twips
    // wide, that is 17280, and the default left edge is 1440.
    const int width =
        Placement::restoredExtent(Settings::WindowWidth.load(0.6 * screen.width()), screen.width());
    const int height = Placement::restoredExtent(Settings::WindowHeight.load(0.6 * screen.height()),
                                                 screen.height());
    const int left =
        Placement::restoredEdge(Settings::WindowLeft.load(0.05 * screen.width()), screen.width());
    const int top =
        Placement::restoredEdge(Settings::WindowTop.load(0.05 * screen.height()), screen.height());
    resize(Twips::toPixels(width, dpiX), Twips::toPixels(height, dpiY));
    move(Twips::toPixels(left, dpiX), Twips::toPixels(top, dpiY));
    // Maximizing after setting the geometry keeps the stored size as the normal geometry.
    if (Settings::WindowState.load())
        setWindowState(windowState() | Qt::WindowMaximized);

    QString folder = Settings::DefaultDirectory.load();
    const QFileInfo defaultFolder(folder);
    // The home folder is also used when the folder exists but cannot be entered, or when the
    // setting is empty.
    if (!defaultFolder.isDir() || !defaultFolder.isExecutable()) {
        // A default folder that is gone: the home folder stands in for it.
        folder = QDir::homePath();
    }
    m_openSave.setInitialFolder(folder);

    refreshRecentFileMenus();
}

void MainFrame::showNotice(const QString &text)
{
    constexpr int noticeTime = 15000;
    QStatusBar *bar = nullptr;
    if (EditorWindow *window = activeDocument()) {
        bar = window->statusBar();
    } else {
        // The frame's status bar is made on first use. It hides itself when its message clears,
        // for example after the 15-second timeout.
        if (!m_noticeBar) {
            m_noticeBar = statusBar();
            m_noticeBar->setObjectName(QStringLiteral("frameStatusBar"));
            m_noticeBar->setSizeGripEnabled(false);
            connect(m_noticeBar, &QStatusBar::messageChanged, m_noticeBar,
                    [bar = m_noticeBar](const QString &message) {
                        bar->setVisible(!message.isEmpty());
                    });
        }
        bar = m_noticeBar;
        bar->show();
    }
    bar->showMessage(text, noticeTime);
    // Paints at once instead of waiting for the event loop.
    if (bar->isVisible())
        bar->repaint();
}

void MainFrame::flashCaption(bool inverted)
{
    // Alerts on every inverted call. Restyling happens only on a change: the calls true, true,
    // false give two alerts, one restyle and one clear.
    if (inverted)
        QApplication::alert(this);
    if (inverted == m_flashInverted)
        return;
    m_flashInverted = inverted;
    // The caption bar belongs to the window manager; the toolbar carries the visible flash.
    // A style sheet, since the style paints the toolbar's panel over a filled background.
    m_toolbar->setStyleSheet(
        inverted ? QStringLiteral("QToolBar { background: palette(highlight); }") : QString());
}

bool MainFrame::askEveryDocumentToClose()
{
    // Stops at the first refusal. Windows asked before it stay open.
    for (EditorWindow *window : DocumentTable::openWindows()) {
        if (!window->queryClose())
            return false;
    }
    return true;
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (!askEveryDocumentToClose()) {
        event->ignore();
        return;
    }
    QStringList session;
    // The session keeps the subwindows in the area's order and leaves untitled documents out.
    for (const QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        const auto *window = qobject_cast<const EditorWindow *>(sub->widget());
        if (window && !window->document().isUntitled())
            session.append(window->document().filePath());
    }
    LastSession::store(session);
    // The windows are closed only after the session list has been taken from them.
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    storePlacement();
    Settings::LastHandle.store(QStringLiteral("0"));
    Settings::FlashWindow.store(false);
    event->accept();
    QApplication::quit(); // windows still loaded (a hidden dialog) end with the frame
}

void MainFrame::storePlacement()
{
    const Qt::WindowStates state = windowState();
    const bool normal =
        !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // When maximized, minimized or full screen, only the state is stored, so the last normal size
    // and position stay as they were.
    Settings::WindowState.store(!normal);
    if (!normal)
        return;
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    Settings::WindowHeight.store(Twips::fromPixels(height(), dpiY));
    Settings::WindowWidth.store(Twips::fromPixels(width(), dpiX));
    Settings::WindowLeft.store(Twips::fromPixels(x(), dpiX));
    Settings::WindowTop.store(Twips::fromPixels(y(), dpiY));
}
