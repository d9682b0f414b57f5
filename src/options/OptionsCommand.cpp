#include "OptionsCommand.h"

#include "frmOptions.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void ShowOptionsDialog()
{
    frmOptions dialog(DialogParent());
    Messages::execModal(dialog);
}
