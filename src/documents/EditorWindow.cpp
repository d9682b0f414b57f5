/*
 * Builds an editor window around a Document it owns and shows it through a TextBox over that
 * document, with a status bar holding line/column, Modified, CAPS and NUM panels. Document signals
 * set the title and the Modified panel, and text box signals feed the recovery schedule, the caret
 * position and the lock-key panels. Each close goes through closeEvent: unless a close was already
 * agreed, queryClose offers to save, and an accepted close hands the window to unloadEditorWindow.
 * When the document turns unmodified, pending recovery work is cancelled.
 */
#include "EditorWindow.h"

#include "Document.h"
#include "DocumentWindows.h"
#include "FileCommands.h"
#include "GoToLine.h"
#include "RecoverySchedule.h"
#include "TextBox.h"
#include "ui/FileDrops.h"
#include "ui/KeyboardLocks.h"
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

EditorWindow::EditorWindow(QWidget *parent)
    : QWidget(parent)
    , m_document(std::make_unique<Document>())
{
    setObjectName(QStringLiteral("frmNotePad"));
    setWindowIcon(QIcon(QStringLiteral(":/images/zephlyn.svg")));
    // An accepted close deletes the window, and with it the owned Document.
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new TextBox(m_document.get(), this);
    m_text->setObjectName(QStringLiteral("Text1"));
    createStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_text);
    layout->addWidget(m_statusBar);
    // Focusing the window, as activating it does, puts the focus in the text box.
    setFocusProxy(m_text);

    // The document marks itself changed; its text goes to disk while typing goes on.
    m_recovery = new RecoverySchedule(*m_document, m_statusBar, this);
    connect(m_text, &EditorView::contentsChanged, m_recovery, &RecoverySchedule::changed);
    connect(m_document.get(), &Document::modifiedChanged, this, &EditorWindow::showModified);
    connect(m_document.get(), &Document::captionChanged, this, &EditorWindow::showCaption);
    connect(m_text, &EditorView::cursorPositionChanged, this, &EditorWindow::showCaretLine);
    connect(m_text, &TextBox::keyOrClick, this, [this] {
        // The lock keys change their state after the key event: read it once that is done.
        QTimer::singleShot(0, this, [this] {
            // When the lock state cannot be read, the panels keep their last state.
            if (const auto locks = currentKeyboardLocks()) {
                m_capsPanel->setEnabled(locks->capsLock);
                m_numPanel->setEnabled(locks->numLock);
            }
        });
    });

    const auto dropped = [](const QStringList &files) { openDroppedFiles(files); };
    acceptFileDrops(this, dropped);
    acceptFileDrops(m_text->viewport(), dropped);
    acceptFileDrops(m_statusBar, dropped);

    // Load step: a fresh window has nothing to undo.
    m_text->emptyUndoBuffer();
}

// The text box goes first: it follows the document until it is gone.
EditorWindow::~EditorWindow()
{
    // Members are destroyed before ~QWidget deletes the children, so without this the TextBox, a
    // child, would outlive m_document.
    delete m_text;
}

void EditorWindow::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_linePanel = new QLabel(QStringLiteral("Line 1, Col 1"), m_statusBar);
    m_linePanel->setObjectName(QStringLiteral("linePanel"));
    // Leaves room for a seven-digit line and a four-digit column, so the panel keeps its width as
    // the caret moves through a large file.
    m_linePanel->setMinimumWidth(
        m_linePanel->fontMetrics().horizontalAdvance(QStringLiteral("Line 0000000, Col 0000")) + 8);
    // Lets eventFilter turn a double-click on this panel into Go To Line.
    m_linePanel->installEventFilter(this);
    // Empty while the text is as last loaded or saved.
    m_modifiedPanel = new QLabel(m_statusBar);
    m_modifiedPanel->setObjectName(QStringLiteral("modifiedPanel"));
    m_modifiedPanel->setMinimumWidth(
        m_modifiedPanel->fontMetrics().horizontalAdvance(QStringLiteral("Modified")) + 8);
    m_capsPanel = new QLabel(QStringLiteral("CAPS"), m_statusBar);
    m_capsPanel->setObjectName(QStringLiteral("capsPanel"));
    m_numPanel = new QLabel(QStringLiteral("NUM"), m_statusBar);
    m_numPanel->setObjectName(QStringLiteral("numPanel"));
    m_statusBar->addWidget(m_linePanel, 1);
    m_statusBar->addPermanentWidget(m_modifiedPanel);
    m_statusBar->addPermanentWidget(m_capsPanel);
    m_statusBar->addPermanentWidget(m_numPanel);
    // When the locks cannot be read, both panels start from a default KeyboardLocks.
    const auto locks = currentKeyboardLocks().value_or(KeyboardLocks{});
    m_capsPanel->setEnabled(locks.capsLock);
    m_numPanel->setEnabled(locks.numLock);
}

DocumentSlot EditorWindow::slot() const
{
    return m_document->slot();
}

QString EditorWindow::caption() const
{
    return m_document->caption();
}

void EditorWindow::showCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow *sub = subWindow())
        sub->setWindowTitle(caption);
}

QMdiSubWindow *EditorWindow::subWindow() const
{
    // Null when the window is not held in an MDI subwindow.
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void EditorWindow::showModified(bool modified)
{
    m_modifiedPanel->setText(modified ? tr("Modified") : QString());
    if (!modified)
        m_recovery->cancel();
}

void EditorWindow::showCaretLine()
{
    // In the store's own positions: no conversion to the file's CR-LF offsets on each move.
    const int position = m_text->selectionStart();
    const int line = m_text->store().lineOfPosition(position) + 1;
    const int column = position - m_text->store().lineStart(line - 1) + 1;
    m_linePanel->setText(QStringLiteral("Line %1, Col %2").arg(line).arg(column));
}

bool EditorWindow::goToLine(int line)
{
    // A negative offset means the text has no such line, and the selection stays unchanged.
    const int target = m_text->lineStartOffset(line);
    if (target < 0)
        return false;
    m_text->setSelection(target, 0);
    showCaretLine();
    return true;
}

void EditorWindow::askGoToLine()
{
    const auto answer = Messages::inputBox(tr("Go to Line #:"), tr("Go To..."));
    const long long line = lineNumberFromAnswer(answer.value_or(QString()));
    // The number is kept as a long long so an oversized answer is rejected here before narrowing
    // to int. Zero, negative numbers and numbers past the last line do nothing.
    if (line <= 0 || line > m_text->lineCount())
        return;
    goToLine(int(line));
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_linePanel && event->type() == QEvent::MouseButtonDblClick) {
        askGoToLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EditorWindow::cut()
{
    // An empty selection leaves the clipboard as it was.
    if (m_text->selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_text->selectedText());
    m_text->replaceSelection(QString());
}

void EditorWindow::copy()
{
    if (m_text->selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_text->selectedText());
}

void EditorWindow::paste()
{
    // The clipboard text goes through EditorView::withLineFeeds before it replaces the selection.
    m_text->replaceSelection(EditorView::withLineFeeds(QApplication::clipboard()->text()));
}

bool EditorWindow::queryClose()
{
    if (!m_document->isModified())
        return true;
    // The window asked about is made active first, so the prompt shows over its own document.
    if (QMdiSubWindow *sub = subWindow(); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    const auto answer = Messages::ask(
        QStringLiteral("The text in [") + caption() + QStringLiteral("] has changed.\r\n") +
            QStringLiteral("Do you want to save the changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Messages::Icon::Exclamation);
    switch (answer) {
    case QMessageBox::Yes:
        // Only a document that really reached its file may close; a cancelled Save As or a
        // failed write keeps the window and its text.
        return saveDocument(*this) && !m_document->isModified();
    case QMessageBox::No:
        return true;
    default:
        // Cancel, or a box closed any other way, keeps the window open.
        return false;
    }
}

void EditorWindow::closeAgreed()
{
    // Set before closing so closeEvent does not ask a second time.
    m_closeAgreed = true;
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeAgreed && !queryClose()) {
        event->ignore();
        return;
    }
    // Any later close event for this window is accepted without asking again.
    m_closeAgreed = true;
    event->accept();
    // The slot is freed here, while the window and its document still exist.
    unloadEditorWindow(*this);
}
