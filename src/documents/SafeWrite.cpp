#include "SafeWrite.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = std::optional<WriteFailure>;

constexpr QStringView twinAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype twinRandomLength = 4;
constexpr qsizetype twinSuffixLength = twinRandomLength + 2;

// A file descriptor that is closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Some file systems report a failed write only when the file is closed.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

WriteFailure failureOf(int error)
{
    return {error, QString::fromStdString(std::generic_category().message(error))};
}

// The failure of the call that has just failed, read before anything else can change errno.
WriteFailure lastFailure()
{
    return failureOf(errno);
}

// Every name the system allows, also one that is not valid UTF-8.
QByteArray nativePath(const QString &path)
{
    return Paths::nativeName(path);
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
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

// The file the path names: symbolic links are followed, also to a file not yet there.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new twin of the file in its folder, open for reading (to restore from it) and writing,
// created with `mode` (less the umask); -1 with errno set when it cannot be made.
int createTwin(const QString &target, mode_t mode, QString &twinPath)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString random;
        for (qsizetype i = 0; i < twinRandomLength; ++i)
            random += twinAlphabet[QRandomGenerator::global()->bounded(int(twinAlphabet.size()))];
        twinPath = info.path() + u'/' + SafeWrite::twinName(name, random);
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

// Makes a rename in the folder durable; a failure here cannot undo the save and is not one.
void syncFolder(const QString &folder)
{
    const Descriptor fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Twins of the file left behind by an earlier save that did not finish (a crash, a kill).
// Only plain files of our own are taken.
void removeLeftoverTwins(const QString &target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir folder = info.dir();
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!SafeWrite::isTwinOf(name, entry))
            continue;
        const QString path = folder.filePath(entry);
        struct stat st = {};
        if (::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            removeFile(path);
    }
}

// Puts the old text, kept in the twin, back into the file after a failed rewrite.
bool restoreFromTwin(int file, int twin, off_t oldSize)
{
    return ::lseek(file, 0, SEEK_SET) == 0 && copyAll(twin, file) &&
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

    // A whole copy of the old text first: a crash while the file is rewritten leaves it here.
    QString twinPath;
    Descriptor twin(createTwin(target, S_IRUSR | S_IWUSR, twinPath));
    if (!twin.valid())
        return lastFailure();
    if (!copyAll(reader.get(), twin.get()) || ::fsync(twin.get()) != 0) {
        const WriteFailure failure = lastFailure();
        removeFile(twinPath);
        return failure;
    }
    syncFolder(QFileInfo(target).path()); // the copy's name is on disk too

    // Room for a longer text is taken before the old text is touched, so a full disk is
    // found while the file is still whole (where the file system can reserve room at all).
    if (bytes.size() > old.st_size &&
        ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        const WriteFailure failure = lastFailure();
        removeFile(twinPath);
        return failure;
    }

    if (!writeAll(file.get(), bytes.constData(), bytes.size()) ||
        ::ftruncate(file.get(), off_t(bytes.size())) != 0 || ::fsync(file.get()) != 0) {
        const WriteFailure failure = lastFailure();
        // When even that fails, the twin keeps the old text for the user.
        if (restoreFromTwin(file.get(), twin.get(), old.st_size))
            removeFile(twinPath);
        return failure;
    }
    if (!file.close())
        return lastFailure();
    removeFile(twinPath);
    removeLeftoverTwins(target);
    return std::nullopt;
}

// Writes a twin and renames it over the file. `old` is the file's state, null for a new file.
Result replaceByTwin(const QString &target, const QByteArray &bytes, const struct stat *old)
{
    QString twinPath;
    // A new file gets the usual mode (the umask applies); a replacing twin stays private
    // until it has the old file's owner and mode.
    Descriptor twin(createTwin(target, old ? S_IRUSR | S_IWUSR : 0666, twinPath));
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

QString twinName(const QString &fileName, QStringView random)
{
    QString name = fileName + u'.' + random.toString();
    // FNV-1a over the name and the random part: stable across runs and builds.
    quint32 hash = 2166136261u;
    for (const char c : name.toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    const qsizetype base = twinAlphabet.size();
    name += twinAlphabet[qsizetype(hash % base)];
    name += twinAlphabet[qsizetype(hash / base % base)];
    return name;
}

bool isTwinOf(const QString &fileName, const QString &candidate)
{
    if (candidate.size() != fileName.size() + 1 + twinSuffixLength ||
        !candidate.startsWith(fileName) || candidate[fileName.size()] != u'.')
        return false;
    const QStringView suffix = QStringView(candidate).right(twinSuffixLength);
    for (const QChar c : suffix) {
        if (!twinAlphabet.contains(c))
            return false;
    }
    return twinName(fileName, suffix.left(twinRandomLength)) == candidate;
}

} // namespace SafeWrite
