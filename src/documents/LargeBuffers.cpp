/*
 * Reads a whole file into one buffer sized from the file's reported size, advising huge pages
 * before the buffer is first written.
 */
#include "LargeBuffers.h"

#include <QFile>

#include <algorithm>

#include <sys/mman.h>

namespace LargeBuffers {

void adviseHugePages(void *data, qsizetype size)
{
#if defined(MADV_HUGEPAGE)
    // Huge pages are taken as 2 MiB, and only buffers of at least 4 MiB are advised.
    constexpr quintptr hugePage = quintptr(2) << 20;
    if (quintptr(size) < 2 * hugePage)
        return;
    char *const bytes = static_cast<char *>(data);
    const quintptr address = quintptr(bytes);
    // The range is shrunk inward to huge-page boundaries: the start rounds up and the end rounds
    // down. A buffer at 1 MiB of 5 MiB gives the range from 2 MiB to 6 MiB.
    char *const begin = bytes + (hugePage - address % hugePage) % hugePage;
    char *const end = bytes + size - (address + quintptr(size)) % hugePage;
    if (end > begin)
        ::madvise(begin, size_t(end - begin), MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

QByteArray readAll(QFile &file)
{
    // The size is only a hint: a file may grow, shrink or (in /proc) say 0 while it is read.
    const qint64 expected = file.size() - file.pos();
    if (expected <= 0)
        return file.readAll();
    QByteArray bytes(expected, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    const qint64 read = file.read(bytes.data(), expected);
    bytes.truncate(std::max<qint64>(read, 0));
    // Only a full read can have more behind it, so only then is the rest appended; a short read
    // keeps what was read.
    if (read == expected)
        bytes += file.readAll();
    return bytes;
}

} // namespace LargeBuffers
