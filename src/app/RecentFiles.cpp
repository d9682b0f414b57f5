#include "RecentFiles.h"

// Placeholder until the recent files land.
void AddRecentFile(const QString &) {}
void RemoveRecentFile(const QString &) {}
void RefreshRecentFileMenus() {}
void HideRecentFileMenus() {}
