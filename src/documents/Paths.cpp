#include "Paths.h"

#include "TextCodec.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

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

QByteArray nativeName(const QString &path)
{
    return TextCodec::encode(path);
}

QString fromNativeName(const QByteArray &bytes)
{
    return TextCodec::decode(bytes);
}

namespace {

bool exists(const QString &path)
{
    struct stat st = {};
    return ::lstat(nativeName(path).constData(), &st) == 0;
}

// How a name with bytes that are not UTF-8 reaches us from elsewhere: each such byte as U+FFFD
// (Qt's own conversion of names) or, once written to a text file, as "?".
bool mayStandFor(const QString &received, const QByteArray &entry)
{
    const QString decoded = QFile::decodeName(entry);
    if (decoded == received)
        return true;
    return QString(decoded).replace(QChar::ReplacementCharacter, u'?') == received;
}

// The one entry of `folder` that `name` may stand for; empty when none or several do.
QString matchingEntry(const QString &folder, const QString &name)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(
        ::opendir(nativeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData()),
        ::closedir);
    if (!dir)
        return {};
    QString found;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray bytes(entry->d_name);
        if (!mayStandFor(name, bytes))
            continue;
        if (!found.isEmpty())
            return {};
        found = fromNativeName(bytes);
    }
    return found;
}

} // namespace

QString existingName(const QString &path)
{
    const bool received = path.contains(QChar::ReplacementCharacter) || path.contains(u'?');
    if (!received || !path.startsWith(u'/') || exists(path))
        return path;
    QString resolved;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        QString next = resolved + u'/' + part;
        if (!exists(next)) {
            const QString entry = matchingEntry(resolved, part);
            if (entry.isEmpty())
                return path;
            next = resolved + u'/' + entry;
        }
        resolved = next;
    }
    return resolved;
}

} // namespace Paths
