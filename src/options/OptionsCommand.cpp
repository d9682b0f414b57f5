#include "OptionsCommand.h"

#include "OptionsDialog.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void ShowOptionsDialog()
{
    OptionsDialog dialog(DialogParent());
    Messages::execModal(dialog);
}
