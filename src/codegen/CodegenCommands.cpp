#include "CodegenCommands.h"

#include "AddMethodDialog.h"
#include "NewFileWizard.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void ShowNewFileWizard()
{
    NewFileWizard wizard(DialogParent());
    Messages::execModal(wizard);
}

void ShowAddMethodDialog()
{
    AddMethodDialog dialog(DialogParent());
    Messages::execModal(dialog);
}
