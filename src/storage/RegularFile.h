#pragma once

#include "Descriptor.h"
#include "WriteFailure.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>

// One of the program's own files (the settings, a recovery copy) opened for reading so that
// whatever stands in its place cannot stop the program: only a regular file is opened, never
// in a way that can block (a fifo) or that has an effect (a device), and never read beyond a
// size limit (/dev/zero, a file that grows while it is read).
class RegularFile
{
public:
    enum class Status {
        Ready,      // open, not read yet
        Read,       // read whole
        Absent,     // nothing stands at the path
        NotRegular, // a fifo, a device, a folder, a socket, a link to one of them (or any
                    // link, when links are refused)
        TooLarge,   // larger than the limit, or grown beyond it while it was read
        Unreadable, // the system refused (error())
    };
    enum class Links { Follow, Refuse };

    RegularFile(const QString &path, qint64 limit, Links links = Links::Follow);

    Status status() const { return m_status; }
    // What stands at the path: the open file, or what is not a regular file.
    const struct stat &info() const { return m_info; }
    int error() const { return m_error; }

    // The whole file, once Ready; empty when reading fails (status() says why). May throw
    // std::bad_alloc when the limit is large and memory is short.
    QByteArray readAll();
    // Its first `count` bytes (fewer when it is shorter), once Ready; it stays Ready.
    QByteArray readStart(qsizetype count) const;

private:
    void fail(Status status, int error = 0);

    Descriptor m_file;
    qint64 m_limit;
    Status m_status = Status::Absent;
    struct stat m_info = {};
    int m_error = 0;
};

namespace RegularFiles {

// The whole of a regular file of at most `limit` bytes, or nullopt.
std::optional<QByteArray> readAll(const QString &path, qint64 limit,
                                  RegularFile::Links links = RegularFile::Links::Follow);

// What a file that cannot be used was moved to: its new path, or why it could not be moved.
struct MovedAside {
    QString path;
    std::optional<WriteFailure> failure;
};

// Renames whatever stands at `path` (a file, a link, a fifo, a folder) to `path`, a point,
// `label`, "-" and the date and time, with a number added when that name is taken.
MovedAside moveAside(const QString &path, const QString &label);

// "a fifo", "a folder", ...: what a path that is not a regular file holds, for messages.
QString kindOf(const struct stat &info);

} // namespace RegularFiles
