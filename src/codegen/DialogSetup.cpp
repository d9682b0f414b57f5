/*
 * Gives a dialog its title and a fixed size converted from twips. Its title bar offers a close
 * button but no minimise or maximise. The dialog is centred on its parent's screen, or on the
 * primary screen when it has no parent.
 */
#include "DialogSetup.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace DialogSetup {

void fixedDialog(QDialog *dialog, const QString &caption, double widthTwips, double heightTwips)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(Twips::dialogX(widthTwips, dialog), Twips::dialogY(heightTwips, dialog));
    QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen()
                                             : QGuiApplication::primaryScreen();
    // Without any screen, the dialog keeps its position.
    if (screen) {
        QRect frame(QPoint(), dialog->size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

} // namespace DialogSetup
