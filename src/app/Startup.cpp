#include "Startup.h"

#include "MainFrame.h"
#include "SettingsNotices.h"
#include "SingleInstance.h"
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
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace Startup {

namespace {

// How long a later file of a hand-off waits for the running instance to take the one before.
constexpr int mailboxWait = 30000;

// The running instance empties its mailbox as it takes a file out; until then the next file
// must not overwrite it.
bool waitForEmptyMailbox()
{
    const QDeadlineTimer deadline(mailboxWait);
    while (!Settings::FileToOpen.load().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

bool handOffToRunningInstance(const QStringList &files)
{
    if (!SingleInstance::handOffToRunningInstance(files.value(0)))
        return false;
    for (qsizetype i = 1; i < files.size(); ++i) {
        if (!waitForEmptyMailbox() || !SingleInstance::handOffToRunningInstance(files[i])) {
            std::fprintf(stderr,
                         "zephlyn: the running instance did not take %s; it is not opened\n",
                         qPrintable(files[i]));
            break;
        }
    }
    return true;
}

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
    if (handOffToRunningInstance(files))
        return 0;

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
    return QApplication::exec();
}

} // namespace Startup
