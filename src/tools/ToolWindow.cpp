/*
 * Gives the tool dialogs a fixed frame and a size centred on their screen. Designed pixel
 * rectangles are multiplied by 15 and handed to Twips, which scales them to the font.
 */
#include "ToolWindow.h"

#include "ui/Twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace ToolWindow {

namespace {
QRect screenOf(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024 by 768 rectangle at the origin stands in, so sizing still has
    // numbers to work with.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace

void setFixedDialogFrame(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(false);
}

int scaledX(int pixels, const QWidget *reference)
{
    return Twips::dialogX(pixels * 15.0, reference);
}

int scaledY(int pixels, const QWidget *reference)
{
    return Twips::dialogY(pixels * 15.0, reference);
}

void place(QWidget *child, int left, int top, int width, int height)
{
    Twips::place(child, left * 15.0, top * 15.0, width * 15.0, height * 15.0);
}

void fixSizeAndCentre(QDialog *dialog, int clientWidth, int clientHeight)
{
    dialog->setFixedSize(clientWidth, clientHeight);
    const QRect screen = screenOf(dialog);
    // On a 1920 by 1080 screen at the origin, a 489 by 265 dialog moves to (959 - 244, 539 - 132)
    // = (715, 407).
    dialog->move(screen.center() - QPoint(clientWidth / 2, clientHeight / 2));
}

void sizeToScreen(QDialog *dialog, double widthShare, double heightShare)
{
    const QRect screen = screenOf(dialog);
    fixSizeAndCentre(dialog, qRound(screen.width() * widthShare),
                     qRound(screen.height() * heightShare));
}

} // namespace ToolWindow
