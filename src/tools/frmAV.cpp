#include "frmAV.h"

#include "OutputBox.h"
#include "ToolWindow.h"

#include <QCloseEvent>
#include <QPushButton>

frmAV::frmAV(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAV"));
    setWindowTitle(tr("JDK appletviewer - Console Window"));
    ToolWindow::setFixedDialogFrame(this);

    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setEnabled(false);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    ToolWindow::place(m_output, 8, 8, 537, 249);
    ToolWindow::place(m_close, 424, 264, 121, 25);
    ToolWindow::fixSizeAndCentre(this, ToolWindow::scaledX(553, this),
                                 ToolWindow::scaledY(297, this));
}

void frmAV::reject()
{
    if (m_close->isEnabled())
        QDialog::reject();
}

void frmAV::closeEvent(QCloseEvent *event)
{
    if (!m_close->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
