#include "CheckerLaunch.h"

#include "ui/ProgramData.h"

namespace CheckerLaunch {

QString notMarked(const QString &why)
{
    return QStringLiteral("Errors are not marked as you type: ") + why;
}

QString checkerJar(const QString &applicationDir)
{
    return ProgramData::find(applicationDir, QLatin1String(jarName));
}

CheckerCommand command(const QString &java, const QString &jar)
{
    if (java.isEmpty())
        return {{}, {}, notMarked(QStringLiteral("no JDK was found."))};
    if (jar.isEmpty()) {
        return {{},
                {},
                notMarked(QStringLiteral("the checker (") + QLatin1String(jarName) +
                          QStringLiteral(") is not installed."))};
    }
    // Serial collection keeps the resident memory small and one compiler thread is plenty
    // for files of a few thousand lines; no performance data file in /tmp.
    return {java,
            {QStringLiteral("-XX:+UseSerialGC"), QStringLiteral("-XX:TieredStopAtLevel=1"),
             QStringLiteral("-XX:-UsePerfData"), QStringLiteral("-jar"), jar},
            {}};
}

} // namespace CheckerLaunch
