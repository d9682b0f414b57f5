#include "Paths.h"

#include <QDir>

namespace Paths {

bool samePath(const QString &a, const QString &b)
{
    return a == b;
}

QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString absoluteFrom(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return folder.endsWith(u'/') ? folder + path : folder + u'/' + path;
}

} // namespace Paths
