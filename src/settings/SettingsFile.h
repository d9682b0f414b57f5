#pragma once

#include "IniText.h"

#include <QString>

#include <memory>

// The file behind the settings store, shared with every other process of the same user.
namespace SettingsFile {

// A settings file is a few kilobytes; beyond this it is damage (or something else written
// over it), and reading it on every call would stall the program.
inline constexpr qint64 sizeLimit = qint64(1024) * 1024;

// Holds the store's write lock: while it lives, no other process or thread changes the file.
// Waits for as long as another holder lives; the system releases the lock of a holder that
// ends, however it ends, so there are no stale locks to guess at.
class WriteLock
{
public:
    explicit WriteLock(const QString &settingsPath);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // False when the lock file cannot be made (the folder cannot be written).
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The file's content as it is now; empty when there is none or it cannot be read. A file
// beyond the size limit is moved aside (its new name carries the date), reads as empty and
// is reported in one line on standard error.
std::shared_ptr<const IniText::IniFile> read(const QString &path);
// The same, for a caller that holds the write lock.
std::shared_ptr<const IniText::IniFile> read(const QString &path, const WriteLock &held);

// Replaces the whole file in one rename; a failure is reported in one line on standard error.
void replace(const QString &path, const QByteArray &bytes);

} // namespace SettingsFile
