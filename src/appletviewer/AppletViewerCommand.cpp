#include "AppletViewerCommand.h"

#include "ui/ProgramData.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace OwnAppletViewer {

QString viewerJar(const QString &applicationDir)
{
    return ProgramData::find(applicationDir, QLatin1String(jarName));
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
