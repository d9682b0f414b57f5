#pragma once

#include "Descriptor.h"
#include "WriteFailure.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <sys/types.h>

// Replaces a file of the program's own (the settings, a recovery copy) as a whole: the new
// bytes go to a new file beside it, which is synced, closed and renamed over the old one.
// Every step is checked, and when one fails the new file is removed and the old file stays as
// it was: a full disk never leaves a file shorter than it was.
//
// A symbolic link to a regular file is followed, so that a settings file kept elsewhere and
// linked into place stays where it is.
class AtomicFile
{
public:
    // `mode`: the permissions of a file that does not exist yet (less the umask); a file that
    // exists keeps its own.
    AtomicFile(const QString &path, mode_t mode);
    // A file never committed is removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Appends to the new file; false once a write has failed (commit() then reports it).
    bool write(QByteArrayView bytes);
    // Puts the new file in place of the old; nullopt on success, else the first failure.
    std::optional<WriteFailure> commit();

private:
    void discard();

    QString m_target;
    QString m_temporary;
    Descriptor m_file;
    std::optional<WriteFailure> m_failure;
};
