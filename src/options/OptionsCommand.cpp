/*
 * Runs the Options dialog modally over the dialog parent window.
 */
#include "OptionsCommand.h"

#include "OptionsDialog.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

void showOptionsDialog()
{
    OptionsDialog dialog(dialogParentWindow());
    Messages::execModal(dialog);
}
