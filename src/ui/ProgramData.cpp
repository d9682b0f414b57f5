/*
 * Finds a bundled file beside the program, else in the build-time data folder relative to it; a
 * directory with that name does not count.
 */
#include "ProgramData.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramData {

QString find(const QString &applicationDir, const QString &name)
{
    const QDir program(applicationDir);
    for (const QString &folder : {QStringLiteral("."), QStringLiteral(ZEPHLYN_DATA_FROM_BINDIR)}) {
        QString file = QDir::cleanPath(program.filePath(folder + u'/' + name));
        if (QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

} // namespace ProgramData
