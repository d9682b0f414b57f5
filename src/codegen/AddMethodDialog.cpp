/*
 * Builds the Add Method dialog and turns its state into inserted code. The return-type options
 * drive returnTypeChosen, which enables the array check and the Other box to match the type. OK
 * runs generate: it checks that a name was given, reads choices(), and asks AddMethod::generate
 * for the text using the current Layout. The text replaces the active editor's selection. Esc is
 * swallowed, so it neither closes nor cancels the dialog.
 */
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

// Where one fixed return-type option sits in its group; every option gets the same height of 255.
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
    // Title and size come first, then createControls; focus can go to the name box only once that
    // box exists.
    DialogSetup::fixedDialog(this, QStringLiteral("Add Method"), 4455, 4815);
    createControls();
    m_nameBox->setFocus();
}

AddMethodDialog::~AddMethodDialog() = default;

void AddMethodDialog::createControls()
{
    m_nameLabel = placed<QLabel>(this, "Label1", 120, 180, 1215, 255);
    m_nameLabel->setText(QStringLiteral("Method Name"));
    m_nameBox = placed<QLineEdit>(this, "txtName", 1440, 120, 2895, 375);
    m_argumentsLabel = placed<QLabel>(this, "Label2", 120, 660, 1215, 255);
    m_argumentsLabel->setText(QStringLiteral("Argument List"));
    m_argumentsBox = placed<QLineEdit>(this, "txtArgs", 1440, 600, 2895, 375);
    DialogSetup::nameBox(m_nameBox);
    DialogSetup::nameBox(m_argumentsBox, QStringLiteral("., "));

    m_scopeGroup = placed<QGroupBox>(this, "fraAccess", 120, 1080, 2655, 1335);
    m_scopeGroup->setTitle(QStringLiteral("Scope"));
    // Its caption wraps onto two lines; the place is a little taller than designed, about the
    // same centre, so that both lines show.
    m_packageScopeOption = placed<WrappingOption>(m_scopeGroup, "optDefault", 120, 180, 1095, 495);
    m_packageScopeOption->setText(QStringLiteral("Package (Default)"));
    // Package is the initial scope, and choices() also falls back to it when no other scope is
    // checked.
    m_packageScopeOption->setChecked(true);
    m_publicOption = placed<QRadioButton>(m_scopeGroup, "optPublic", 1440, 300, 975, 255);
    m_publicOption->setText(QStringLiteral("Public"));
    m_protectedOption = placed<QRadioButton>(m_scopeGroup, "optProtected", 120, 840, 1095, 255);
    m_protectedOption->setText(QStringLiteral("Protected"));
    m_privateOption = placed<QRadioButton>(m_scopeGroup, "optPrivate", 1440, 840, 975, 255);
    m_privateOption->setText(QStringLiteral("Private"));

    m_propertiesGroup = placed<QGroupBox>(this, "Frame1", 2880, 1080, 1455, 1335);
    m_propertiesGroup->setTitle(QStringLiteral("Properties"));
    m_staticCheck = placed<QCheckBox>(m_propertiesGroup, "chkStatic", 240, 240, 855, 255);
    m_staticCheck->setText(QStringLiteral("static"));
    m_abstractCheck = placed<QCheckBox>(m_propertiesGroup, "chkAbstract", 240, 600, 975, 255);
    m_abstractCheck->setText(QStringLiteral("abstract"));
    m_finalCheck = placed<QCheckBox>(m_propertiesGroup, "chkFinal", 240, 960, 855, 255);
    m_finalCheck->setText(QStringLiteral("final"));

    m_returnTypeGroup = placed<QGroupBox>(this, "fraReturn", 120, 2520, 4215, 1695);
    m_returnTypeGroup->setTitle(QStringLiteral("Return Type"));
    const QStringList types = AddMethod::returnTypes();
    // Option i shows returnTypes()[i], and that index is what choices() stores and
    // returnTypeChosen receives, so the options must follow the order of AddMethod::returnTypes().
    for (int i = 0; i < 6; ++i) {
        const ReturnPlace &p = returnPlaces[i];
        m_returnTypeOptions[i] =
            placed<QRadioButton>(m_returnTypeGroup, "", p.left, p.top, p.width, 255);
        m_returnTypeOptions[i]->setObjectName(QStringLiteral("optReturn%1").arg(i));
        m_returnTypeOptions[i]->setText(types[i]);
        // Only the option being turned on reacts, so switching options runs returnTypeChosen once
        // rather than also for the option being unchecked.
        connect(m_returnTypeOptions[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                returnTypeChosen(i);
        });
    }
    m_otherTypeOption = placed<QRadioButton>(m_returnTypeGroup, "optOther", 120, 960, 735, 255);
    m_otherTypeOption->setText(QStringLiteral("Other"));
    m_otherTypeBox = placed<QLineEdit>(m_returnTypeGroup, "txtOther", 960, 930, 3135, 315);
    DialogSetup::nameBox(m_otherTypeBox, QStringLiteral("."));
    // The Other box starts disabled, with the window colour as its background.
    setOtherBoxEnabled(false);
    // The array check must exist before option 0 is checked below, because that check fires
    // toggled and returnTypeChosen(0) touches this box.
    m_arrayCheck = placed<QCheckBox>(m_returnTypeGroup, "chkArray", 120, 1320, 1815, 255);
    m_arrayCheck->setText(QStringLiteral("Return an Array"));
    m_arrayCheck->setEnabled(false);
    // Checking void runs returnTypeChosen(0), which leaves both the array check and the Other box
    // disabled.
    m_returnTypeOptions[0]->setChecked(true);

    m_okButton = DialogSetup::okButton(this, 1800, 4320, 1215, 375);
    m_cancelButton = DialogSetup::cancelButton(this, 3120, 4320, 1215, 375);

    // Tab goes from the name to the arguments and then into the scope group.
    setTabOrder(m_nameBox, m_argumentsBox);
    setTabOrder(m_argumentsBox, m_packageScopeOption);

    connect(m_otherTypeOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            returnTypeChosen(AddMethod::otherReturnType);
    });
    DialogSetup::excludeEachOther(m_abstractCheck, m_finalCheck);
    connect(m_okButton, &QPushButton::clicked, this, &AddMethodDialog::generate);
}

void AddMethodDialog::setOtherBoxEnabled(bool enabled)
{
    // A disabled box looks like part of the dialog, an enabled one like a text box.
    QPalette palette = m_otherTypeBox->palette();
    palette.setColor(QPalette::Base,
                     this->palette().color(enabled ? QPalette::Base : QPalette::Window));
    m_otherTypeBox->setPalette(palette);
    m_otherTypeBox->setEnabled(enabled);
}

void AddMethodDialog::returnTypeChosen(int index)
{
    // Disabling the array box keeps its check mark; generation ignores it while disabled.
    m_arrayCheck->setEnabled(AddMethod::arrayAllowed(index));
    const bool other = index == AddMethod::otherReturnType;
    setOtherBoxEnabled(other);
    // The move waits until the choice is done: an arrow key in the group checks the option
    // first and focuses it afterwards.
    if (other)
        QMetaObject::invokeMethod(
            m_otherTypeBox, [this] { m_otherTypeBox->setFocus(Qt::OtherFocusReason); },
            Qt::QueuedConnection);
}

AddMethod::Choices AddMethodDialog::choices() const
{
    AddMethod::Choices c;
    c.name = m_nameBox->text();
    c.arguments = m_argumentsBox->text();
    c.scope = m_publicOption->isChecked()      ? AddMethod::Scope::Public
              : m_privateOption->isChecked()   ? AddMethod::Scope::Private
              : m_protectedOption->isChecked() ? AddMethod::Scope::Protected
                                               : AddMethod::Scope::Package;
    c.isStatic = m_staticCheck->isChecked();
    c.isAbstract = m_abstractCheck->isChecked();
    c.isFinal = m_finalCheck->isChecked();
    // The type stays otherReturnType unless one of the six fixed options is checked, so the Other
    // option itself is never tested.
    c.returnType = AddMethod::otherReturnType;
    for (int i = 0; i < 6; ++i) {
        if (m_returnTypeOptions[i]->isChecked())
            c.returnType = i;
    }
    c.otherType = m_otherTypeBox->text();
    c.array = m_arrayCheck->isEnabled() && m_arrayCheck->isChecked();
    return c;
}

void AddMethodDialog::generate()
{
    // With an empty name, generate stops here and the dialog stays open.
    if (!DialogSetup::filledIn(m_nameBox, QStringLiteral("Error - no method name specified")))
        return;
    const GeneratedCode code = AddMethod::generate(choices(), Layout::fromSettings());
    // With no active text box nothing is inserted, but the dialog still closes.
    if (TextBox *text = activeTextBox()) {
        const int start = text->selStart();
        text->replaceSelection(code.text);
        // The caret lands inside the new body: a selection starting at 100 with code.caret 40
        // leaves an empty selection at 140.
        text->setSelection(start + code.caret, 0);
    }
    accept();
}

void AddMethodDialog::keyPressEvent(QKeyEvent *event)
{
    // This dialog has no cancel button bound to Esc: the key does nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event keeps QDialog from treating Esc as a reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
