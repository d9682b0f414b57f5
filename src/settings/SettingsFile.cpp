#include "SettingsFile.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFile {
namespace {

// A change of the file shows in its change time, but only at the file system's granularity
// (a clock tick of a few milliseconds here, whole seconds on some file systems): a file
// changed less than this long ago could change again with the same times, so its parse is
// not reused.
constexpr qint64 settledNanoseconds = 2'000'000'000;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What tells one state of the file from another without reading it. Every write of the
// store renames a new file into place (a new inode); any other writer changes the size or
// the change time, which no program can set back.
struct Identity {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const Identity &) const = default;
};

struct LastParse {
    QMutex mutex;
    Identity identity;
    std::shared_ptr<const IniText::IniFile> ini;
};

LastParse &lastParse()
{
    static LastParse last;
    return last;
}

void report(const QString &line)
{
    QTextStream(stderr) << "Zephlyn: " << line << Qt::endl;
}

std::shared_ptr<const IniText::IniFile> empty()
{
    static const auto none = std::make_shared<const IniText::IniFile>();
    return none;
}

// Moves a file beyond the size limit out of the way, under the write lock, so that only one
// process moves it and nobody writes meanwhile.
void setAside(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_size <= sizeLimit)
        return; // another process has dealt with it
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = stem + u'-' + QString::number(n);
    const QString size = QString::number(st.st_size);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
        report(QStringLiteral("the settings file %1 (%2 bytes, more than %3) is damaged; it was "
                              "moved to %4 and the defaults are used")
                   .arg(path, size, QString::number(sizeLimit), aside));
    else
        report(QStringLiteral("the settings file %1 (%2 bytes, more than %3) is damaged and "
                              "cannot be moved aside (%4); the defaults are used")
                   .arg(path, size, QString::number(sizeLimit),
                        QString::fromLocal8Bit(std::strerror(errno))));
}

std::shared_ptr<const IniText::IniFile> readFile(const QString &path, bool lockHeld)
{
    // One open file for the times and the bytes, so both belong to the same file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return empty();
    QFile file;
    struct stat st = {};
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || ::fstat(fd, &st) != 0)
        return empty();
    if (st.st_size > sizeLimit) {
        file.close();
        if (lockHeld) {
            setAside(path);
        } else {
            const WriteLock lock(path);
            setAside(path);
        }
        return empty();
    }

    const Identity identity{
        path, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    LastParse &last = lastParse();
    const QMutexLocker locker(&last.mutex);
    if (last.ini && last.identity == identity)
        return last.ini;
    auto ini = std::make_shared<const IniText::IniFile>(IniText::parse(file.readAll()));
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = identity.changed < nanoseconds(now) - settledNanoseconds;
    last.identity = identity;
    last.ini = settled ? ini : nullptr;
    return ini;
}

} // namespace

WriteLock::WriteLock(const QString &settingsPath)
    : m_fd(::open(QFile::encodeName(settingsPath + QStringLiteral(".lock")).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(std::exchange(m_fd, -1));
            return;
        }
    }
}

WriteLock::~WriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

std::shared_ptr<const IniText::IniFile> read(const QString &path)
{
    return readFile(path, false);
}

std::shared_ptr<const IniText::IniFile> read(const QString &path, const WriteLock &)
{
    return readFile(path, true);
}

void replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return;
    report(
        QStringLiteral("the settings could not be written to %1: %2").arg(path, out.errorString()));
}

} // namespace SettingsFile
