// A second start of the program, reduced to its start test: exits 0 when it handed its
// files to a running instance, 1 when that instance did not take them, 3 when it would have
// started on its own.
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const CommandLine::Request request =
        CommandLine::parse(QCoreApplication::arguments().mid(1),
                           [](const QString &path) { return QFileInfo(path).isFile(); });
    switch (Startup::handOffToRunningInstance(request.files)) {
    case SingleInstance::HandOff::Delivered:
        return 0;
    case SingleInstance::HandOff::Undelivered:
        return 1;
    case SingleInstance::HandOff::RunHere:
        break;
    }
    return 3;
}
