/*
 * Help menu actions: opening the chosen API documentation in the desktop's browser, offering its
 * address on the clipboard when that fails, and showing the About box modally.
 */
#include "HelpCommands.h"

#include "AboutBox.h"
#include "ApiDocumentation.h"
#include "DocumentationSite.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

void showOnlineDocumentation(Documentation which)
{
    const QString address = ApiDocumentation::address(which);
    // openUrl returns false when no handler could be started; only then is the user asked.
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    if (Messages::ask(DocumentationSite::clipboardQuestion(which),
                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        QGuiApplication::clipboard()->setText(address);
}

void showAboutBox()
{
    AboutBox about(dialogParentWindow());
    // Centred before it is shown; the box lives on the stack only for the modal run.
    about.centreOnScreen();
    Messages::execModal(about);
}
