#pragma once

#include <QString>
#include <QStringList>

// The five most recently opened or saved files, kept in section "Recent Files" as
// "RecentFile1" (the newest) to "RecentFile5" and shown at the foot of the frame's File menu
// and of every editor window's File menu.
void addRecentFile(const QString &path);
void removeRecentFile(const QString &path);
void refreshRecentFileMenus();
void hideRecentFileMenus();

namespace RecentFiles {

inline constexpr int maximum = 5;

// The list as stored, newest first; empty when "RecentFile1" is empty or absent.
QStringList load();

// The order rules. After adding, the path heads the list: it leaves its old place (the entries
// above that place move down one), or, when it was not listed, every entry moves down and the
// sixth drops off. Removing lets the entries below the path move up one.
QStringList afterAdd(QStringList list, const QString &path);
QStringList afterRemove(QStringList list, const QString &path);

// "&k path": the caption of menu item k (1 to 5); the path is the caption from its fourth
// character on.
QString menuCaption(int k, const QString &path);

} // namespace RecentFiles
