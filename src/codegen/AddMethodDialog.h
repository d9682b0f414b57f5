#pragma once

#include "AddMethodGenerator.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Add Method dialog: OK inserts a method at the caret of the frame's active editor
// window, replacing its selection; Cancel inserts nothing.
class AddMethodDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddMethodDialog(QWidget *parent = nullptr);
    ~AddMethodDialog() override;

    AddMethod::Choices choices() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void returnTypeChosen(int index);
    void setOtherBoxEnabled(bool enabled);
    void generate();

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtArgs = nullptr;
    QGroupBox *fraAccess = nullptr;
    QRadioButton *optDefault = nullptr;
    QRadioButton *optPublic = nullptr;
    QRadioButton *optProtected = nullptr;
    QRadioButton *optPrivate = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkStatic = nullptr;
    QCheckBox *chkAbstract = nullptr;
    QCheckBox *chkFinal = nullptr;
    QGroupBox *fraReturn = nullptr;
    QRadioButton *optReturn[6] = {};
    QRadioButton *optOther = nullptr;
    QLineEdit *txtOther = nullptr;
    QCheckBox *chkArray = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
