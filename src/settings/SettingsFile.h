#pragma once

#include "IniText.h"

#include <QString>

#include <functional>
#include <memory>

// The file behind the settings store, shared with every other process of the same user.
namespace SettingsFile {

// A settings file is a few kilobytes; beyond this it is damage (or something else written
// over it), and reading it on every call would stall the program.
inline constexpr qint64 sizeLimit = qint64(1024) * 1024;

// How long a writer waits for the store's write lock, in milliseconds. Zephlyn holds it only
// while it writes the small file and marks each turn, so a lock kept longer without a new
// turn is another program's: that wait is said after lockNoticeDelay and given up after
// lockPatience, and after a give-up, while the lock stays taken, each later wait lasts
// lockPatienceAfterGivingUp.
inline constexpr int lockNoticeDelay = 300;
inline constexpr int lockPatience = 3000;
inline constexpr int lockPatienceAfterGivingUp = 200;

// Holds the store's write lock: while it lives, no other process or thread changes the file.
// The system releases the lock of a holder that ends, however it ends.
class WriteLock
{
public:
    explicit WriteLock(const QString &settingsPath);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // False when the lock file cannot be made (the folder cannot be written), or another
    // holder kept the lock beyond the patience (said once, until the lock is had again).
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// What the store has to tell the user besides its lines on standard error: a wait for the
// lock, a write that failed, a damaged file moved aside. The program shows it where the user
// looks (the splash, the status bar); the handler runs on the thread that used the store.
void setNoticeHandler(std::function<void(const QString &text)> handler);

// The file's content as it is now; empty when there is none or it cannot be read. Only a
// regular file is read; anything else at its name (a fifo, a device, a folder, a link to one),
// or a file beyond the size limit, is moved aside (its new name carries the date), reads as
// empty and is reported once.
std::shared_ptr<const IniText::IniFile> read(const QString &path);
// The same, for a caller that holds the write lock.
std::shared_ptr<const IniText::IniFile> read(const QString &path, const WriteLock &held);

// Replaces the whole file in one rename, every step checked; a failure leaves the file as it
// was and is reported once (until a write succeeds again). True on success.
bool replace(const QString &path, const QByteArray &bytes);

} // namespace SettingsFile
