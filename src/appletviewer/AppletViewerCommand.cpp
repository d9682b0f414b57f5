#include "AppletViewerCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppletViewerCommand {

QString viewerJar(const QString &applicationDir)
{
    const QDir program(applicationDir);
    for (const QString &folder :
         {QStringLiteral("."), QStringLiteral(ZEPHLYN_VIEWER_FROM_BINDIR)}) {
        const QString jar =
            QDir::cleanPath(program.filePath(folder + u'/' + QLatin1String(jarName)));
        if (QFileInfo(jar).isFile())
            return jar;
    }
    return QString();
}

QString quoted(const QString &argument)
{
    QString text = argument;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return u'"' + text + u'"';
}

QString commandLine(const QString &pageName, bool appletviewerOnPath, const QString &jar)
{
    if (appletviewerOnPath || jar.isEmpty())
        return QStringLiteral("appletviewer ") + pageName;
    return QStringLiteral("java -cp ") + quoted(jar) + u' ' + QLatin1String(mainClass) + u' ' +
           quoted(pageName);
}

QString commandLineFor(const QString &pageName)
{
    const bool onPath = !QStandardPaths::findExecutable(QStringLiteral("appletviewer")).isEmpty();
    return commandLine(pageName, onPath, viewerJar(QCoreApplication::applicationDirPath()));
}

} // namespace AppletViewerCommand
