/*
 * Opens a path for reading only after checking that it is a regular file within a size limit. The
 * check is made by stat or lstat, then again by fstat on the open descriptor. Each refusal goes
 * through fail(), which records why and closes the descriptor. readAll() then reads the file
 * whole, still bounded by the limit, and readStart() reads its beginning without moving the
 * offset. moveAside() and kindOf() serve callers that set aside or describe what stands at a path.
 */
#include "RegularFile.h"

#include <QDateTime>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

using Descriptors::nativePath;

namespace {

// 64 KiB: the read buffer grows by this much when the file turns out longer than fstat reported.
constexpr qsizetype growth = 1 << 16;

bool isAbsence(int error)
{
    // ENOTDIR counts too: a path that runs through something that is not a folder has nothing at
    // its end.
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

RegularFile::RegularFile(const QString &path, qint64 limit, Links links)
    : m_limit(limit)
{
    // Most of what is not a file is turned away before anything is opened.
    const QByteArray native = nativePath(path);
    const int found = links == Links::Follow ? ::stat(native.constData(), &m_info)
                                             : ::lstat(native.constData(), &m_info);
    if (found != 0) {
        fail(isAbsence(errno) ? Status::Absent : Status::Unreadable, errno);
        return;
    }
    if (!S_ISREG(m_info.st_mode)) {
        fail(Status::NotRegular);
        return;
    }
    if (m_info.st_size > limit) {
        fail(Status::TooLarge);
        return;
    }
    // Whatever was swapped in since cannot block the open or the reads, and is told apart
    // once it is open.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    m_file.reset(::open(native.constData(), flags));
    if (!m_file.valid()) {
        const int error = errno;
        // With O_NOFOLLOW a symbolic link at the path fails with ELOOP, which is reported as
        // NotRegular rather than Unreadable.
        fail(error == ELOOP     ? Status::NotRegular
             : isAbsence(error) ? Status::Absent
                                : Status::Unreadable,
             error);
        return;
    }
    // This fstat describes what was actually opened, so anything swapped in between lstat and open
    // is caught here.
    if (::fstat(m_file.get(), &m_info) != 0) {
        fail(Status::Unreadable, errno);
        return;
    }
    if (!S_ISREG(m_info.st_mode))
        fail(Status::NotRegular);
    else if (m_info.st_size > limit)
        fail(Status::TooLarge);
    else
        m_status = Status::Ready;
}

void RegularFile::fail(Status status, int error)
{
    m_status = status;
    m_error = error;
    m_file.reset(-1);
}

QByteArray RegularFile::readAll()
{
    if (m_status != Status::Ready)
        return {};
    // One byte beyond the limit tells a file that grew past it.
    QByteArray bytes(qMin<qint64>(m_info.st_size, m_limit) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // Example: limit 100, st_size 10 at open, so the buffer holds 11 bytes. If the file has
        // grown, 11 bytes fill it, and it grows to min(11 + 65536, 101) = 101. If those 101 bytes
        // fill too, filled exceeds 100 and the file is TooLarge.
        if (filled == bytes.size()) {
            if (filled > m_limit) {
                fail(Status::TooLarge);
                return {};
            }
            bytes.resize(qMin<qint64>(filled + growth, m_limit + 1));
        }
        const ssize_t got =
            ::read(m_file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(Status::Unreadable, errno);
            return {};
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > m_limit) {
        fail(Status::TooLarge);
        return {};
    }
    bytes.truncate(filled);
    // Status Read and the released descriptor make any later readAll() or readStart() return
    // empty.
    m_status = Status::Read;
    m_file.reset(-1);
    return bytes;
}

QByteArray RegularFile::readStart(qsizetype count) const
{
    if (m_status != Status::Ready)
        return {};
    QByteArray bytes(qMin<qint64>(count, m_info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        // pread at offset filled leaves the file offset untouched, so readAll() afterwards still
        // reads from byte 0. An error or end of file ends the loop quietly, with fewer bytes.
        const ssize_t got =
            ::pread(m_file.get(), bytes.data() + filled, size_t(bytes.size() - filled), filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

namespace RegularFiles {

std::optional<QByteArray> readAll(const QString &path, qint64 limit, RegularFile::Links links)
{
    RegularFile file(path, limit, links);
    QByteArray bytes = file.readAll();
    if (file.status() != RegularFile::Status::Read)
        return std::nullopt;
    return bytes;
}

MovedAside moveAside(const QString &path, const QString &label)
{
    const QString stem = path + u'.' + label + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = stem;
    struct stat taken = {};
    // lstat rather than stat, so a dangling link also counts as a taken name. Numbers start at 2,
    // giving the stem, then stem-2, stem-3 and so on.
    for (int n = 2; ::lstat(nativePath(aside).constData(), &taken) == 0; ++n)
        aside = stem + u'-' + QString::number(n);
    if (::rename(nativePath(path).constData(), nativePath(aside).constData()) != 0)
        return {QString(), lastFailure()};
    return {aside, std::nullopt};
}

QString kindOf(const struct stat &info)
{
    // S_IFMT keeps only the type bits; a regular file, or any type not listed, reads "a file".
    switch (info.st_mode & S_IFMT) {
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFIFO:
        return QStringLiteral("a fifo");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("a device");
    case S_IFSOCK:
        return QStringLiteral("a socket");
    case S_IFLNK:
        return QStringLiteral("a symbolic link");
    default:
        return QStringLiteral("a file");
    }
}

} // namespace RegularFiles
