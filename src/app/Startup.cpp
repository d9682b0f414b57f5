#include "Startup.h"

#include "MainFrame.h"
#include "SettingsNotices.h"
#include "SplashScreen.h"
#include "documents/FileCommands.h"
#include "documents/LastSession.h"
#include "documents/OpenLocation.h"
#include "documents/Paths.h"
#include "documents/Recovery.h"
#include "marks/CodeMarks.h"
#include "options/OptionsCommand.h"
#include "settings/Settings.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace Startup {

SingleInstance::HandOff handOffToRunningInstance(const QStringList &files)
{
    return SingleInstance::handOffToRunningInstance(files);
}

namespace {

// Files handed over while this instance was ending (under the exit question, say) were
// promised to the later start: a new instance opens them.
void handOnUnopenedFiles()
{
    const QStringList unopened = SingleInstance::leave();
    if (unopened.isEmpty())
        return;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), unopened)) {
        for (const QString &file : unopened)
            std::fprintf(stderr,
                         "Zephlyn: %s was handed over as this instance ended and is "
                         "not opened\n",
                         qPrintable(file));
    }
}

} // namespace

void afterSplash(MainFrame &frame, const QStringList &files, const QString &startFolder)
{
    frame.show();
    Recovery::offerLeftOvers();
    LastSession::reopen();
    for (const QString &file : files)
        openFromCommandLine(Paths::absoluteFrom(startFolder, file));
    if (Settings::FirstRun.load()) {
        Settings::FirstRun.store(false);
        const auto answer = Messages::ask(
            QStringLiteral("Welcome to Zephlyn!\r\nSince this is the first time you have run "
                           "this program, would you like to configure your options now?"),
            QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        if (answer == QMessageBox::Yes)
            showOptionsDialog();
    }
}

int run(const QStringList &files)
{
    switch (handOffToRunningInstance(files)) {
    case SingleInstance::HandOff::Delivered:
        return 0;
    case SingleInstance::HandOff::Undelivered:
        return 1;
    case SingleInstance::HandOff::RunHere:
        break;
    }

    // The frame's load step changes the current folder; a relative path was meant from here.
    const QString startFolder = QDir::currentPath();

    // The splash shows first and the frame is built while it is up, so that building it is
    // not added to the splash's time.
    auto *splash = new SplashScreen;
    SettingsNotices::install(splash);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    QElapsedTimer splashShown;
    splashShown.start();
    // On screen before the frame's building holds the thread, which a wait for the settings
    // lock may do for seconds: the window system is given a moment to map it.
    const QDeadlineTimer mapped(500);
    while (splash->windowHandle() && !splash->windowHandle()->isExposed() && !mapped.hasExpired()) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    QApplication::processEvents();

    CodeMarks::install();
    MainFrame frame;
    frame.load();
    SingleInstance::becomeRunningInstance(frame);
    const int remaining = int(qMax<qint64>(0, 1500 - splashShown.elapsed()));
    // A precise timer: a coarse one may hold the splash up to 5 % (75 ms) longer.
    QTimer::singleShot(remaining, Qt::PreciseTimer, splash, [splash, &frame, files, startFolder] {
        splash->close();
        afterSplash(frame, files, startFolder);
    });
    const int exitCode = QApplication::exec();
    handOnUnopenedFiles();
    return exitCode;
}

} // namespace Startup
