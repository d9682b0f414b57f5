#include "RecentFiles.h"

#include "DocumentTable.h"
#include "EditorWindow.h"
#include "Paths.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/Workspace.h"

#include <QAction>

#include <algorithm>

namespace RecentFiles {
namespace {

QString section()
{
    return QLatin1String(Settings::recentFiles);
}

QString key(int k)
{
    return QStringLiteral("RecentFile") + QString::number(k);
}

// One write for the whole list, and none when it stays the same; keys beyond the list's end
// are erased, so the list stays numbered from 1 without gaps.
void store(const QStringList &list)
{
    QList<QPair<QString, std::optional<QString>>> values;
    for (int k = 1; k <= maximum; ++k)
        values.append({key(k), k <= list.size() ? std::optional(list[k - 1]) : std::nullopt});
    storeSettings(section(), values);
}

qsizetype indexOf(const QStringList &list, const QString &path)
{
    const auto it = std::find_if(list.cbegin(), list.cend(),
                                 [&](const QString &p) { return Paths::samePath(p, path); });
    return it == list.cend() ? -1 : it - list.cbegin();
}

QList<QList<QAction *>> everyRecentFileMenu()
{
    QList<QList<QAction *>> menus;
    if (const Workspace *workspace = Workspace::instance())
        menus.append(workspace->recentFileItems());
    for (EditorWindow *window : DocumentTable::openWindows())
        menus.append(window->recentFileItems());
    return menus;
}

} // namespace

QStringList load()
{
    QStringList list;
    for (int k = 1; k <= maximum; ++k) {
        const QString path = loadSetting(section(), key(k), QString());
        if (k == 1 && path.isEmpty())
            return {};
        if (!path.isEmpty())
            list.append(path);
    }
    return list;
}

QStringList afterAdd(QStringList list, const QString &path)
{
    list = afterRemove(std::move(list), path);
    list.prepend(path);
    if (list.size() > maximum)
        list.resize(maximum);
    return list;
}

QStringList afterRemove(QStringList list, const QString &path)
{
    const qsizetype at = indexOf(list, path);
    if (at >= 0)
        list.removeAt(at);
    return list;
}

QString menuCaption(int k, const QString &path)
{
    return QLatin1Char('&') + QString::number(k) + QLatin1Char(' ') + path;
}

} // namespace RecentFiles

void addRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const QStringList before = RecentFiles::load();
    const QStringList after = RecentFiles::afterAdd(before, path);
    if (after != before)
        RecentFiles::store(after);
    refreshRecentFileMenus();
}

void removeRecentFile(const QString &path)
{
    const QStringList before = RecentFiles::load();
    const QStringList after = RecentFiles::afterRemove(before, path);
    if (after == before)
        return;
    RecentFiles::store(after);
    refreshRecentFileMenus();
}

void hideRecentFileMenus()
{
    for (const QList<QAction *> &items : RecentFiles::everyRecentFileMenu()) {
        for (QAction *item : items)
            item->setVisible(false);
    }
}

void refreshRecentFileMenus()
{
    hideRecentFileMenus();
    const QStringList list = RecentFiles::load();
    if (list.isEmpty())
        return;
    for (const QList<QAction *> &items : RecentFiles::everyRecentFileMenu()) {
        if (items.size() <= RecentFiles::maximum)
            continue;
        items[0]->setVisible(true);
        for (int k = 1; k <= list.size(); ++k) {
            items[k]->setText(RecentFiles::menuCaption(k, list[k - 1]));
            items[k]->setVisible(true);
        }
    }
}
