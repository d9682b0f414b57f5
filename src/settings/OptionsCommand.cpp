/*
 * Shows the options dialog modally over the main window.
 */
#include "OptionsCommand.h"

#include "app/frmMDI.h"
#include "frmOptions.h"
#include "ui/Messages.h"

void ShowOptionsDialog()
{
    frmOptions dialog(frmMDI::instance());
    Messages::execModal(dialog);
}
