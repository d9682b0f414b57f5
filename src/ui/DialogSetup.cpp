/*
 * Sets up the program's fixed dialogs from layouts designed in twips: fixedDialog sizes and
 * centres the dialog, and placed puts each control (okButton and cancelButton included) at its
 * rectangle, both widening horizontal twips by textWidthFactor. The other helpers add behaviour to
 * single controls. The dialog's font must be set before these run, since they measure it.
 */
#include "DialogSetup.h"

#include "KeyFilters.h"
#include "Messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace DialogSetup {

// Example: if the 52 letters average 7.5 pixels and the declared average is 6, the factor is 1.25,
// so 4800 designed twips become 320 × 1.25 = 400 pixels. The floor of 6 guards the division, and
// the floor of 1 never narrows a design.
double textWidthFactor(const QWidget *widget)
{
    const QFontMetricsF metrics(widget->font());
    const double alphabet = metrics.horizontalAdvance(QStringLiteral(
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                            52.0;
    const double declared = qMax(6.0, double(widget->fontMetrics().averageCharWidth()));
    return qMax(1.0, alphabet / declared);
}

void fixedDialog(QDialog *dialog, const QString &caption, double widthTwips, double heightTwips)
{
    dialog->setWindowTitle(caption);
    // A frame's caption sits on its top line, so the controls placed below it keep clear of
    // the line.
    dialog->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }"));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    // Only the width gets the text factor. The size is fixed before centring, which reads size().
    dialog->setFixedSize(Twips::dialogX(widthTwips * textWidthFactor(dialog), dialog),
                         Twips::dialogY(heightTwips, dialog));
    QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen()
                                             : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), dialog->size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

void nameBox(QLineEdit *box, const QString &extra)
{
    CharacterFilter::install(box, CharacterFilter::lettersDigitsAnd(extra),
                             CharacterFilter::CtrlKeys::Refused);
}

QPushButton *okButton(QDialog *dialog, double left, double top, double width, double height)
{
    auto *button = placed<QPushButton>(dialog, "cmdOK", left, top, width, height);
    button->setText(QStringLiteral("OK"));
    button->setDefault(true);
    return button;
}

QPushButton *cancelButton(QDialog *dialog, double left, double top, double width, double height)
{
    auto *button = placed<QPushButton>(dialog, "cmdCancel", left, top, width, height);
    button->setText(QStringLiteral("Cancel"));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

// Listens to clicked, which setChecked never emits, so each lambda's setChecked(false) cannot set
// off the other; unchecking a box leaves the other as it is.
void excludeEachOther(QCheckBox *one, QCheckBox *other)
{
    QObject::connect(one, &QCheckBox::clicked, other, [other](bool on) {
        if (on)
            other->setChecked(false);
    });
    QObject::connect(other, &QCheckBox::clicked, one, [one](bool on) {
        if (on)
            one->setChecked(false);
    });
}

// Only an empty text fails; a box holding just spaces counts as filled.
bool filledIn(QLineEdit *box, const QString &message)
{
    if (!box->text().isEmpty())
        return true;
    Messages::inform(message, Messages::Icon::Exclamation);
    box->setFocus();
    return false;
}

} // namespace DialogSetup
