/*
 * Starts the program. It first parses the raw command line, before Qt exists, to answer help,
 * version or an unknown option on the console. It refuses to start when no display is found.
 * Otherwise it builds the application, ties child process groups to it, sets its name, version and
 * icon, and hands the file arguments to Startup::run.
 */
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "tools/ChildProcessGroups.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

// The file test the command-line parser uses to tell file arguments apart; it is false for a
// folder or a path that does not exist.
bool isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and an unknown option are answered before Qt starts: they need no
    // display and never reach a running instance.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request early = CommandLine::parse(rawArguments, isFile);
    if (early.action == CommandLine::Action::Help) {
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    }
    if (early.action == CommandLine::Action::Version) {
        std::printf("%s\n", qPrintable(CommandLine::versionText()));
        return 0;
    }
    if (early.action == CommandLine::Action::UnknownOption) {
        std::fputs(qPrintable(CommandLine::unknownOptionText(early.unknownOption)), stderr);
        // Exit status 2 for a bad option, kept apart from 1 for no display.
        return 2;
    }

    // Any one of these variables being set counts as a display, so a run with QT_QPA_PLATFORM set
    // (offscreen, say) passes without X or Wayland.
    const bool hasDisplay =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fprintf(stderr, "zephlyn: no display found; start it on a desktop, or without "
                             "one as: xvfb-run -a zephlyn [file.java]\n");
        return 1;
    }
    QApplication app(argc, argv);
    ChildProcessGroups::endWithApplication();
    QApplication::setApplicationName(QStringLiteral("Zephlyn"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(ZEPHLYN_VERSION_MAJOR).arg(ZEPHLYN_VERSION_MINOR));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/zephlyn.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("zephlyn"));
    // Parsed again without the options Qt took for itself (-platform, -style, ...).
    return Startup::run(CommandLine::parse(QApplication::arguments().mid(1), isFile).files);
}
