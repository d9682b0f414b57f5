#include "CommandWindow.h"

#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QStringList CommandPromptGuesses()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("cmd"), QStringLiteral("command.com")};
#else
    return {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")};
#endif
}

bool StartProgram(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return false;
    QString program;
    QStringList arguments;
    // A picked program's full path is taken whole, blanks and all.
    if (QDir::isAbsolutePath(commandLine) && QFileInfo(commandLine).isFile()) {
        program = commandLine;
    } else {
        arguments = QProcess::splitCommand(commandLine);
        if (arguments.isEmpty())
            return false;
        program = arguments.takeFirst();
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    return process.startDetached();
}

void StartCommandWindow()
{
    if (StartProgram(Settings::CmdPath.load()))
        return;
    for (const QString &guess : CommandPromptGuesses()) {
        if (StartProgram(guess)) {
            Settings::CmdPath.store(guess);
            return;
        }
    }
    const auto answer =
        Messages::ask(QObject::tr("Zephlyn was unable to locate your command prompt program.\r\n"
                                  "Would you like to locate this file yourself?"),
                      QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
    if (answer != QMessageBox::Yes)
        return;
    Workspace *workspace = Workspace::instance();
    if (!workspace)
        return;
    FileDialog &dialog = workspace->locateProgramDialog();
    dialog.setTitle(QObject::tr("Locate Command Prompt program"));
    dialog.setInitialFolder(QDir::homePath());
    const std::optional<QString> chosen =
        dialog.show(FileDialog::Mode::Open, workspace->dialogParent());
    if (!chosen || chosen->isEmpty())
        return;
    StartProgram(*chosen);
    Settings::CmdPath.store(*chosen);
    dialog.setFileName(QString());
}
