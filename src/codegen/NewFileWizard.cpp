#include "NewFileWizard.h"

#include "Layout.h"
#include "documents/DocumentWindows.h"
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

QListWidgetItem *itemOf(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return list->item(i);
    }
    return nullptr;
}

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
    Label4 = placed<QLabel>(this, "Label4", 120, 180, 1215, 255);
    Label4->setText(QStringLiteral("Class Name"));
    txtClass = placed<QLineEdit>(this, "txtClass", 1440, 120, 2895, 375);
    Label1 = placed<QLabel>(this, "Label1", 120, 780, 1215, 255);
    Label1->setText(QStringLiteral("Package Name"));
    txtPackage = placed<QLineEdit>(this, "txtPackage", 1440, 720, 2895, 375);
    Label6 = placed<QLabel>(this, "Label6", 120, 1380, 1215, 255);
    Label6->setText(QStringLiteral("extends"));
    txtSuperclass[0] = placed<QLineEdit>(this, "txtSuperclass0", 1440, 1320, 2895, 375);
    txtSuperclass[1] = placed<QLineEdit>(this, "txtSuperclass1", 1440, 1320, 2895, 375);
    txtSuperclass[1]->setText(QStringLiteral("java.applet.Applet"));
    txtSuperclass[1]->setReadOnly(true);
    Label5 = placed<QLabel>(this, "Label5", 120, 1980, 1215, 255);
    Label5->setText(QStringLiteral("implements"));
    txtInterface = placed<QLineEdit>(this, "txtInterface", 1440, 1920, 2895, 375);

    DialogSetup::nameBox(txtClass);
    DialogSetup::nameBox(txtPackage, QStringLiteral("."));
    DialogSetup::nameBox(txtSuperclass[0], QStringLiteral("."));
    DialogSetup::nameBox(txtSuperclass[1], QStringLiteral("."));
    DialogSetup::nameBox(txtInterface, QStringLiteral("., "));

    Frame1 = placed<QGroupBox>(this, "Frame1", 4440, 60, 1455, 1275);
    optApplication = placed<QRadioButton>(Frame1, "optApplication", 120, 180, 1215, 255);
    optApplication->setText(QStringLiteral("Application"));
    optApplet = placed<QRadioButton>(Frame1, "optApplet", 120, 540, 795, 255);
    optApplet->setText(QStringLiteral("Applet"));
    optServlet = placed<QRadioButton>(Frame1, "optServlet", 120, 900, 1095, 255);
    optServlet->setText(QStringLiteral("Servlet"));

    Frame4 = placed<QGroupBox>(this, "Frame4", 4440, 1440, 1455, 915);
    chkAbstract = placed<QCheckBox>(Frame4, "chkAbstract", 120, 180, 1095, 255);
    chkAbstract->setText(QStringLiteral("abstract"));
    chkFinal = placed<QCheckBox>(Frame4, "chkFinal", 120, 540, 1095, 255);
    chkFinal->setText(QStringLiteral("final"));

    Frame2 = placed<QGroupBox>(this, "Frame2", 120, 2400, 2775, 1815);
    Frame2->setTitle(QStringLiteral("Import"));
    lstImport = checkList(Frame2, "lstImport", NewFile::importItems(), 120, 240, 2535, 1410);

    Frame3 = placed<QGroupBox>(this, "Frame3", 3000, 2400, 2895, 1815);
    Frame3->setTitle(QStringLiteral("Properties"));
    // The three panels share one place; the chosen type's panel is the one shown.
    picApplication = placed<QWidget>(Frame3, "picApplication", 120, 240, 2655, 1455);
    chkpublic = placed<QCheckBox>(picApplication, "chkpublic", 0, 0, 1335, 255);
    chkpublic->setText(QStringLiteral("public class"));
    Label2 = placed<QLabel>(picApplication, "Label2", 0, 360, 735, 255);
    Label2->setText(QStringLiteral("Methods:"));
    lstMethods[0] =
        checkList(picApplication, "lstMethods0", NewFile::applicationMethods(), 0, 600, 2655, 735);
    picApplet = placed<QWidget>(Frame3, "picApplet", 120, 240, 2655, 1455);
    Label3 = placed<QLabel>(picApplet, "Label3", 0, 0, 735, 255);
    Label3->setText(QStringLiteral("Methods:"));
    lstMethods[1] =
        checkList(picApplet, "lstMethods1", NewFile::appletMethods(), 0, 240, 2655, 1185);
    picServlet = placed<QWidget>(Frame3, "picServlet", 120, 240, 2655, 1455);
    Label7 = placed<QLabel>(picServlet, "Label7", 120, 480, 2295, 495);
    Label7->setText(QStringLiteral("There are no configurable properties for servlets."));
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setWordWrap(true);

    cmdOK = DialogSetup::okButton(this, 3600, 4320, 1095, 375);
    cmdCancel = DialogSetup::cancelButton(this, 4800, 4320, 1095, 375);

    // Tab order: the boxes a keyboard user fills first, then the choices, then the buttons.
    setTabOrder(txtClass, txtPackage);
    setTabOrder(txtPackage, txtSuperclass[0]);
    setTabOrder(txtSuperclass[0], txtSuperclass[1]);
    setTabOrder(txtSuperclass[1], txtInterface);
    setTabOrder(txtInterface, optApplication);
    setTabOrder(optApplication, optApplet);
    setTabOrder(optApplet, optServlet);
    setTabOrder(optServlet, chkAbstract);
    setTabOrder(chkAbstract, chkFinal);
    setTabOrder(chkFinal, lstImport);
    setTabOrder(lstImport, chkpublic);
    setTabOrder(chkpublic, lstMethods[0]);
    setTabOrder(lstMethods[0], lstMethods[1]);
    setTabOrder(lstMethods[1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(optApplication, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Application);
    });
    connect(optApplet, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Applet);
    });
    connect(optServlet, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(ClassType::Servlet);
    });
    DialogSetup::excludeEachOther(chkAbstract, chkFinal);
    connect(lstImport, &QListWidget::itemChanged, this, &NewFileWizard::importListClicked);
    connect(lstImport, &QListWidget::itemClicked, this, &NewFileWizard::importListClicked);
    connect(lstMethods[1], &QListWidget::itemChanged, this, &NewFileWizard::appletMethodClicked);
    connect(lstMethods[1], &QListWidget::itemClicked, this, &NewFileWizard::appletMethodClicked);
    connect(cmdOK, &QPushButton::clicked, this, &NewFileWizard::generate);
}

void NewFileWizard::load()
{
    optServlet->setEnabled(Settings::Servlets.load());
    itemOf(lstMethods[0], QStringLiteral("main( )"))->setCheckState(Qt::Checked);
    itemOf(lstMethods[1], QStringLiteral("init( )"))->setCheckState(Qt::Checked);
    picApplication->hide();
    picApplet->hide();
    picServlet->hide();

    switch (Settings::LastNew.load()) {
    case 1:
        optApplet->setChecked(true);
        break;
    case 2:
        (optServlet->isEnabled() ? optServlet : optApplication)->setChecked(true);
        break;
    default:
        // 0, or a value the program never stores.
        optApplication->setChecked(true);
        break;
    }
    // A keyboard user types the class name and presses Enter.
    txtClass->setFocus();
}

void NewFileWizard::chooseType(ClassType type)
{
    picApplication->setVisible(type == ClassType::Application);
    picApplet->setVisible(type == ClassType::Applet);
    picServlet->setVisible(type == ClassType::Servlet);

    // The two superclass boxes share one place: the free one for an application, the fixed
    // one for an applet or servlet.
    QLineEdit *front = txtSuperclass[type == ClassType::Application ? 0 : 1];
    QLineEdit *back = txtSuperclass[type == ClassType::Application ? 1 : 0];
    txtSuperclass[0]->setEnabled(type == ClassType::Application);
    front->show();
    front->raise();
    back->hide();

    if (type == ClassType::Applet)
        importListClicked();
    else if (type == ClassType::Servlet)
        txtSuperclass[1]->setText(QStringLiteral("HttpServlet"));
}

bool NewFileWizard::importChecked(const QString &item) const
{
    const QListWidgetItem *it = itemOf(lstImport, item);
    return it && it->checkState() == Qt::Checked;
}

void NewFileWizard::importListClicked()
{
    if (optApplet->isChecked())
        txtSuperclass[1]->setText(
            NewFile::appletSuperclass(importChecked(QStringLiteral("java.applet.*"))));
}

void NewFileWizard::appletMethodClicked(QListWidgetItem *item)
{
    if (!item || item->checkState() != Qt::Checked)
        return;
    if (item->text() == QLatin1String("update( )") || item->text() == QLatin1String("paint( )")) {
        if (QListWidgetItem *awt = itemOf(lstImport, QStringLiteral("java.awt.*")))
            awt->setCheckState(Qt::Checked); // itemChanged runs the import list's reaction
    }
}

NewFile::Choices NewFileWizard::choices() const
{
    NewFile::Choices c;
    c.type = optApplication->isChecked() ? ClassType::Application
             : optApplet->isChecked()    ? ClassType::Applet
                                         : ClassType::Servlet;
    c.className = txtClass->text();
    c.packageName = txtPackage->text();
    c.superclass = txtSuperclass[c.type == ClassType::Application ? 0 : 1]->text();
    c.interfaces = txtInterface->text();
    c.isAbstract = chkAbstract->isChecked();
    c.isFinal = chkFinal->isChecked();
    c.isPublic = chkpublic->isChecked();
    c.imports = checkedItems(lstImport);
    if (c.type != ClassType::Servlet)
        c.methods = checkedItems(lstMethods[c.type == ClassType::Application ? 0 : 1]);
    return c;
}

void NewFileWizard::generate()
{
    if (!DialogSetup::filledIn(txtClass, QStringLiteral("Error - no class name specified")))
        return;
    const NewFile::Choices c = choices();
    const GeneratedCode code = NewFile::generate(c, Layout::fromSettings());
    if (TextBox *text = activeTextBox()) {
        text->setText(code.text);
        text->setSelection(code.caret, 0);
        text->setFocus();
    }
    Settings::LastNew.store(int(c.type));
    accept();
}
