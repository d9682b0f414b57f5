#include "AppletViewerCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace OwnAppletViewer {

QString viewerJar(const QString &applicationDir)
{
    const QDir program(applicationDir);
    for (const QString &folder :
         {QStringLiteral("."), QStringLiteral(ZEPHLYN_VIEWER_FROM_BINDIR)}) {
        QString jar = QDir::cleanPath(program.filePath(folder + u'/' + QLatin1String(jarName)));
        if (QFileInfo(jar).isFile())
            return jar;
    }
    return QString();
}

QString jarToUse(bool appletviewerOnPath, const QString &jar)
{
    return appletviewerOnPath ? QString() : jar;
}

QString jarToUseNow()
{
    const bool onPath = !QStandardPaths::findExecutable(QStringLiteral("appletviewer")).isEmpty();
    return jarToUse(onPath, viewerJar(QCoreApplication::applicationDirPath()));
}

} // namespace OwnAppletViewer
