/*
 * Takes stamps of files through stat and fstat, and decides whether two paths name one file.
 * namesSameFile compares device and inode when both paths exist. When neither exists, it compares
 * the names that canonicalName builds. When only one exists, the answer is false.
 */
#include "FileStamp.h"

#include "Paths.h"

#include <QDir>

#include <cstdlib>

#include <sys/stat.h>

namespace {

// The path with "." and ".." taken out and its folder's symbolic links resolved, where the
// folder exists; the file itself need not.
QString canonicalName(const QString &path)
{
    // A relative path is taken from the current folder, so "A.java" and "./A.java" clean to one
    // absolute path before the folder is resolved.
    QString clean = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
    const QString folder = Paths::folderOf(clean);
    // realpath allocates its result when given null, hence the free below. It fails when the
    // folder does not exist, and then the cleaned path stands.
    char *resolved = ::realpath(Paths::nativeName(folder).constData(), nullptr);
    if (!resolved)
        return clean;
    QString canonical = Paths::fromNativeName(resolved);
    std::free(resolved);
    if (!canonical.endsWith(u'/'))
        canonical += u'/';
    return canonical + Paths::fileNameOf(clean);
}

FileStamp stampOf(const struct stat &st)
{
    // The time is kept in nanoseconds: seconds times 1000000000 plus the nanosecond part, so 5 s
    // and 7 ns give 5000000007.
    return {true,
            S_ISDIR(st.st_mode),
            quint64(st.st_dev),
            quint64(st.st_ino),
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    struct stat st = {};
    if (path.isEmpty() || ::stat(Paths::nativeName(path).constData(), &st) != 0)
        return {};
    return stampOf(st);
}

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return {};
    return stampOf(st);
}

bool namesSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const FileStamp first = FileStamp::of(a);
    const FileStamp second = FileStamp::of(b);
    if (first.exists && second.exists)
        return first.isSameFile(second);
    // One existing path and one missing path never match; two missing paths match by name alone.
    return first.exists == second.exists && canonicalName(a) == canonicalName(b);
}
