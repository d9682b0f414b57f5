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
    // Serial collection and a heap that starts small keep the resident memory low (about 100
    // MB after checks of a 1,000-line file, against 300 MB with the JVM's defaults); the
    // quick compiler alone checks faster over the first minutes than with the optimising one
    // busy beside it; no performance data file in /tmp.
    return {java,
            {QStringLiteral("-XX:+UseSerialGC"), QStringLiteral("-XX:TieredStopAtLevel=1"),
             QStringLiteral("-XX:-UsePerfData"), QStringLiteral("-Xms32m"),
             QStringLiteral("-Xmx256m"), QStringLiteral("-jar"), jar},
            {}};
}

} // namespace CheckerLaunch
