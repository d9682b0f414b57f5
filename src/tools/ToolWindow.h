#pragma once

class QDialog;
class QWidget;

// Shared look of the tool windows: a fixed dialog border without minimize and maximize
// boxes, centred on the screen, controls placed at their designed pixel rectangles scaled to
// the font in use.
namespace ToolWindow {

void setFixedDialogFrame(QDialog *dialog);
// A designed length in pixels, scaled to the widget's font.
int scaledX(int pixels, const QWidget *reference);
int scaledY(int pixels, const QWidget *reference);
// Places `child` at its designed rectangle in pixels of its parent.
void place(QWidget *child, int left, int top, int width, int height);
// Fixes the dialog's size to a share of the screen and centres it.
void sizeToScreen(QDialog *dialog, double widthShare, double heightShare);
void fixSizeAndCentre(QDialog *dialog, int clientWidth, int clientHeight);

} // namespace ToolWindow
