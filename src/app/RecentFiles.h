#pragma once

#include <QString>

// The five most recently opened or saved files, kept in section "Recent Files" and shown at
// the foot of the frame's File menu and of every editor window's File menu.
void AddRecentFile(const QString &path);
void RemoveRecentFile(const QString &path);
void RefreshRecentFileMenus();
void HideRecentFileMenus();
