/*
 * Builds the New File dialog, keeps its controls consistent while the user picks a type, imports
 * and methods, and on OK writes a class skeleton into the active editor window. The constructor
 * creates and connects the controls before load() checks the remembered type, because checking an
 * option emits toggled, which runs chooseType to show that type's panel and superclass box.
 * Choosing Applet, or ticking update( ) or paint( ), passes through importListClicked, which keeps
 * the fixed superclass box in step with the java.applet.* import. On OK, choices() reads the
 * controls, NewFile::generate builds the text, and the type is stored for the next opening.
 */
#include "NewFileWizard.h"

#include "Layout.h"
#include "documents/DocumentWindows.h"
#include "documents/LineBreaks.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "ui/DialogSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using DialogSetup::placed;
using NewFile::ClassType;

namespace {

// Every item is made checkable and starts unchecked; load() ticks the defaults afterwards.
QListWidget *checkList(QWidget *parent, const char *name, const QStringList &items, double left,
                       double top, double width, double height)
{
    auto *list = placed<QListWidget>(parent, name, left, top, width, height);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

// Returns the first item whose text matches exactly, or nullptr when none does.
QListWidgetItem *itemOf(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return list->item(i);
    }
    return nullptr;
}

// Walks the list from the top, so the result keeps list order; it is empty when nothing is ticked.
QStringList checkedItems(const QListWidget *list)
{
    QStringList checked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            checked.append(list->item(i)->text());
    }
    return checked;
}

} // namespace

NewFileWizard::NewFileWizard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewFile"));
    DialogSetup::fixedDialog(this, QStringLiteral("New File"), 6015, 4815);
    createControls();
    load();
}

NewFileWizard::~NewFileWizard() = default;

void NewFileWizard::createControls()
{
    m_classNameLabel = placed<QLabel>(this, "Label4", 120, 180, 1215, 255);
    m_classNameLabel->setText(QStringLiteral("Class Name"));
    m_classNameBox = placed<QLineEdit>(this, "txtClass", 1440, 120, 2895, 375);
    m_packageLabel = placed<QLabel>(this, "Label1", 120, 780, 1215, 255);
    m_packageLabel->setText(QStringLiteral("Package Name"));
    m_packageBox = placed<QLineEdit>(this, "txtPackage", 1440, 720, 2895, 375);
    m_superclassLabel = placed<QLabel>(this, "Label6", 120, 1380, 1215, 255);
    m_superclassLabel->setText(QStringLiteral("extends"));
    // Both superclass boxes take the same rectangle, and chooseType shows only one of them. Box 0
    // is the free box of an application, and box 1 is the fixed box whose text chooseType and
    // importListClicked replace.
    m_superclassBoxes[0] = placed<QLineEdit>(this, "txtSuperclass0", 1440, 1320, 2895, 375);
    m_superclassBoxes[1] = placed<QLineEdit>(this, "txtSuperclass1", 1440, 1320, 2895, 375);
    m_superclassBoxes[1]->setText(QStringLiteral("java.applet.Applet"));
    m_superclassBoxes[1]->setReadOnly(true);
    m_interfacesLabel = placed<QLabel>(this, "Label5", 120, 1980, 1215, 255);
    m_interfacesLabel->setText(QStringLiteral("implements"));
    m_interfacesBox = placed<QLineEdit>(this, "txtInterface", 1440, 1920, 2895, 375);

    DialogSetup::nameBox(m_classNameBox);
    DialogSetup::nameBox(m_packageBox, QStringLiteral("."));
    DialogSetup::nameBox(m_superclassBoxes[0], QStringLiteral("."));
    DialogSetup::nameBox(m_superclassBoxes[1], QStringLiteral("."));
    DialogSetup::nameBox(m_interfacesBox, QStringLiteral("., "));

    m_typeGroup = placed<QGroupBox>(this, "Frame1", 4440, 60, 1455, 1275);
    m_applicationOption = placed<QRadioButton>(m_typeGroup, "optApplication", 120, 180, 1215, 255);
    m_applicationOption->setText(QStringLiteral("Application"));
    m_appletOption = placed<QRadioButton>(m_typeGroup, "optApplet", 120, 540, 795, 255);
    m_appletOption->setText(QStringLiteral("Applet"));
    m_servletOption = placed<QRadioButton>(m_typeGroup, "optServlet", 120, 900, 1095, 255);
    m_servletOption->setText(QStringLiteral("Servlet"));

    m_modifiersGroup = placed<QGroupBox>(this, "Frame4", 4440, 1440, 1455, 915);
    m_abstractCheck = placed<QCheckBox>(m_modifiersGroup, "chkAbstract", 120, 180, 1095, 255);
    m_abstractCheck->setText(QStringLiteral("abstract"));
    m_finalCheck = placed<QCheckBox>(m_modifiersGroup, "chkFinal", 120, 540, 1095, 255);
    m_finalCheck->setText(QStringLiteral("final"));

    m_importGroup = placed<QGroupBox>(this, "Frame2", 120, 2400, 2775, 1815);
    m_importGroup->setTitle(QStringLiteral("Import"));
    m_importList =
        checkList(m_importGroup, "lstImport", NewFile::importItems(), 120, 240, 2535, 1410);

    m_propertiesGroup = placed<QGroupBox>(this, "Frame3", 3000, 2400, 2895, 1815);
    m_propertiesGroup->setTitle(QStringLiteral("Properties"));
    // The three panels share one place; the chosen type's panel is the one shown.
    m_applicationPanel = placed<QWidget>(m_propertiesGroup, "picApplication", 120, 240, 2655, 1455);
    m_publicClassCheck = placed<QCheckBox>(m_applicationPanel, "chkpublic", 0, 0, 1335, 255);
    m_publicClassCheck->setText(QStringLiteral("public class"));
    m_applicationMethodsLabel = placed<QLabel>(m_applicationPanel, "Label2", 0, 360, 735, 255);
    m_applicationMethodsLabel->setText(QStringLiteral("Methods:"));
    m_methodLists[0] = checkList(m_applicationPanel, "lstMethods0", NewFile::applicationMethods(),
                                 0, 600, 2655, 735);
    m_appletPanel = placed<QWidget>(m_propertiesGroup, "picApplet", 120, 240, 2655, 1455);
    m_appletMethodsLabel = placed<QLabel>(m_appletPanel, "Label3", 0, 0, 735, 255);
    m_appletMethodsLabel->setText(QStringLiteral("Methods:"));
    m_methodLists[1] =
        checkList(m_appletPanel, "lstMethods1", NewFile::appletMethods(), 0, 240, 2655, 1185);
    m_servletPanel = placed<QWidget>(m_propertiesGroup, "picServlet", 120, 240, 2655, 1455);
    m_servletNoteLabel = placed<QLabel>(m_servletPanel, "Label7", 120, 480, 2295, 495);
    m_servletNoteLabel->setText(
        QStringLiteral("There are no configurable properties for servlets."));
    m_servletNoteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_servletNoteLabel->setWordWrap(true);

    m_okButton = DialogSetup::okButton(this, 3600, 4320, 1095, 375);
    m_cancelButton = DialogSetup::cancelButton(this, 4800, 4320, 1095, 375);

    // Tab order: the boxes a keyboard user fills first, then the choices, then the buttons.
    setTabOrder(m_classNameBox, m_packageBox);
    setTabOrder(m_packageBox, m_superclassBoxes[0]);
    // Both superclass boxes are in the chain, but Qt gives no focus to a hidden widget, so Tab
    // skips the hidden box and the controls on hidden panels.
    setTabOrder(m_superclassBoxes[0], m_superclassBoxes[1]);
    setTabOrder(m_superclassBoxes[1], m_interfacesBox);
    setTabOrder(m_interfacesBox, m_applicationOption);
    setTabOrder(m_applicationOption, m_appletOption);
    setTabOrder(m_appletOption, m_servletOption);
    setTabOrder(m_servletOption, m_abstractCheck);
    setTabOrder(m_abstractCheck, m_finalCheck);
    setTabOrder(m_finalCheck, m_importList);
    setTabOrder(m_importList, m_publicClassCheck);
    setTabOrder(m_publicClassCheck, m_methodLists[0]);
    setTabOrder(m_methodLists[0], m_methodLists[1]);
    setTabOrder(m_methodLists[1], m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    // toggled fires for the option being left as well as for the one chosen; acting only when on
    // is true makes chooseType run once per change.
    connect(m_applicationOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Application);
    });
    connect(m_appletOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Applet);
    });
    connect(m_servletOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Servlet);
    });
    DialogSetup::excludeEachOther(m_abstractCheck, m_finalCheck);
    // Both a change of check state and a plain click run this. importListClicked ignores the item
    // and rewrites the same text, so running it twice does no harm.
    connect(m_importList, &QListWidget::itemChanged, this, &NewFileWizard::importListClicked);
    connect(m_importList, &QListWidget::itemClicked, this, &NewFileWizard::importListClicked);
    connect(m_methodLists[1], &QListWidget::itemChanged, this, &NewFileWizard::appletMethodClicked);
    connect(m_methodLists[1], &QListWidget::itemClicked, this, &NewFileWizard::appletMethodClicked);
    connect(m_okButton, &QPushButton::clicked, this, &NewFileWizard::generate);
}

void NewFileWizard::load()
{
    // When the settings turn servlets off, the option is disabled and case 2 below falls back to
    // Application.
    m_servletOption->setEnabled(Settings::Servlets.load());
    itemOf(m_methodLists[0], QStringLiteral("main( )"))->setCheckState(Qt::Checked);
    itemOf(m_methodLists[1], QStringLiteral("init( )"))->setCheckState(Qt::Checked);
    // Every panel starts hidden, so the option checked below leaves exactly one panel shown
    // through toggled and chooseType.
    m_applicationPanel->hide();
    m_appletPanel->hide();
    m_servletPanel->hide();

    // The value is the int(ClassType) that generate stores: 1 is Applet, 2 is Servlet, and 0 is
    // Application.
    switch (Settings::LastNew.load()) {
    case 1:
        m_appletOption->setChecked(true);
        break;
    case 2:
        (m_servletOption->isEnabled() ? m_servletOption : m_applicationOption)->setChecked(true);
        break;
    default:
        // 0, or a value the program never stores.
        m_applicationOption->setChecked(true);
        break;
    }
    // A keyboard user types the class name and presses Enter.
    m_classNameBox->setFocus();
}

// Shows the panel and superclass box of the newly checked type and hides the rest.
void NewFileWizard::chooseType(ClassType type)
{
    m_applicationPanel->setVisible(type == ClassType::Application);
    m_appletPanel->setVisible(type == ClassType::Applet);
    m_servletPanel->setVisible(type == ClassType::Servlet);

    // The two superclass boxes share one place: the free one for an application, the fixed
    // one for an applet or servlet.
    QLineEdit *front = m_superclassBoxes[type == ClassType::Application ? 0 : 1];
    QLineEdit *back = m_superclassBoxes[type == ClassType::Application ? 1 : 0];
    // Only box 0 is ever disabled; box 1 stays enabled and read-only, so its text can still be
    // selected.
    m_superclassBoxes[0]->setEnabled(type == ClassType::Application);
    front->show();
    front->raise();
    back->hide();

    // An applet's superclass depends on whether java.applet.* is ticked, so it is worked out again
    // on entering Applet. This also replaces the HttpServlet text left by a servlet.
    if (type == ClassType::Applet)
        importListClicked();
    else if (type == ClassType::Servlet)
        m_superclassBoxes[1]->setText(QStringLiteral("HttpServlet"));
}

bool NewFileWizard::importChecked(const QString &item) const
{
    const QListWidgetItem *it = itemOf(m_importList, item);
    return it && it->checkState() == Qt::Checked;
}

// Rewrites the fixed box from the current state of java.applet.*, whatever item caused the call.
// While Application or Servlet is chosen it does nothing, so the servlet's HttpServlet text stays.
void NewFileWizard::importListClicked()
{
    if (m_appletOption->isChecked())
        m_superclassBoxes[1]->setText(
            NewFile::appletSuperclass(importChecked(QStringLiteral("java.applet.*"))));
}

// Ticking update( ) or paint( ) also ticks java.awt.*. Unticking them, or ticking another method,
// changes nothing, and the import stays ticked.
void NewFileWizard::appletMethodClicked(QListWidgetItem *item)
{
    if (!item || item->checkState() != Qt::Checked)
        return;
    if (item->text() == QLatin1String("update( )") || item->text() == QLatin1String("paint( )")) {
        if (QListWidgetItem *awt = itemOf(m_importList, QStringLiteral("java.awt.*")))
            awt->setCheckState(Qt::Checked); // itemChanged runs the import list's reaction
    }
}

NewFile::Choices NewFileWizard::choices() const
{
    NewFile::Choices c;
    c.type = m_applicationOption->isChecked() ? ClassType::Application
             : m_appletOption->isChecked()    ? ClassType::Applet
                                              : ClassType::Servlet;
    c.className = m_classNameBox->text();
    c.packageName = m_packageBox->text();
    // A servlet reads box 1, which chooseType set to HttpServlet.
    c.superclass = m_superclassBoxes[c.type == ClassType::Application ? 0 : 1]->text();
    c.interfaces = m_interfacesBox->text();
    c.isAbstract = m_abstractCheck->isChecked();
    c.isFinal = m_finalCheck->isChecked();
    c.isPublic = m_publicClassCheck->isChecked();
    c.imports = checkedItems(m_importList);
    // A servlet has no method list, so its methods stay empty.
    if (c.type != ClassType::Servlet)
        c.methods = checkedItems(m_methodLists[c.type == ClassType::Application ? 0 : 1]);
    return c;
}

// When the class name box is not filled in, the dialog stays open and nothing is written.
void NewFileWizard::generate()
{
    if (!DialogSetup::filledIn(m_classNameBox, QStringLiteral("Error - no class name specified")))
        return;
    const NewFile::Choices c = choices();
    const GeneratedCode code = NewFile::generate(c, Layout::fromSettings());
    // With no active editor window the skeleton is dropped, but the type is still stored and the
    // dialog still closes.
    if (TextBox *text = activeTextBox()) {
        text->setText(code.text);
        // The box counts every line break as CR-LF; a line break pasted into a name may be a
        // lone LF, so the caret is counted again in the box's terms.
        const int position = int(toEditorLineBreaks(code.text.left(code.caret)).size());
        text->setSelection(text->toOffset(position), 0);
        text->setFocus();
    }
    // The stored number is 0, 1 or 2, the values load() switches on.
    Settings::LastNew.store(int(c.type));
    accept();
}
