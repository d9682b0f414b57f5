// A second start of the program, reduced to its start test: exits 0 when it handed its
// command line to a running instance, 3 when it would have started on its own.
#include "app/SingleInstance.h"
#include "app/Startup.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString commandLine = Startup::commandLineOf(QCoreApplication::arguments());
    return SingleInstance::handOffToRunningInstance(commandLine) ? 0 : 3;
}
