// A second process for the settings store tests:
//   "store SECTION KEY VALUE"   stores one value
//   "load SECTION KEY DEFAULT"  prints the value
//   "fill SECTION PREFIX COUNT" stores PREFIX1=1 to PREFIXn=n, one write each
//   "hold"                      takes the store's write lock, prints "held" and keeps the lock
//                               until a line arrives on its standard input
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("store")) {
        storeSetting(args[2], args[3], args[4]);
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("load")) {
        QTextStream(stdout) << loadSetting(args[2], args[3], args[4]);
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("fill")) {
        for (int i = 1; i <= args[4].toInt(); ++i)
            storeSetting(args[2], args[3] + QString::number(i), QString::number(i));
        return 0;
    }
    if (args.size() == 2 && args[1] == QLatin1String("hold")) {
        const SettingsFile::WriteLock lock(SettingsStore::filePath());
        if (!lock.held())
            return 1;
        QTextStream(stdout) << "held" << Qt::endl;
        char line[16];
        return std::fgets(line, sizeof line, stdin) ? 0 : 3;
    }
    return 2;
}
