#include "app/Startup.h"
#include "tools/ChildProcessGroups.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")
                            || std::getenv("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fprintf(stderr, "zephlyn: no display found; start it on a desktop, or without "
                             "one as: xvfb-run -a zephlyn [file.java]\n");
        return 1;
    }
    QApplication app(argc, argv);
    ChildProcessGroups::endWithApplication();
    QApplication::setApplicationName(QStringLiteral("Zephlyn"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2").arg(ZEPHLYN_VERSION_MAJOR).arg(ZEPHLYN_VERSION_MINOR));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/zephlyn.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("zephlyn"));
    return Startup::run(Startup::commandLineOf(QApplication::arguments()));
}
