#include "DocumentWindows.h"

#include "Document.h"
#include "DocumentEvents.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "RecentFiles.h"
#include "Recovery.h"
#include "ui/Workspace.h"

EditorWindow *createEditorWindow(DocumentSlot slot, const QString &caption)
{
    auto *window = new EditorWindow;
    window->document().setSlot(slot);
    window->setCaption(caption);
    DocumentTable::setWindow(slot, window);
    return window;
}

void showEditorWindow(EditorWindow *window)
{
    if (Workspace *workspace = Workspace::instance()) {
        workspace->addDocumentWindow(window);
        workspace->setDocumentButtonsEnabled(true);
    }
}

void newUntitledDocument()
{
    const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
    DocumentTable::state(slot).lineBreakFormat = FileCommands::newFileFormat();
    showEditorWindow(createEditorWindow(slot, QStringLiteral("Untitled:") + QString::number(slot)));
    refreshRecentFileMenus();
}

void unloadEditorWindow(EditorWindow &window)
{
    const DocumentSlot slot = window.slot();
    if (!slot)
        return;
    Recovery::remove(window.document());
    DocumentTable::state(slot).deleted = true;
    DocumentTable::setWindow(slot, nullptr);
    window.document().setSlot(0);
    if (DocumentTable::anyDocumentOpen())
        return;
    if (Workspace *workspace = Workspace::instance())
        workspace->setDocumentButtonsEnabled(false);
    Q_EMIT DocumentEvents::instance().lastDocumentClosed();
    refreshRecentFileMenus();
}

TextBox *activeTextBox()
{
    EditorWindow *window = activeEditorWindow();
    return window ? window->textBox() : nullptr;
}
