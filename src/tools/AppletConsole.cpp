/*
 * A modal dialog that runs the applet viewer through a ToolProcess and shows what it prints.
 * runViewer stores the output flag, shows the dialog, enables Stop and then starts the process.
 * The process's signals pass output to the box; when it finishes or fails to start, they swap the
 * buttons back so only Close is enabled. Esc and the close box go through reject and closeEvent,
 * which stop a running viewer instead of closing.
 */
#include "AppletConsole.h"

#include "OutputBox.h"
#include "ToolProcess.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QPushButton>

AppletConsole::AppletConsole(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAV"));
    setWindowTitle(tr("JDK appletviewer - Console Window"));
    ToolWindow::setFixedDialogFrame(this);
    setWindowModality(Qt::ApplicationModal);

    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));
    m_stop = new QPushButton(tr("S&top"), this);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    // Not auto-default, so Stop never becomes the default button when it has focus; Enter stays
    // with Close.
    m_stop->setAutoDefault(false);
    m_stop->setEnabled(false);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setDefault(true);
    m_close->setEnabled(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    m_process = new ToolProcess(this);
    connect(m_stop, &QPushButton::clicked, m_process, &ToolProcess::stop);
    connect(m_process, &ToolProcess::standardOutput, this, &AppletConsole::received);
    connect(m_process, &ToolProcess::standardError, this, [this](const QString &text) {
        // Error text is dropped, like standard output, when showOutput is off.
        if (m_showOutput)
            m_output->appendError(text);
    });
    connect(m_process, &ToolProcess::finished, this, &AppletConsole::finished);
    connect(m_process, &ToolProcess::failedToStart, this, &AppletConsole::failedToStart);

    ToolWindow::place(m_output, 8, 8, 537, 249);
    ToolWindow::place(m_stop, 296, 264, 121, 25);
    ToolWindow::place(m_close, 424, 264, 121, 25);
    ToolWindow::fixSizeAndCentre(this, ToolWindow::scaledX(553, this),
                                 ToolWindow::scaledY(297, this));
}

void AppletConsole::runViewer(const ToolCommand &command, const QString &folder, bool showOutput)
{
    m_showOutput = showOutput;
    m_process->setCommand(command);
    m_process->setWorkingDirectory(folder);
    // Modal from the start and never hidden in between: a window hidden and at once shown
    // again can stay unmapped under a window manager, leaving an unseen modal console that
    // blocks the program.
    show();
    // The buttons are switched before the start, so a start failure reported through failedToStart
    // can switch them back.
    setRunning(true);
    m_process->start();
}

void AppletConsole::showCompilerWarnings(const QString &text)
{
    m_output->appendWarning(text);
}

bool AppletConsole::isRunning() const
{
    return m_process->isRunning();
}

void AppletConsole::setRunning(bool running)
{
    m_stop->setEnabled(running);
    m_close->setEnabled(!running);
}

void AppletConsole::received(const QString &text)
{
    if (m_showOutput)
        m_output->appendText(text);
}

void AppletConsole::finished(const ToolExit &exit)
{
    // A stopped run adds a line saying so; either way the buttons go back to Close.
    if (exit.stopped)
        m_output->appendLine(stoppedLine());
    setRunning(false);
}

void AppletConsole::failedToStart(const QString &message)
{
    // After a start failure, Close is enabled and Stop disabled, so the console can still be
    // closed.
    Messages::inform(startFailureMessage(m_process->command(), message), Messages::Icon::Critical);
    setRunning(false);
}

void AppletConsole::reject()
{
    if (isRunning())
        m_process->stop();
    else
        QDialog::reject();
}

void AppletConsole::closeEvent(QCloseEvent *event)
{
    if (isRunning()) {
        m_process->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
