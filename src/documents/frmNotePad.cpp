/*
 * Builds one document window: a text box above a status bar with the caret line and the Caps and
 * Num lock state, plus its File, Edit, Java, Servlet, Tools, Window and Help menus. Most menu
 * items pass straight to free functions of other modules; the window itself handles the clipboard,
 * undo, go-to-line and closing. Its document state lives in DocumentTable under the slot number
 * read from m_tag, so dirty marking and the close question both go through slot(). Every close
 * ends in closeEvent, which asks about unsaved changes unless closeAgreed() was called first, and
 * an accepted close unloads the window.
 */
#include "frmNotePad.h"

#include "DocumentWindows.h"
#include "FileCommands.h"
#include "GoToLine.h"
#include "PrintCommand.h"
#include "TextBox.h"
#include "app/frmMDI.h"
#include "codegen/CodegenCommands.h"
#include "help/HelpCommands.h"
#include "search/SearchCommands.h"
#include "settings/OptionsCommand.h"
#include "settings/Settings.h"
#include "snippets/SnippetMenus.h"
#include "tools/ToolCommands.h"
#include "ui/FileDrops.h"
#include "ui/KeyboardLocks.h"
#include "ui/Menus.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using Menus::addItem;
using Menus::addSeparator;

frmNotePad::frmNotePad(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNotePad"));
    setWindowIcon(QIcon(QStringLiteral(":/images/zephlyn.svg")));
    // An accepted close deletes the widget.
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new TextBox(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    createStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_text);
    layout->addWidget(m_statusBar);
    // Focus given to the window goes to the text box.
    setFocusProxy(m_text);

    createMenus();

    connect(m_text, &EditorView::contentsChanged, this, &frmNotePad::onTextChanged);
    connect(m_text, &EditorView::cursorPositionChanged, this, &frmNotePad::showCaretLine);
    connect(m_text, &TextBox::keyOrClick, this, [this] {
        // The lock keys change their state after the key event: read it once that is done.
        QTimer::singleShot(0, this, [this] {
            // currentKeyboardLocks() can return nothing; the panels then keep their last state.
            if (const auto locks = currentKeyboardLocks()) {
                m_capsPanel->setEnabled(locks->capsLock);
                m_numPanel->setEnabled(locks->numLock);
            }
        });
    });

    // One handler for the window, the box's viewport and the status bar, so files dropped anywhere
    // on the window open the same way; a scroll area receives drops on its viewport.
    const auto dropped = [](const QStringList &files) { OpenDroppedFiles(files); };
    acceptFileDrops(this, dropped);
    acceptFileDrops(m_text->viewport(), dropped);
    acceptFileDrops(m_statusBar, dropped);

    // Load step: the Servlet menu follows the setting; a fresh window has nothing to undo.
    setServletMenuVisible(Settings::Servlets.load());
    m_text->emptyUndoBuffer();
}

frmNotePad::~frmNotePad() = default;

void frmNotePad::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_linePanel = new QLabel(QStringLiteral("Line 1"), m_statusBar);
    m_linePanel->setObjectName(QStringLiteral("linePanel"));
    m_linePanel->setMinimumWidth(
        m_linePanel->fontMetrics().horizontalAdvance(QStringLiteral("Line 0000000")) + 8);
    // The filter lets eventFilter turn a double-click on this panel into the go-to-line question.
    m_linePanel->installEventFilter(this);
    m_capsPanel = new QLabel(QStringLiteral("CAPS"), m_statusBar);
    m_capsPanel->setObjectName(QStringLiteral("capsPanel"));
    m_numPanel = new QLabel(QStringLiteral("NUM"), m_statusBar);
    m_numPanel->setObjectName(QStringLiteral("numPanel"));
    // Stretch factor 1 gives the line panel all spare width; the lock panels stay at the right
    // edge.
    m_statusBar->addWidget(m_linePanel, 1);
    m_statusBar->addPermanentWidget(m_capsPanel);
    m_statusBar->addPermanentWidget(m_numPanel);
    // When the lock state cannot be read, both panels start from a default-constructed
    // KeyboardLocks.
    const auto locks = currentKeyboardLocks().value_or(KeyboardLocks{});
    m_capsPanel->setEnabled(locks.capsLock);
    m_numPanel->setEnabled(locks.numLock);
}

void frmNotePad::createMenus()
{
    m_fileMenu = new QMenu(tr("&File"), this);
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(m_fileMenu, "mnuFileNew", tr("&New..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [] { NewDocument(); });
    connect(addItem(m_fileMenu, "mnuFileOpen", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [] { OpenDocument(); });
    connect(addItem(m_fileMenu, "mnuFileClose", tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4)),
            &QAction::triggered, this, [this] { subWindow() ? subWindow()->close() : close(); });
    connect(addItem(m_fileMenu, "mnuFileSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [] { SaveActiveDocument(); });
    connect(addItem(m_fileMenu, "mnuFileSaveAs", tr("Save &As...")), &QAction::triggered, this,
            [] { SaveActiveDocumentAs(); });
    connect(addItem(m_fileMenu, "mnuFilePrint", tr("&Print...")), &QAction::triggered, this,
            [this] { PrintDocument(*this); });
    addSeparator(m_fileMenu, "mnuFSep");
    connect(addItem(m_fileMenu, "mnuFileExit", tr("E&xit")), &QAction::triggered, this, [] {
        // Exit closes the main frame, and nothing happens when there is none.
        if (frmMDI *frame = frmMDI::instance())
            frame->close();
    });
    m_recentFile = frmMDI::createRecentFileItems(m_fileMenu);

    m_editMenu = new QMenu(tr("&Edit"), this);
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    connect(addItem(m_editMenu, "mnuEditCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &frmNotePad::cut);
    connect(addItem(m_editMenu, "mnuEditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &frmNotePad::copy);
    connect(addItem(m_editMenu, "mnuEditPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, this, &frmNotePad::paste);
    addSeparator(m_editMenu, "mnuESep1");
    m_undoAction =
        addItem(m_editMenu, "mnuEditUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_undoAction, &QAction::triggered, this, [this] {
        // canUndo is checked when the item fires, because updateEditMenu sets the item's enabled
        // state only when the Edit menu opens.
        if (m_text->canUndo())
            m_text->undo();
    });
    addSeparator(m_editMenu, "mnuESep2");
    connect(
        addItem(m_editMenu, "mnuSearchFind", tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F)),
        &QAction::triggered, this, [] { ShowFindDialog(); });
    connect(addItem(m_editMenu, "mnuSearchFindNext", tr("Find &Next"), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, [] { FindNextCommand(); });
    connect(addItem(m_editMenu, "mnuSearchReplace", tr("&Replace..."),
                    QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, [] { ShowReplaceDialog(); });
    addSeparator(m_editMenu, "mnuESep3");
    connect(addItem(m_editMenu, "mnuEditSelectAll", tr("Select &All"),
                    QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, [this] { m_text->selectAll(); });
    connect(m_editMenu, &QMenu::aboutToShow, this, &frmNotePad::updateEditMenu);

    m_javaMenu = new QMenu(tr("&Java"), this);
    m_javaMenu->setObjectName(QStringLiteral("mnuJava"));
    FillJavaMenu(*m_javaMenu, *this);
    m_servletMenu = new QMenu(tr("&Servlet"), this);
    m_servletMenu->setObjectName(QStringLiteral("mnuServlet"));
    FillServletMenu(*m_servletMenu, *this);

    auto *toolsMenu = new QMenu(tr("&Tools"), this);
    toolsMenu->setObjectName(QStringLiteral("mnuTools"));
    connect(addItem(toolsMenu, "mnuToolsCompile", tr("&Compile..."), QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, [] { ShowCompileWindow(0); });
    connect(
        addItem(toolsMenu, "mnuToolsRunApp", tr("&Run Application..."), QKeySequence(Qt::Key_F6)),
        &QAction::triggered, this, [] { ShowCompileWindow(1); });
    connect(
        addItem(toolsMenu, "mnuToolsViewApplet", tr("&View Applet..."), QKeySequence(Qt::Key_F7)),
        &QAction::triggered, this, [] { ShowCompileWindow(2); });
    addSeparator(toolsMenu, "mnuToolsSep1");
    connect(addItem(toolsMenu, "mnuToolsStartCW", tr("&Start Command Window..."),
                    QKeySequence(Qt::Key_F8)),
            &QAction::triggered, this, [this] { StartCommandWindowFromEditor(*this); });
    addSeparator(toolsMenu, "mnuToolsSep2");
    connect(addItem(toolsMenu, "mnuToolsOptions", tr("&Options...")), &QAction::triggered, this,
            [] { ShowOptionsDialog(); });

    m_windowMenu = new QMenu(tr("&Window"), this);
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    frmMDI::fillWindowMenu(m_windowMenu);

    auto *helpMenu = frmMDI::createHelpMenu(this);

    // All seven menus in creation order; the Tools and Help menus are held only in this list.
    m_menus = {m_fileMenu, m_editMenu,   m_javaMenu, m_servletMenu,
               toolsMenu,  m_windowMenu, helpMenu};
}

DocumentSlot frmNotePad::slot() const
{
    bool ok = false;
    const int n = m_tag.toInt(&ok);
    // Any tag that is not a number from 1 to slotCount() gives 0, meaning no slot. Example: "3"
    // with five slots gives 3, while "0", "abc" or "9" give 0.
    return ok && n >= 1 && n <= DocumentTable::slotCount() ? n : 0;
}

QString frmNotePad::Caption() const
{
    return windowTitle();
}

void frmNotePad::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The title is set on the sub-window too, so the MDI frame shows the same caption.
    if (QMdiSubWindow *sub = subWindow())
        sub->setWindowTitle(caption);
}

bool frmNotePad::isDirty() const
{
    const DocumentSlot s = slot();
    // A window with no slot is never dirty, so it closes without asking.
    return s && DocumentTable::state(s).Dirty;
}

void frmNotePad::setServletMenuVisible(bool visible)
{
    m_servletMenu->menuAction()->setVisible(visible);
}

QMdiSubWindow *frmNotePad::subWindow() const
{
    // Null when the window is not inside a QMdiSubWindow.
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void frmNotePad::onTextChanged()
{
    // Every edit marks the document dirty; windows without a slot are skipped.
    if (const DocumentSlot s = slot())
        DocumentTable::state(s).Dirty = true;
    ResetSearchPhase();
}

void frmNotePad::showCaretLine()
{
    m_linePanel->setText(QStringLiteral("Line %1").arg(m_text->caretLine()));
}

bool frmNotePad::goToLine(int line)
{
    const int target = m_text->lineStartOffset(line);
    // A negative offset means no such line; the caret stays where it is.
    if (target < 0)
        return false;
    // A zero-length selection at the line start places the caret there.
    m_text->setSelection(target, 0);
    showCaretLine();
    return true;
}

void frmNotePad::askGoToLine()
{
    const auto answer = Messages::inputBox(tr("Go to Line #:"), tr("Go To..."));
    // A cancelled box is parsed as an empty answer. Any result of 0 or less, or above lineCount(),
    // is dropped silently. Example: 500 in a 400-line text does nothing.
    const long long line = lineNumberFromAnswer(answer.value_or(QString()));
    if (line <= 0 || line > m_text->lineCount())
        return;
    goToLine(int(line));
}

bool frmNotePad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_linePanel && event->type() == QEvent::MouseButtonDblClick) {
        askGoToLine();
        // The double-click is consumed, so the label gets no further handling of it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmNotePad::updateEditMenu()
{
    m_undoAction->setEnabled(m_text->canUndo());
}

void frmNotePad::cut()
{
    // With no selection, Cut and Copy leave the clipboard unchanged.
    if (m_text->selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_text->selectedText());
    m_text->replaceSelection(QString());
}

void frmNotePad::copy()
{
    if (m_text->selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_text->selectedText());
}

void frmNotePad::paste()
{
    // Clipboard line breaks are converted to the box's own LF-only form before insertion.
    m_text->replaceSelection(EditorView::withLineFeeds(QApplication::clipboard()->text()));
}

bool frmNotePad::queryClose()
{
    if (!isDirty())
        return true;
    if (QMdiSubWindow *sub = subWindow(); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    const auto answer = Messages::ask(
        QStringLiteral("The text in [") + Caption() + QStringLiteral("] has changed.\r\n") +
            QStringLiteral("Do you want to save the changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Messages::Icon::Exclamation);
    switch (answer) {
    case QMessageBox::Yes:
        // Only a document that really reached its file may close; a cancelled Save As or a
        // failed write keeps the window and its text.
        return SaveActiveDocument() && !isDirty();
    case QMessageBox::No:
        return true;
    // Covers Cancel and a dialog closed without an answer.
    default:
        return false;
    }
}

void frmNotePad::closeAgreed()
{
    // Lets closeEvent skip the save question.
    m_closeAgreed = true;
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
}

void frmNotePad::closeEvent(QCloseEvent *event)
{
    if (!m_closeAgreed && !queryClose()) {
        event->ignore();
        return;
    }
    // Set after a confirmed close too, so any later close event for this window does not ask
    // again.
    m_closeAgreed = true;
    event->accept();
    // Runs for every accepted close, whether the user was asked or not.
    UnloadDocumentWindow(*this);
}
