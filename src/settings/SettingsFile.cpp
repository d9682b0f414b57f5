#include "SettingsFile.h"

#include "storage/AtomicFile.h"
#include "storage/RegularFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <QThread>

#include <cerrno>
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

// How often a waiting writer tries the lock again.
constexpr int lockRetryInterval = 20;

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

// What has been said already, so that each problem is said once: a failed write until a
// write succeeds, a lock held elsewhere until the lock is had again.
struct Reporting {
    QMutex mutex;
    std::function<void(const QString &)> handler;
    bool writeFailureSaid = false;
    bool lockWaitSaid = false;
    bool lockGivenUp = false;
    QString damageSaid; // the path of the damaged file last reported
};

Reporting &reporting()
{
    static Reporting r;
    return r;
}

// Tells the user: on standard error when `alsoOnStandardError`, and through the handler.
void say(const QString &text, bool alsoOnStandardError = true)
{
    if (alsoOnStandardError)
        QTextStream(stderr) << "Zephlyn: " << text << Qt::endl;
    std::function<void(const QString &)> handler;
    {
        const QMutexLocker locker(&reporting().mutex);
        handler = reporting().handler;
    }
    if (handler)
        handler(text);
}

// Sets `flag` and returns whether it was clear: the caller says its problem only then.
bool firstTime(bool Reporting::*flag)
{
    Reporting &r = reporting();
    const QMutexLocker locker(&r.mutex);
    return !std::exchange(r.*flag, true);
}

bool isSet(bool Reporting::*flag)
{
    Reporting &r = reporting();
    const QMutexLocker locker(&r.mutex);
    return r.*flag;
}

void clear(bool Reporting::*flag)
{
    Reporting &r = reporting();
    const QMutexLocker locker(&r.mutex);
    r.*flag = false;
}

std::shared_ptr<const IniText::IniFile> empty()
{
    static const auto none = std::make_shared<const IniText::IniFile>();
    return none;
}

// Why the file at `path` is no settings file, or empty when it is one (or there is none).
QString damageOf(const QString &path)
{
    const RegularFile file(path, sizeLimit);
    switch (file.status()) {
    case RegularFile::Status::NotRegular:
        return RegularFiles::kindOf(file.info());
    case RegularFile::Status::TooLarge:
        return QStringLiteral("%1 bytes, more than %2")
            .arg(QString::number(file.info().st_size), QString::number(sizeLimit));
    default:
        return {};
    }
}

// Moves a damaged file out of the way, under the write lock, so that only one process moves
// it and nobody writes meanwhile.
void setAside(const QString &path)
{
    const QString damage = damageOf(path);
    if (damage.isEmpty())
        return; // another process has dealt with it
    const RegularFiles::MovedAside aside = RegularFiles::moveAside(path, QStringLiteral("damaged"));
    if (!aside.failure) {
        say(QStringLiteral("The settings file %1 is damaged (%2); it was moved to %3 and the "
                           "defaults are used.")
                .arg(path, damage, aside.path));
        return;
    }
    {
        Reporting &r = reporting();
        const QMutexLocker locker(&r.mutex);
        if (std::exchange(r.damageSaid, path) == path)
            return;
    }
    say(QStringLiteral("The settings file %1 is damaged (%2) and cannot be moved aside (%3); "
                       "the defaults are used.")
            .arg(path, damage, aside.failure->description));
}

std::shared_ptr<const IniText::IniFile> readFile(const QString &path, bool lockHeld)
{
    RegularFile file(path, sizeLimit);
    switch (file.status()) {
    case RegularFile::Status::Ready:
        break;
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        if (lockHeld) {
            setAside(path);
        } else if (const WriteLock lock(path); lock.held()) {
            setAside(path);
        }
        return empty();
    default:
        return empty();
    }

    const struct stat &st = file.info();
    const Identity identity{
        path, st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    LastParse &last = lastParse();
    const QMutexLocker locker(&last.mutex);
    if (last.ini && last.identity == identity)
        return last.ini;
    const QByteArray bytes = file.readAll();
    if (file.status() != RegularFile::Status::Read)
        return empty(); // it grew beyond the limit while it was read: the next read sets it aside
    auto ini = std::make_shared<const IniText::IniFile>(IniText::parse(bytes));
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = identity.changed < nanoseconds(now) - settledNanoseconds;
    last.identity = identity;
    last.ini = settled ? ini : nullptr;
    return ini;
}

// One try at the lock; false while another holder has it, and (closing `fd`) when it cannot
// be taken at all.
bool tryLock(int &fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            ::close(std::exchange(fd, -1));
        return false;
    }
}

// The last turn taken at the lock: the time its holder marked on the lock file.
qint64 turnOf(int lockFile)
{
    struct stat st = {};
    return ::fstat(lockFile, &st) == 0 ? nanoseconds(st.st_mtim) : 0;
}

} // namespace

WriteLock::WriteLock(const QString &settingsPath)
{
    const QString lockPath = settingsPath + QStringLiteral(".lock");
    m_fd = ::open(QFile::encodeName(lockPath).constData(),
                  O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        const WriteFailure failure = lastFailure();
        if (firstTime(&Reporting::writeFailureSaid))
            say(QStringLiteral("The settings could not be written to %1: %2.")
                    .arg(settingsPath, failure.description));
        return;
    }
    // Each holder marks its turn in the lock file's times: a wait in which the turns go on is
    // no wait for another program, however many writers take their turn meanwhile.
    const bool givenUpBefore = isSet(&Reporting::lockGivenUp);
    const int patience = givenUpBefore ? lockPatienceAfterGivingUp : lockPatience;
    QElapsedTimer stuck;
    stuck.start();
    qint64 lastTurn = turnOf(m_fd);
    while (!tryLock(m_fd)) {
        if (m_fd < 0)
            return;
        if (const qint64 turn = turnOf(m_fd); turn != lastTurn) {
            lastTurn = turn;
            stuck.restart();
        }
        if (stuck.elapsed() >= patience) {
            ::close(std::exchange(m_fd, -1));
            if (firstTime(&Reporting::lockGivenUp))
                say(QStringLiteral("The settings cannot be changed: another program holds the "
                                   "lock %1.")
                        .arg(lockPath));
            return;
        }
        if (!givenUpBefore && stuck.elapsed() >= lockNoticeDelay &&
            firstTime(&Reporting::lockWaitSaid))
            say(QStringLiteral("Waiting for the settings: another program holds the lock %1...")
                    .arg(lockPath),
                false);
        QThread::msleep(lockRetryInterval);
    }
    ::futimens(m_fd, nullptr); // this turn, for those who wait
    clear(&Reporting::lockGivenUp);
    clear(&Reporting::lockWaitSaid);
}

WriteLock::~WriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

void setNoticeHandler(std::function<void(const QString &text)> handler)
{
    const QMutexLocker locker(&reporting().mutex);
    reporting().handler = std::move(handler);
}

std::shared_ptr<const IniText::IniFile> read(const QString &path)
{
    return readFile(path, false);
}

std::shared_ptr<const IniText::IniFile> read(const QString &path, const WriteLock &)
{
    return readFile(path, true);
}

bool replace(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path, 0666);
    file.write(bytes);
    const std::optional<WriteFailure> failure = file.commit();
    if (!failure) {
        clear(&Reporting::writeFailureSaid);
        return true;
    }
    if (firstTime(&Reporting::writeFailureSaid))
        say(QStringLiteral("The settings could not be written to %1: %2.")
                .arg(path, failure->description));
    return false;
}

} // namespace SettingsFile
