#pragma once

#include <QStringList>

// The files open when Zephlyn last ended normally, reopened at the next start while the
// "ReopenFiles" setting is on.
namespace LastSession {

// Keeps `files` (in window order) as the session to reopen, in place of the last one.
void store(const QStringList &files);
QStringList load();

// Opens the stored files that are still there, each as every way of opening does; a file
// that has gone since is skipped without a word. Nothing while the setting is off.
void reopen();

} // namespace LastSession
