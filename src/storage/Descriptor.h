#pragma once

#include <QByteArray>
#include <QString>

// A file descriptor that is closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Takes `fd` over, closing the descriptor held so far.
    void reset(int fd);
    // Closes now; false (with errno set) when closing fails: some file systems report a failed
    // write only when the file is closed.
    bool close();

private:
    int m_fd;
};

namespace Descriptors {

// The path as the system takes it.
QByteArray nativePath(const QString &path);

// Writes all of [data, data + size) at the descriptor's offset; false with errno set when a
// write fails or writes nothing.
bool writeAll(int fd, const char *data, qint64 size);

// Makes the names in the folder (a rename, a new file) durable. A failure cannot undo what was
// done in it and is not reported.
void syncFolder(const QString &folder);

} // namespace Descriptors
