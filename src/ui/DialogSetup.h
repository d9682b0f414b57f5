#pragma once

#include "Twips.h"

#include <QString>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

// Shared set-up of the program's fixed dialogs, designed in twips.
namespace DialogSetup {

// A fixed-size dialog with a title and a close box, without minimize and maximize buttons,
// centred on the screen; the size is the designed inside size in twips, scaled to the font.
void fixedDialog(QDialog *dialog, const QString &caption, double widthTwips, double heightTwips);

// The designs assume a font whose text runs about as wide as its declared average character;
// most fonts' real text runs wider. This widens the designed horizontal twips by the ratio of
// the alphabet's average advance (as dialog units are measured) to the declared average, so
// that every caption fits.
double textWidthFactor(const QWidget *widget);

// Keeps what is typed into a box of names to ASCII letters, digits and the characters of
// `extra`; Ctrl with a letter types nothing there.
void nameBox(QLineEdit *box, const QString &extra = QString());

// The dialog's OK button, its default, and its Cancel button, which rejects the dialog and is
// never pressed by Enter; both at their designed places (twips).
QPushButton *okButton(QDialog *dialog, double left, double top, double width, double height);
QPushButton *cancelButton(QDialog *dialog, double left, double top, double width, double height);

// Two check boxes of which at most one is checked (abstract and final): checking one clears
// the other.
void excludeEachOther(QCheckBox *one, QCheckBox *other);

// False when `box` is empty, after showing `message` and putting the focus back in the box.
bool filledIn(QLineEdit *box, const QString &message);

// A new control with its name, at its designed place (twips, relative to `parent`).
template <class W>
W *placed(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    const double k = textWidthFactor(parent);
    Twips::place(w, left * k, top, width * k, height);
    return w;
}

} // namespace DialogSetup
