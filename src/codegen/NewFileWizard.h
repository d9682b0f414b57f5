#pragma once

#include "NewFileGenerator.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// The New File wizard: the choices for a class skeleton. OK writes the skeleton into the
// frame's active editor window and remembers the type; Cancel writes nothing.
class NewFileWizard : public QDialog
{
    Q_OBJECT

public:
    explicit NewFileWizard(QWidget *parent = nullptr);
    ~NewFileWizard() override;

    // The wizard's choices as they stand.
    NewFile::Choices choices() const;

private:
    void createControls();
    void load();
    void chooseType(NewFile::ClassType type);
    void importListClicked();
    void appletMethodClicked(QListWidgetItem *item);
    void generate();
    bool importChecked(const QString &item) const;

    QLabel *Label4 = nullptr;
    QLineEdit *txtClass = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtPackage = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtSuperclass[2] = {};
    QLabel *Label5 = nullptr;
    QLineEdit *txtInterface = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optApplication = nullptr;
    QRadioButton *optApplet = nullptr;
    QRadioButton *optServlet = nullptr;
    QGroupBox *Frame4 = nullptr;
    QCheckBox *chkAbstract = nullptr;
    QCheckBox *chkFinal = nullptr;
    QGroupBox *Frame2 = nullptr;
    QListWidget *lstImport = nullptr;
    QGroupBox *Frame3 = nullptr;
    QWidget *picApplication = nullptr;
    QCheckBox *chkpublic = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lstMethods[2] = {};
    QWidget *picApplet = nullptr;
    QLabel *Label3 = nullptr;
    QWidget *picServlet = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
