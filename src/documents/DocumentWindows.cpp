#include "DocumentWindows.h"

#include "Document.h"
#include "DocumentEvents.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "RecentFiles.h"
#include "Recovery.h"
#include "ui/Workspace.h"

EditorWindow *CreateDocumentWindow(DocumentSlot slot, const QString &caption)
{
    auto *window = new EditorWindow;
    window->document().setSlot(slot);
    window->setCaption(caption);
    DocumentTable::setWindow(slot, window);
    return window;
}

void ShowDocumentWindow(EditorWindow *window)
{
    if (Workspace *workspace = Workspace::instance()) {
        workspace->addDocumentWindow(window);
        workspace->setDocumentButtonsEnabled(true);
    }
}

void NewUntitledDocument()
{
    const DocumentSlot slot = DocumentTable::AllocateDocumentSlot();
    DocumentTable::state(slot).LineBreakFormat = FileCommands::newFileFormat();
    ShowDocumentWindow(
        CreateDocumentWindow(slot, QStringLiteral("Untitled:") + QString::number(slot)));
    RefreshRecentFileMenus();
}

void UnloadDocumentWindow(EditorWindow &window)
{
    const DocumentSlot slot = window.slot();
    if (!slot)
        return;
    Recovery::remove(window.document());
    DocumentTable::state(slot).Deleted = true;
    DocumentTable::setWindow(slot, nullptr);
    window.document().setSlot(0);
    if (DocumentTable::AnyDocumentOpen())
        return;
    if (Workspace *workspace = Workspace::instance())
        workspace->setDocumentButtonsEnabled(false);
    Q_EMIT DocumentEvents::instance().lastDocumentClosed();
    RefreshRecentFileMenus();
}

TextBox *ActiveText()
{
    EditorWindow *window = ActiveDocument();
    return window ? window->Text1() : nullptr;
}
