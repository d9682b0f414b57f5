#include "CodegenCommands.h"

#include "frmAddMethod.h"
#include "frmNewFile.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void ShowNewFileWizard()
{
    frmNewFile wizard(DialogParent());
    Messages::execModal(wizard);
}

void ShowAddMethodDialog()
{
    frmAddMethod dialog(DialogParent());
    Messages::execModal(dialog);
}
