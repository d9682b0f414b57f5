/*
 * Declares the Add Method dialog's widgets and the steps that wire them together. createControls
 * builds the widgets, returnTypeChosen and setOtherBoxEnabled keep the return-type controls
 * consistent, and generate inserts the code.
 */
#pragma once

#include "AddMethodGenerator.h"

#include <QDialog>

// Forward declarations are enough here, since this header holds only pointers to these types.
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

    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QLabel *m_argumentsLabel = nullptr;
    QLineEdit *m_argumentsBox = nullptr;
    QGroupBox *m_scopeGroup = nullptr;
    QRadioButton *m_packageScopeOption = nullptr;
    QRadioButton *m_publicOption = nullptr;
    QRadioButton *m_protectedOption = nullptr;
    QRadioButton *m_privateOption = nullptr;
    QGroupBox *m_propertiesGroup = nullptr;
    QCheckBox *m_staticCheck = nullptr;
    QCheckBox *m_abstractCheck = nullptr;
    QCheckBox *m_finalCheck = nullptr;
    QGroupBox *m_returnTypeGroup = nullptr;
    // Indexed like AddMethod::returnTypes(); the Other option is kept in its own member.
    QRadioButton *m_returnTypeOptions[6] = {};
    QRadioButton *m_otherTypeOption = nullptr;
    QLineEdit *m_otherTypeBox = nullptr;
    QCheckBox *m_arrayCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
