/*
 * Declares the New File dialog. Private handlers react to the type options and the two lists, and
 * the public choices() reads the controls into a NewFile::Choices.
 */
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
    // Reached through the options' toggled signals; it shows that type's panel and superclass box.
    void chooseType(NewFile::ClassType type);
    void importListClicked();
    void appletMethodClicked(QListWidgetItem *item);
    void generate();
    bool importChecked(const QString &item) const;

    QLabel *m_classNameLabel = nullptr;
    QLineEdit *m_classNameBox = nullptr;
    QLabel *m_packageLabel = nullptr;
    QLineEdit *m_packageBox = nullptr;
    QLabel *m_superclassLabel = nullptr;
    // Index 0 is the application's free box and index 1 is the fixed box that applets and servlets
    // use. Both share one place on the dialog, and only the box of the chosen type is shown.
    QLineEdit *m_superclassBoxes[2] = {};
    QLabel *m_interfacesLabel = nullptr;
    QLineEdit *m_interfacesBox = nullptr;
    QGroupBox *m_typeGroup = nullptr;
    QRadioButton *m_applicationOption = nullptr;
    QRadioButton *m_appletOption = nullptr;
    QRadioButton *m_servletOption = nullptr;
    QGroupBox *m_modifiersGroup = nullptr;
    QCheckBox *m_abstractCheck = nullptr;
    QCheckBox *m_finalCheck = nullptr;
    QGroupBox *m_importGroup = nullptr;
    QListWidget *m_importList = nullptr;
    QGroupBox *m_propertiesGroup = nullptr;
    QWidget *m_applicationPanel = nullptr;
    QCheckBox *m_publicClassCheck = nullptr;
    QLabel *m_applicationMethodsLabel = nullptr;
    // Index 0 holds the application's methods and index 1 the applet's; servlets have no list.
    QListWidget *m_methodLists[2] = {};
    QWidget *m_appletPanel = nullptr;
    QLabel *m_appletMethodsLabel = nullptr;
    QWidget *m_servletPanel = nullptr;
    QLabel *m_servletNoteLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
