/*
 * Runs one javac process. Standard output and error both feed received, which keeps up to
 * OutputLimit characters and forwards every piece through output. Both the process's finished and
 * failedToStart go through end, which takes down the status-bar progress and emits finished with
 * the kept output.
 */
#include "CompileRun.h"

#include "ToolTexts.h"

#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>

std::optional<int> CompileRun::Result::exitStatus() const
{
    // A stopped run reports no status, even when the process left an exit code.
    return exit.stopped ? std::nullopt : exit.exitCode;
}

CompileRun::CompileRun(const QString &root, const ToolCommand &command, QObject *parent)
    : QObject(parent)
    , m_process(new ToolProcess(this))
    , m_fileName(QFileInfo(command.arguments.value(command.arguments.size() - 1)).fileName())
{
    m_process->setCommand(command);
    m_process->setWorkingDirectory(root);
    connect(m_process, &ToolProcess::standardOutput, this, &CompileRun::received);
    connect(m_process, &ToolProcess::standardError, this, &CompileRun::received);
    connect(m_process, &ToolProcess::finished, this, [this](const ToolExit &exit) {
        Result result;
        result.exit = exit;
        end(std::move(result));
    });
    connect(m_process, &ToolProcess::failedToStart, this, [this](const QString &message) {
        Result result;
        result.failure = startFailureMessage(m_process->command(), message);
        end(std::move(result));
    });
}

CompileRun::~CompileRun()
{
    removeProgress();
}

void CompileRun::start(QStatusBar *statusBar)
{
    m_output.clear();
    m_statusBar = statusBar;
    if (m_statusBar) {
        m_statusBar->showMessage(tr("Compiling %1...").arg(m_fileName));
        m_stop = new QPushButton(tr("Stop"), m_statusBar);
        m_stop->setObjectName(QStringLiteral("cmdStopCompile"));
        m_statusBar->addPermanentWidget(m_stop);
        connect(m_stop, &QPushButton::clicked, m_process, &ToolProcess::stop);
    }
    m_process->start();
}

void CompileRun::stop()
{
    m_process->stop();
}

void CompileRun::received(const QString &text)
{
    // With 1,048,000 characters kept, a 1000-character piece adds only 576 and fills the 1 MiB
    // limit, yet the whole piece is still emitted.
    if (m_output.size() < OutputLimit)
        m_output += QStringView(text).left(OutputLimit - m_output.size());
    Q_EMIT output(text);
}

void CompileRun::end(Result result)
{
    removeProgress();
    result.output = m_output;
    Q_EMIT finished(result);
}

void CompileRun::removeProgress()
{
    // m_stop is a QPointer, so it is null if the status bar already destroyed the button, and
    // deleting null does nothing. The destructor also calls this, so an abandoned compile leaves
    // no button behind.
    delete m_stop;
    if (m_statusBar)
        m_statusBar->clearMessage();
    m_statusBar = nullptr;
}
