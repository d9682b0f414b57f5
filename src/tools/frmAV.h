#pragma once

#include <QDialog>

class OutputBox;
class QPushButton;

// The appletviewer's console window. It cannot be closed while its Close button is
// disabled, that is while the appletviewer runs.
class frmAV : public QDialog
{
    Q_OBJECT

public:
    explicit frmAV(QWidget *parent = nullptr);

    OutputBox *txtOutput() const { return m_output; }
    QPushButton *cmdClose() const { return m_close; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    OutputBox *m_output = nullptr;
    QPushButton *m_close = nullptr;
};
