/*
 * Builds the appletviewer console as a fixed-size window with an output box and Stop and Close
 * buttons, which the caller switches with setRunning. While Close is disabled, Esc and the close
 * box emit stopRequested instead of closing, so the window cannot go away while it shows a running
 * viewer.
 */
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
    m_stop = new QPushButton(tr("S&top"), this);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_stop->setAutoDefault(false);
    // Both buttons start disabled, so until the first setRunning call Esc and the close box also
    // only emit stopRequested.
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, &frmAV::stopRequested);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setEnabled(false);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    ToolWindow::place(m_output, 8, 8, 537, 249);
    ToolWindow::place(m_stop, 296, 264, 121, 25);
    ToolWindow::place(m_close, 424, 264, 121, 25);
    ToolWindow::fixSizeAndCentre(this, ToolWindow::scaledX(553, this),
                                 ToolWindow::scaledY(297, this));
}

void frmAV::setRunning(bool running)
{
    m_stop->setEnabled(running);
    m_close->setEnabled(!running);
}

void frmAV::reject()
{
    // Whether Close is enabled is the only record of "not running"; reject and closeEvent read it
    // rather than keeping a flag of their own.
    if (m_close->isEnabled())
        QDialog::reject();
    else
        Q_EMIT stopRequested();
}

void frmAV::closeEvent(QCloseEvent *event)
{
    if (!m_close->isEnabled()) {
        Q_EMIT stopRequested();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
