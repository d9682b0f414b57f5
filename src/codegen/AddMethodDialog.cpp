#include "AddMethodDialog.h"

#include "Layout.h"
#include "WrappingOption.h"
#include "documents/DocumentWindows.h"
#include "documents/TextBox.h"
#include "ui/DialogSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using DialogSetup::placed;

namespace {

struct ReturnPlace {
    double left, top, width;
};
// The six fixed return types in two rows of three.
constexpr ReturnPlace returnPlaces[6] = {{120, 240, 615}, {1560, 240, 495}, {2880, 240, 1215},
                                         {120, 600, 975}, {1560, 600, 855}, {2880, 600, 1215}};

} // namespace

AddMethodDialog::AddMethodDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddMethod"));
    DialogSetup::fixedDialog(this, QStringLiteral("Add Method"), 4455, 4815);
    createControls();
    txtName->setFocus();
}

AddMethodDialog::~AddMethodDialog() = default;

void AddMethodDialog::createControls()
{
    Label1 = placed<QLabel>(this, "Label1", 120, 180, 1215, 255);
    Label1->setText(QStringLiteral("Method Name"));
    txtName = placed<QLineEdit>(this, "txtName", 1440, 120, 2895, 375);
    Label2 = placed<QLabel>(this, "Label2", 120, 660, 1215, 255);
    Label2->setText(QStringLiteral("Argument List"));
    txtArgs = placed<QLineEdit>(this, "txtArgs", 1440, 600, 2895, 375);
    DialogSetup::nameBox(txtName);
    DialogSetup::nameBox(txtArgs, QStringLiteral("., "));

    fraAccess = placed<QGroupBox>(this, "fraAccess", 120, 1080, 2655, 1335);
    fraAccess->setTitle(QStringLiteral("Scope"));
    // Its caption wraps onto two lines; the place is a little taller than designed, about the
    // same centre, so that both lines show.
    optDefault = placed<WrappingOption>(fraAccess, "optDefault", 120, 180, 1095, 495);
    optDefault->setText(QStringLiteral("Package (Default)"));
    optDefault->setChecked(true);
    optPublic = placed<QRadioButton>(fraAccess, "optPublic", 1440, 300, 975, 255);
    optPublic->setText(QStringLiteral("Public"));
    optProtected = placed<QRadioButton>(fraAccess, "optProtected", 120, 840, 1095, 255);
    optProtected->setText(QStringLiteral("Protected"));
    optPrivate = placed<QRadioButton>(fraAccess, "optPrivate", 1440, 840, 975, 255);
    optPrivate->setText(QStringLiteral("Private"));

    Frame1 = placed<QGroupBox>(this, "Frame1", 2880, 1080, 1455, 1335);
    Frame1->setTitle(QStringLiteral("Properties"));
    chkStatic = placed<QCheckBox>(Frame1, "chkStatic", 240, 240, 855, 255);
    chkStatic->setText(QStringLiteral("static"));
    chkAbstract = placed<QCheckBox>(Frame1, "chkAbstract", 240, 600, 975, 255);
    chkAbstract->setText(QStringLiteral("abstract"));
    chkFinal = placed<QCheckBox>(Frame1, "chkFinal", 240, 960, 855, 255);
    chkFinal->setText(QStringLiteral("final"));

    fraReturn = placed<QGroupBox>(this, "fraReturn", 120, 2520, 4215, 1695);
    fraReturn->setTitle(QStringLiteral("Return Type"));
    const QStringList types = AddMethod::returnTypes();
    for (int i = 0; i < 6; ++i) {
        const ReturnPlace &p = returnPlaces[i];
        optReturn[i] = placed<QRadioButton>(fraReturn, "", p.left, p.top, p.width, 255);
        optReturn[i]->setObjectName(QStringLiteral("optReturn%1").arg(i));
        optReturn[i]->setText(types[i]);
        connect(optReturn[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                returnTypeChosen(i);
        });
    }
    optOther = placed<QRadioButton>(fraReturn, "optOther", 120, 960, 735, 255);
    optOther->setText(QStringLiteral("Other"));
    txtOther = placed<QLineEdit>(fraReturn, "txtOther", 960, 930, 3135, 315);
    DialogSetup::nameBox(txtOther, QStringLiteral("."));
    setOtherBoxEnabled(false);
    chkArray = placed<QCheckBox>(fraReturn, "chkArray", 120, 1320, 1815, 255);
    chkArray->setText(QStringLiteral("Return an Array"));
    chkArray->setEnabled(false);
    optReturn[0]->setChecked(true);

    cmdOK = DialogSetup::okButton(this, 1800, 4320, 1215, 375);
    cmdCancel = DialogSetup::cancelButton(this, 3120, 4320, 1215, 375);

    setTabOrder(txtName, txtArgs);
    setTabOrder(txtArgs, optDefault);

    connect(optOther, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            returnTypeChosen(AddMethod::otherReturnType);
    });
    DialogSetup::excludeEachOther(chkAbstract, chkFinal);
    connect(cmdOK, &QPushButton::clicked, this, &AddMethodDialog::generate);
}

void AddMethodDialog::setOtherBoxEnabled(bool enabled)
{
    // A disabled box looks like part of the dialog, an enabled one like a text box.
    QPalette palette = txtOther->palette();
    palette.setColor(QPalette::Base,
                     this->palette().color(enabled ? QPalette::Base : QPalette::Window));
    txtOther->setPalette(palette);
    txtOther->setEnabled(enabled);
}

void AddMethodDialog::returnTypeChosen(int index)
{
    // Disabling the array box keeps its check mark; generation ignores it while disabled.
    chkArray->setEnabled(AddMethod::arrayAllowed(index));
    const bool other = index == AddMethod::otherReturnType;
    setOtherBoxEnabled(other);
    // The move waits until the choice is done: an arrow key in the group checks the option
    // first and focuses it afterwards.
    if (other)
        QMetaObject::invokeMethod(
            txtOther, [this] { txtOther->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

AddMethod::Choices AddMethodDialog::choices() const
{
    AddMethod::Choices c;
    c.name = txtName->text();
    c.arguments = txtArgs->text();
    c.scope = optPublic->isChecked()      ? AddMethod::Scope::Public
              : optPrivate->isChecked()   ? AddMethod::Scope::Private
              : optProtected->isChecked() ? AddMethod::Scope::Protected
                                          : AddMethod::Scope::Package;
    c.isStatic = chkStatic->isChecked();
    c.isAbstract = chkAbstract->isChecked();
    c.isFinal = chkFinal->isChecked();
    c.returnType = AddMethod::otherReturnType;
    for (int i = 0; i < 6; ++i) {
        if (optReturn[i]->isChecked())
            c.returnType = i;
    }
    c.otherType = txtOther->text();
    c.array = chkArray->isEnabled() && chkArray->isChecked();
    return c;
}

void AddMethodDialog::generate()
{
    if (!DialogSetup::filledIn(txtName, QStringLiteral("Error - no method name specified")))
        return;
    const GeneratedCode code = AddMethod::generate(choices(), Layout::fromSettings());
    if (TextBox *text = activeTextBox()) {
        const int start = text->selStart();
        text->replaceSelection(code.text);
        text->setSelection(start + code.caret, 0);
    }
    accept();
}

void AddMethodDialog::keyPressEvent(QKeyEvent *event)
{
    // This dialog has no cancel button bound to Esc: the key does nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
