#include "DocumentWindows.h"

#include "FileCommands.h"
#include "app/RecentFiles.h"
#include "app/frmMDI.h"
#include "codegen/CodegenCommands.h"
#include "frmNotePad.h"
#include "search/SearchCommands.h"

frmNotePad *CreateDocumentWindow(DocumentSlot slot, const QString &caption)
{
    auto *window = new frmNotePad;
    window->setTag(QString::number(slot));
    window->setCaption(caption);
    DocumentTable::setWindow(slot, window);
    return window;
}

void ShowDocumentWindow(frmNotePad *window)
{
    if (frmMDI *frame = frmMDI::instance()) {
        frame->addDocumentWindow(window);
        frame->setDocumentButtonsEnabled(true);
    }
}

void NewDocument()
{
    const DocumentSlot slot = DocumentTable::AllocateDocumentSlot();
    DocumentTable::state(slot).LineBreakFormat = FileCommands::newFileFormat();
    ShowDocumentWindow(
        CreateDocumentWindow(slot, QStringLiteral("Untitled:") + QString::number(slot)));
    RefreshRecentFileMenus();
    ShowNewFileWizard();
}

void UnloadDocumentWindow(frmNotePad &window)
{
    const DocumentSlot slot = window.slot();
    if (!slot)
        return;
    DocumentTable::state(slot).Deleted = true;
    DocumentTable::setWindow(slot, nullptr);
    window.setTag(QString());
    if (DocumentTable::AnyDocumentOpen())
        return;
    if (frmMDI *frame = frmMDI::instance())
        frame->setDocumentButtonsEnabled(false);
    CloseSearchDialogs();
    RefreshRecentFileMenus();
}
