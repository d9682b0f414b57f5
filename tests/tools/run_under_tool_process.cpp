// Runs the program of its arguments as Zephlyn runs a tool, ending its runs with itself as
// Zephlyn does, and copies the program's standard output to its own.
#include "tools/ChildProcessGroups.h"
#include "tools/ToolProcess.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ChildProcessGroups::endWithApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    ToolProcess process;
    process.setCommand({arguments[1], arguments.mid(2)});
    QObject::connect(&process, &ToolProcess::standardOutput, [](const QString &text) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    QObject::connect(&process, &ToolProcess::finished, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&process, &ToolProcess::failedToStart, &app,
                     [] { QCoreApplication::exit(1); });
    process.start();
    return QCoreApplication::exec();
}
