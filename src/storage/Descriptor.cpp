/*
 * Owns one POSIX descriptor and closes it on destruction or reset. Its helpers for whole writes,
 * path encoding and folder sync are what AtomicFile and RegularFile build on.
 */
#include "Descriptor.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool Descriptor::close()
{
    // exchange leaves m_fd at -1 even when close fails, so the destructor never closes it a second
    // time.
    return ::close(std::exchange(m_fd, -1)) == 0;
}

namespace Descriptors {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A zero-byte write would leave size unchanged and loop forever, so it is reported as
            // EIO.
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const Descriptor fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

} // namespace Descriptors
