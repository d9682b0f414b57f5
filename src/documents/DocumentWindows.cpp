/*
 * Creates, shows and unloads editor windows, and keeps the document table, the workspace's
 * document commands and DocumentEvents in step. createEditorWindow ties a new window to its slot,
 * and showEditorWindow adds it to the workspace and announces it. unloadEditorWindow frees the
 * slot and announces when the last document has closed.
 */
#include "DocumentWindows.h"

#include "Document.h"
#include "DocumentEvents.h"
#include "EditorWindow.h"
#include "ExternalChanges.h"
#include "FileCommands.h"
#include "RecentFiles.h"
#include "Recovery.h"
#include "ui/Workspace.h"

#include <QMdiSubWindow>
#include <QTimer>

EditorWindow *createEditorWindow(DocumentSlot slot, const QString &filePath)
{
    auto *window = new EditorWindow;
    Document &document = window->document();
    // The slot is set before the path, so an empty path gives the caption "Untitled:" followed by
    // the slot.
    document.setSlot(slot);
    document.setFilePath(filePath);
    document.setLineBreakFormat(FileCommands::newFileFormat());
    DocumentTable::setWindow(slot, window);
    return window;
}

void showEditorWindow(EditorWindow *window)
{
    if (Workspace *workspace = Workspace::instance()) {
        workspace->addDocumentWindow(window);
        workspace->setDocumentCommandsEnabled(true);
    }
    Q_EMIT DocumentEvents::instance().windowShown(window);
    QMdiSubWindow *sub = window->subWindow();
    if (!sub)
        return;
    // Runs on every change of window state, but acts only when the window goes from inactive to
    // active.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                     [window](Qt::WindowStates before, Qt::WindowStates now) {
                         if (!(now & Qt::WindowActive) || (before & Qt::WindowActive))
                             return;
                         // Once the activation is over: a question asked in the middle of it
                         // would leave the frame half switched.
                         QTimer::singleShot(
                             0, window, [window] { ExternalChanges::askAboutChanges(*window); });
                     });
}

void newUntitledDocument()
{
    const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
    showEditorWindow(createEditorWindow(slot, QString()));
}

void unloadEditorWindow(EditorWindow &window)
{
    // Slot 0 means the window was already unloaded, so a second call does nothing.
    const DocumentSlot slot = window.slot();
    if (!slot)
        return;
    Recovery::remove(window.document());
    DocumentTable::state(slot).deleted = true;
    DocumentTable::setWindow(slot, nullptr);
    // setSlot(0) emits no caption change, so the window keeps its title while it closes.
    window.document().setSlot(0);
    ExternalChanges::watchOpenFiles();
    if (DocumentTable::anyDocumentOpen())
        return;
    if (Workspace *workspace = Workspace::instance())
        workspace->setDocumentCommandsEnabled(false);
    Q_EMIT DocumentEvents::instance().lastDocumentClosed();
}

TextBox *activeTextBox()
{
    EditorWindow *window = activeEditorWindow();
    return window ? window->textBox() : nullptr;
}
