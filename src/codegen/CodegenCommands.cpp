/*
 * Each command opens its dialog modally over the window that dialogParentWindow gives.
 */
#include "CodegenCommands.h"

#include "AddMethodDialog.h"
#include "NewFileWizard.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void showNewFileWizard()
{
    NewFileWizard wizard(dialogParentWindow());
    Messages::execModal(wizard);
}

void showAddMethodDialog()
{
    AddMethodDialog dialog(dialogParentWindow());
    Messages::execModal(dialog);
}
