#pragma once

#include "MessagePlaces.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class DOSOutputs;
class OutputBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Run Application window: runs the compiled class with java, as often as the user
// likes, with optional arguments, and shows everything the program prints. While a program
// runs, the input line under the output feeds its standard input, and Stop, Esc or the
// close box end it; the other buttons wait for the run to end.
class frmRunApp : public QDialog
{
    Q_OBJECT

public:
    explicit frmRunApp(QWidget *parent = nullptr);
    ~frmRunApp() override;

    // Takes the class (the one last run for this source, else the one the source declares)
    // and makes the source's package root the current directory.
    void load(const QString &sourcePath, const QString &sourceText);

    QLineEdit *txtCN() const { return m_className; }
    QLineEdit *txtArgs() const { return m_arguments; }
    OutputBox *txtOutput() const { return m_output; }
    QLineEdit *txtInput() const { return m_input; }
    QPushButton *cmdCloseInput() const { return m_closeInput; }
    QPushButton *cmdRun() const { return m_run; }
    QPushButton *cmdStop() const { return m_stop; }
    QPushButton *cmdStartCW() const { return m_startCW; }
    QPushButton *cmdClear() const { return m_clear; }
    QPushButton *cmdClose() const { return m_close; }
    DOSOutputs *objDOS() const { return m_dos; }

    void run();

    // The place of the stack trace line the user chose (its file an absolute path); the
    // window closed for it.
    std::optional<SourcePlace> jumpTarget() const { return m_jumpTarget; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeControls();
    void setRunning(bool running);
    void sendInputLine();
    void closeInput();

    QLabel *m_label1 = nullptr;
    QLineEdit *m_className = nullptr;
    QLabel *m_label2 = nullptr;
    QLineEdit *m_arguments = nullptr;
    OutputBox *m_output = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_closeInput = nullptr;
    QWidget *m_buttons = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_startCW = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    DOSOutputs *m_dos = nullptr; // owned by the window, released by Close
    QString m_sourcePath;
    QString m_root; // the package root, where the program runs
    std::optional<SourcePlace> m_jumpTarget;
    QPointer<QWidget> m_focusBeforeRun; // gets the focus back when the run ends
};
