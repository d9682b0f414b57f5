#include "SettingsNotices.h"

#include "MainFrame.h"
#include "SplashScreen.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace SettingsNotices {
namespace {

// On the splash while it is up, and in the frame's status bar, which keeps it for a while
// after the frame shows.
void show(const QPointer<SplashScreen> &splash, const QString &text)
{
    if (splash && splash->isVisible())
        splash->showNotice(text);
    if (MainFrame *frame = MainFrame::instance())
        frame->showNotice(text);
}

} // namespace

void install(SplashScreen *splash)
{
    const QPointer<SplashScreen> shown = splash;
    SettingsFile::setNoticeHandler([shown](const QString &text) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        if (QThread::currentThread() == app->thread())
            show(shown, text);
        else
            QMetaObject::invokeMethod(app, [shown, text] { show(shown, text); });
    });
}

} // namespace SettingsNotices
