// A second process for the settings store tests: "store SECTION KEY VALUE" or
// "load SECTION KEY DEFAULT" (prints the value).
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("store")) {
        StoreSetting(args[2], args[3], args[4]);
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("load")) {
        QTextStream(stdout) << LoadSetting(args[2], args[3], args[4]);
        return 0;
    }
    return 2;
}
