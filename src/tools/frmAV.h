#pragma once

#include <QDialog>

class OutputBox;
class QPushButton;

// The appletviewer's console window. While the appletviewer runs, Close is disabled and
// Stop, Esc and the close box ask for the viewer to be stopped instead.
class frmAV : public QDialog
{
    Q_OBJECT

public:
    explicit frmAV(QWidget *parent = nullptr);

    OutputBox *txtOutput() const { return m_output; }
    QPushButton *cmdStop() const { return m_stop; }
    QPushButton *cmdClose() const { return m_close; }

    // Running: Stop enabled and Close disabled; not running: the other way round.
    void setRunning(bool running);

Q_SIGNALS:
    void stopRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    OutputBox *m_output = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_close = nullptr;
};
