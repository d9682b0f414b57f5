#include "CodegenCommands.h"

#include "app/frmMDI.h"
#include "frmAddMethod.h"
#include "frmNewFile.h"
#include "ui/Messages.h"

void ShowNewFileWizard()
{
    frmNewFile wizard(frmMDI::instance());
    Messages::execModal(wizard);
}

void ShowAddMethodDialog()
{
    frmAddMethod dialog(frmMDI::instance());
    Messages::execModal(dialog);
}
