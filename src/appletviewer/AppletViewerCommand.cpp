/*
 * Finds our applet viewer's jar through ProgramData, and chooses it only when the JDK's
 * appletviewer is not on the search path.
 */
#include "AppletViewerCommand.h"

#include "ui/ProgramData.h"

namespace OwnAppletViewer {

QString viewerJar(const QString &applicationDir)
{
    return ProgramData::find(applicationDir, QLatin1String(jarName));
}

QString jarToUse(bool appletviewerOnPath, const QString &jar)
{
    return appletviewerOnPath ? QString() : jar;
}

} // namespace OwnAppletViewer
