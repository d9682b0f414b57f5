#include "SafeWrite.h"

#include "Paths.h"
#include "storage/Descriptor.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Descriptors::syncFolder;
using Descriptors::writeAll;
using Result = std::optional<WriteFailure>;
using SafeWrite::TwinKind;

// Every name the system allows, also one that is not valid UTF-8.
QByteArray nativePath(const QString &path)
{
    return Paths::nativeName(path);
}

constexpr QStringView twinAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype twinRandomLength = 4;
constexpr qsizetype twinSuffixLength = twinRandomLength + 2;
// The longest file name, in bytes, that the file systems of Linux take.
constexpr qsizetype nameMaximum = 255;
// Hashed in after the name of a copy, so that a copy's check differs from a replacement's.
constexpr char copyMark = '\x01';

// A twin's name is its stem, the separator and the six characters.
struct TwinForm {
    QString stem;
    QChar separator;
};

TwinForm formOf(const QString &fileName)
{
    const auto fits = [](const QString &stem) {
        return nativePath(stem).size() + 1 + twinSuffixLength <= nameMaximum;
    };
    if (fits(fileName))
        return {fileName, u'.'};
    QString stem = fileName;
    while (!stem.isEmpty() && !fits(stem)) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1); // never half a character
    }
    return {stem, u'~'};
}

// Two characters of the alphabet from FNV-1a over the whole file name, the separator, the
// random part and the kind: stable across runs and builds.
QString checkOf(const QString &fileName, QChar separator, QStringView random, TwinKind kind)
{
    QByteArray hashed = (fileName + separator + random.toString()).toUtf8();
    if (kind == TwinKind::Copy)
        hashed += copyMark;
    quint32 hash = 2166136261u;
    for (const char c : hashed) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    const qsizetype base = twinAlphabet.size();
    return QString(twinAlphabet[qsizetype(hash % base)]) +
           twinAlphabet[qsizetype(hash / base % base)];
}

QString randomPart()
{
    QString random;
    for (qsizetype i = 0; i < twinRandomLength; ++i)
        random += twinAlphabet[QRandomGenerator::global()->bounded(int(twinAlphabet.size()))];
    return random;
}

// Copies the whole content of `from` (whatever its offset) to `to` at its offset.
bool copyAll(int from, int to)
{
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(buffer.size()), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.constData(), got))
            return false;
        offset += got;
    }
}

// Whether two files hold the same bytes; false when either cannot be read.
bool sameContent(const QString &a, const QString &b)
{
    const Descriptor one(::open(nativePath(a).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const Descriptor other(::open(nativePath(b).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat oneInfo = {};
    struct stat otherInfo = {};
    if (!one.valid() || !other.valid() || ::fstat(one.get(), &oneInfo) != 0 ||
        ::fstat(other.get(), &otherInfo) != 0 || !S_ISREG(oneInfo.st_mode) ||
        !S_ISREG(otherInfo.st_mode) || oneInfo.st_size != otherInfo.st_size)
        return false;
    QByteArray oneBytes(1 << 18, Qt::Uninitialized);
    QByteArray otherBytes(1 << 18, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(one.get(), oneBytes.data(), size_t(oneBytes.size()), offset);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (::pread(other.get(), otherBytes.data(), size_t(got), offset) != got ||
            std::memcmp(oneBytes.constData(), otherBytes.constData(), size_t(got)) != 0)
            return false;
        offset += got;
    }
}

// The file the path names: symbolic links are followed, also to a file not yet there.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new replacement twin of the file in its folder, open for reading (to restore from it) and
// writing, created with `mode` (less the umask); -1 with errno set when it cannot be made.
int createTwin(const QString &target, mode_t mode, QString &twinPath, QString &random)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        random = randomPart();
        twinPath = info.path() + u'/' +
                   SafeWrite::twinName(info.fileName(), random, TwinKind::Replacement);
        const int fd =
            ::open(nativePath(twinPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeFile(const QString &path)
{
    ::unlink(nativePath(path).constData());
}

// Renames without replacing what may stand at the new name; where the file system cannot
// promise that, a plain rename (the name is random and checked, a clash all but impossible).
bool renameNoReplace(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, nativePath(from).constData(), AT_FDCWD, nativePath(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

struct Twin {
    QString path;
    qint64 modified;
};

// The twins of one kind beside the file, newest first. Only plain files of our own are taken.
QList<Twin> twinsOf(const QString &target, TwinKind kind)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir folder = info.dir();
    QList<Twin> twins;
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (SafeWrite::twinKindOf(name, entry) != kind)
            continue;
        const QString path = folder.filePath(entry);
        struct stat st = {};
        if (::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            twins.append({path, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
    }
    std::sort(twins.begin(), twins.end(),
              [](const Twin &a, const Twin &b) { return a.modified > b.modified; });
    return twins;
}

// Replacement twins left behind by an earlier save that did not finish: they never hold the
// only whole text, since the file was not touched while they were written.
void removeLeftoverTwins(const QString &target)
{
    for (const Twin &twin : twinsOf(target, TwinKind::Replacement))
        removeFile(twin.path);
}

// Puts the old text, kept in the copy, back into the file after a failed rewrite.
bool restoreFromCopy(int file, int copy, off_t oldSize)
{
    return ::lseek(file, 0, SEEK_SET) == 0 && copyAll(copy, file) &&
           ::ftruncate(file, oldSize) == 0 && ::fsync(file) == 0;
}

// Rewrites the file where it is, so that every name of it, its owner and its group stay.
Result rewriteInPlace(const QString &target, const QByteArray &bytes, const struct stat &old)
{
    Descriptor file(::open(nativePath(target).constData(), O_WRONLY | O_CLOEXEC));
    if (!file.valid())
        return lastFailure();
    const Descriptor reader(::open(nativePath(target).constData(), O_RDONLY | O_CLOEXEC));
    if (!reader.valid())
        return lastFailure();

    // A whole copy of the old text first, made under a replacement's name; once it is synced
    // it takes a copy's name, which says that a rewrite began: from there on, a crash leaves it
    // for the next open or save of the file to offer.
    QString twinPath;
    QString random;
    const Descriptor copy(createTwin(target, S_IRUSR | S_IWUSR, twinPath, random));
    if (!copy.valid())
        return lastFailure();
    if (!copyAll(reader.get(), copy.get()) || ::fsync(copy.get()) != 0) {
        const WriteFailure failure = lastFailure();
        removeFile(twinPath);
        return failure;
    }
    const QFileInfo info(target);
    const QString copyPath =
        info.path() + u'/' + SafeWrite::twinName(info.fileName(), random, TwinKind::Copy);
    if (!renameNoReplace(twinPath, copyPath)) {
        const WriteFailure failure = lastFailure();
        removeFile(twinPath);
        return failure;
    }
    syncFolder(info.path()); // the copy's name is on disk too

    // Room for a longer text is taken before the old text is touched, so a full disk is
    // found while the file is still whole (where the file system can reserve room at all).
    if (bytes.size() > old.st_size &&
        ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        const WriteFailure failure = lastFailure();
        removeFile(copyPath);
        return failure;
    }

    if (!writeAll(file.get(), bytes.constData(), bytes.size()) ||
        ::ftruncate(file.get(), off_t(bytes.size())) != 0 || ::fsync(file.get()) != 0) {
        const WriteFailure failure = lastFailure();
        // When even that fails, the copy keeps the old text for the user.
        if (restoreFromCopy(file.get(), copy.get(), old.st_size))
            removeFile(copyPath);
        return failure;
    }
    // The new text is synced: the copy has done its work.
    if (!file.close())
        return lastFailure();
    removeFile(copyPath);
    removeLeftoverTwins(target);
    return std::nullopt;
}

// Writes a twin and renames it over the file. `old` is the file's state, null for a new file.
Result replaceByTwin(const QString &target, const QByteArray &bytes, const struct stat *old)
{
    QString twinPath;
    QString random;
    // A new file gets the usual mode (the umask applies); a replacing twin stays private
    // until it has the old file's owner and mode.
    Descriptor twin(createTwin(target, old ? S_IRUSR | S_IWUSR : 0666, twinPath, random));
    if (!twin.valid())
        return lastFailure();
    const auto discardTwin = [&] {
        WriteFailure failure = lastFailure();
        removeFile(twinPath);
        return failure;
    };

    if (old) {
        struct stat made = {};
        if (::fstat(twin.get(), &made) != 0)
            return discardTwin();
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(twin.get(), old->st_uid, old->st_gid) != 0) {
            // A rename would hand the file to us: it is rewritten where it is instead.
            twin.close();
            removeFile(twinPath);
            return rewriteInPlace(target, bytes, *old);
        }
    }
    if (!writeAll(twin.get(), bytes.constData(), bytes.size()))
        return discardTwin();
    if (old && ::fchmod(twin.get(), old->st_mode & 07777) != 0)
        return discardTwin();
    if (::fsync(twin.get()) != 0 || !twin.close())
        return discardTwin();
    if (::rename(nativePath(twinPath).constData(), nativePath(target).constData()) != 0)
        return discardTwin();
    syncFolder(QFileInfo(target).path());
    removeLeftoverTwins(target);
    return std::nullopt;
}

// A device or a pipe cannot be replaced; what is written goes straight to it. A pipe without
// a reader fails at once instead of blocking the program.
Result writeToDevice(const QString &target, const QByteArray &bytes)
{
    Descriptor device(::open(nativePath(target).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!device.valid())
        return lastFailure();
    const int flags = ::fcntl(device.get(), F_GETFL);
    if (flags < 0 || ::fcntl(device.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return lastFailure();
    if (!writeAll(device.get(), bytes.constData(), bytes.size()) || !device.close())
        return lastFailure();
    return std::nullopt;
}

} // namespace

std::optional<WriteFailure> writeFileSafely(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return failureOf(ENOENT);
    const QString target = resolvedTarget(path);
    struct stat old = {};
    if (::stat(nativePath(target).constData(), &old) != 0) {
        if (errno != ENOENT)
            return lastFailure();
        return replaceByTwin(target, bytes, nullptr);
    }
    if (S_ISDIR(old.st_mode))
        return failureOf(EISDIR);
    if (!S_ISREG(old.st_mode))
        return writeToDevice(target, bytes);
    if (old.st_nlink > 1)
        return rewriteInPlace(target, bytes, old);
    return replaceByTwin(target, bytes, &old);
}

namespace SafeWrite {

QString twinName(const QString &fileName, QStringView random, TwinKind kind)
{
    const TwinForm form = formOf(fileName);
    return form.stem + form.separator + random.toString() +
           checkOf(fileName, form.separator, random, kind);
}

std::optional<TwinKind> twinKindOf(const QString &fileName, const QString &candidate)
{
    const TwinForm form = formOf(fileName);
    if (candidate.size() != form.stem.size() + 1 + twinSuffixLength ||
        !candidate.startsWith(form.stem) || candidate[form.stem.size()] != form.separator)
        return std::nullopt;
    const QStringView suffix = QStringView(candidate).right(twinSuffixLength);
    for (const QChar c : suffix) {
        if (!twinAlphabet.contains(c))
            return std::nullopt;
    }
    for (const TwinKind kind : {TwinKind::Replacement, TwinKind::Copy}) {
        if (twinName(fileName, suffix.left(twinRandomLength), kind) == candidate)
            return kind;
    }
    return std::nullopt;
}

QStringList unfinishedRewrites(const QString &path)
{
    const QString target = resolvedTarget(path);
    QStringList copies;
    for (const Twin &copy : twinsOf(target, TwinKind::Copy)) {
        if (sameContent(copy.path, target))
            removeFile(copy.path);
        else
            copies.append(copy.path);
    }
    return copies;
}

void removeCopy(const QString &copyPath)
{
    removeFile(copyPath);
}

} // namespace SafeWrite
