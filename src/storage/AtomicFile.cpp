/*
 * Writes a whole replacement beside the target and renames it over the target only when commit()
 * succeeds. write() and commit() stop at the first recorded failure. discard() closes and unlinks
 * the temporary file on a failure and in the destructor, so the target changes only through the
 * rename.
 */
#include "AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Descriptors::nativePath;

namespace {

// The file a path names: a symbolic link to a regular file is followed.
QString targetOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() || !info.isFile())
        return path;
    return info.canonicalFilePath();
}

// A new file beside `target`, created with `mode` (less the umask); -1 with errno set.
int createBeside(const QString &target, mode_t mode, QString &created)
{
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Each try picks six of the 62 characters; O_EXCL never opens an existing file. Only EEXIST
    // leads to another try, up to 100; any other error returns at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target + u'.';
        for (int i = 0; i < 6; ++i)
            created += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
        const int fd =
            ::open(nativePath(created).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

AtomicFile::AtomicFile(const QString &path, mode_t mode)
    : m_target(targetOf(path))
{
    struct stat old = {};
    const bool exists = ::stat(nativePath(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A new file beside an existing target starts as owner read-write only, then takes the old
    // mode through fchmod, which the umask does not touch.
    m_file.reset(createBeside(m_target, exists ? S_IRUSR | S_IWUSR : mode, m_temporary));
    if (!m_file.valid()) {
        m_failure = lastFailure();
        m_temporary.clear();
        return;
    }
    // An existing file's permissions, exactly, umask or not.
    if (exists && ::fchmod(m_file.get(), old.st_mode & 07777) != 0) {
        m_failure = lastFailure();
        discard();
    }
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_failure)
        return false;
    if (!Descriptors::writeAll(m_file.get(), bytes.data(), bytes.size())) {
        m_failure = lastFailure();
        discard();
        return false;
    }
    return true;
}

std::optional<WriteFailure> AtomicFile::commit()
{
    if (m_failure)
        return m_failure;
    if (::fsync(m_file.get()) != 0 || !m_file.close() ||
        ::rename(nativePath(m_temporary).constData(), nativePath(m_target).constData()) != 0) {
        m_failure = lastFailure();
        discard();
        return m_failure;
    }
    // Cleared so the destructor's discard() unlinks nothing now that the name belongs to the
    // target. The folder sync then makes the rename durable.
    m_temporary.clear();
    Descriptors::syncFolder(QFileInfo(m_target).path());
    return std::nullopt;
}

void AtomicFile::discard()
{
    if (m_file.valid())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(nativePath(m_temporary).constData());
    m_temporary.clear();
}
