#pragma once

#include <QDialog>

class DOSOutputs;
class OutputBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Run Application window: runs the compiled class with java, as often as the user
// likes, with optional arguments, and shows everything the program prints. While a run is
// in progress its buttons are disabled and the window does not close.
class frmRunApp : public QDialog
{
    Q_OBJECT

public:
    explicit frmRunApp(QWidget *parent = nullptr);
    ~frmRunApp() override;

    // Takes the class from the source and makes its package root the current directory.
    void load(const QString &sourcePath, const QString &sourceText);

    QLineEdit *txtCN() const { return m_className; }
    QLineEdit *txtArgs() const { return m_arguments; }
    OutputBox *txtOutput() const { return m_output; }
    QPushButton *cmdRun() const { return m_run; }
    QPushButton *cmdStartCW() const { return m_startCW; }
    QPushButton *cmdClear() const { return m_clear; }
    QPushButton *cmdClose() const { return m_close; }
    DOSOutputs *objDOS() const { return m_dos; }

    void run();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeControls();
    void setButtonsEnabled(bool enabled);

    QLabel *m_label1 = nullptr;
    QLineEdit *m_className = nullptr;
    QLabel *m_label2 = nullptr;
    QLineEdit *m_arguments = nullptr;
    OutputBox *m_output = nullptr;
    QWidget *m_buttons = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_startCW = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    DOSOutputs *m_dos = nullptr; // owned by the window, released by Close
    bool m_readsInput = false;
};
