#include "Startup.h"

#include "SingleInstance.h"
#include "documents/FileCommands.h"
#include "documents/Paths.h"
#include "frmMDI.h"
#include "frmSplash.h"
#include "options/OptionsCommand.h"
#include "settings/Settings.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

namespace Startup {

QString commandLineOf(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

void afterSplash(frmMDI &frame, const QString &commandLine, const QString &startFolder)
{
    frame.show();
    if (!commandLine.isEmpty()) {
        if (commandLine.endsWith(QLatin1String(".java"), Qt::CaseSensitive))
            OpenDocumentFile(Paths::absoluteFrom(startFolder, commandLine));
        else
            Messages::inform(QStringLiteral("Invalid file type: [") + commandLine +
                             QStringLiteral("]"));
    }
    if (Settings::FirstRun.load()) {
        Settings::FirstRun.store(false);
        const auto answer = Messages::ask(
            QStringLiteral("Welcome to Zephlyn!\r\nSince this is the first time you have run "
                           "this program, would you like to configure your options now?"),
            QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        if (answer == QMessageBox::Yes)
            ShowOptionsDialog();
    }
}

int run(const QString &commandLine)
{
    if (SingleInstance::handOffToRunningInstance(commandLine))
        return 0;

    // The frame's load step changes the current folder; a relative path was meant from here.
    const QString startFolder = QDir::currentPath();

    // The splash shows first and the frame is built while it is up, so that building it is
    // not added to the splash's time.
    auto *splash = new frmSplash;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    QElapsedTimer splashShown;
    splashShown.start();
    QApplication::processEvents(); // painted before the frame's building holds the thread

    frmMDI frame;
    frame.load();
    SingleInstance::becomeRunningInstance(frame);
    const int remaining = int(qMax<qint64>(0, 1500 - splashShown.elapsed()));
    // A precise timer: a coarse one may hold the splash up to 5 % (75 ms) longer.
    QTimer::singleShot(remaining, Qt::PreciseTimer, splash,
                       [splash, &frame, commandLine, startFolder] {
                           splash->close();
                           afterSplash(frame, commandLine, startFolder);
                       });
    return QApplication::exec();
}

} // namespace Startup
