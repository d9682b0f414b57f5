// A second process for the documents tests:
//   "addrecent BARRIER PATH"  once the file BARRIER exists, adds PATH to the recent files
//   "write PATH SIZE CHAR"    saves SIZE times the character CHAR as the file PATH
#include "documents/RecentFiles.h"
#include "documents/SafeWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("addrecent")) {
        while (!QFile::exists(args[2]))
            QThread::usleep(200);
        addRecentFile(args[3]);
        return 0;
    }
    if (args.size() == 5 && args[1] == QLatin1String("write")) {
        const std::optional<WriteFailure> failure =
            writeFileSafely(args[2], QByteArray(args[3].toLongLong(), args[4].at(0).toLatin1()));
        if (failure)
            QTextStream(stdout) << failure->description << Qt::endl;
        return failure ? 1 : 0;
    }
    return 2;
}
