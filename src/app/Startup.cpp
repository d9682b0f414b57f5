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
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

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

// Calls `then` once, at the first exposure of `window` (nothing for a null window).
void whenExposed(QWindow *window, std::function<void()> then)
{
    class ExposeWatch : public QObject
    {
    public:
        ExposeWatch(QWindow *window, std::function<void()> then)
            : QObject(window)
            , m_then(std::move(then))
        {
            window->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
                m_then();
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };
    if (window)
        new ExposeWatch(window, std::move(then));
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
    // The frame is built once the splash is on screen: building it holds the thread, a wait
    // for the settings lock for seconds, and the splash's note must show meanwhile. The window
    // system says so by exposing the splash; a platform that never does gets 500 ms.
    std::unique_ptr<MainFrame> frame;
    const auto buildFrame = [&frame, splash, splashShown, files, startFolder] {
        if (frame)
            return;
        CodeMarks::install();
        frame = std::make_unique<MainFrame>();
        frame->load();
        SingleInstance::becomeRunningInstance(*frame);
        const int remaining = int(qMax<qint64>(0, 1500 - splashShown.elapsed()));
        // A precise timer: a coarse one may hold the splash up to 5 % (75 ms) longer.
        QTimer::singleShot(remaining, Qt::PreciseTimer, splash,
                           [splash, shown = frame.get(), files, startFolder] {
                               splash->close();
                               afterSplash(*shown, files, startFolder);
                           });
    };
    // After the exposure has been handled, so that the splash is painted first.
    whenExposed(splash->windowHandle(), [buildFrame] { QTimer::singleShot(0, buildFrame); });
    QTimer::singleShot(500, buildFrame);
    const int exitCode = QApplication::exec();
    handOnUnopenedFiles();
    return exitCode;
}

} // namespace Startup
