#include "RecentFiles.h"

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

// The list a section holds: "RecentFile1" to "RecentFile5", none when the first is empty.
QStringList listOf(const SectionValues &values)
{
    const auto valueOf = [&](const QString &name) {
        for (const auto &[key, value] : values) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return QString();
    };
    QStringList list;
    for (int k = 1; k <= maximum; ++k) {
        const QString path = valueOf(key(k));
        if (k == 1 && path.isEmpty())
            return {};
        if (!path.isEmpty())
            list.append(path);
    }
    return list;
}

// The list's keys, beyond its end erased, so the list stays numbered from 1 without gaps.
SectionChanges changesFor(const QStringList &list)
{
    SectionChanges values;
    for (int k = 1; k <= maximum; ++k)
        values.append({key(k), k <= list.size() ? std::optional(list[k - 1]) : std::nullopt});
    return values;
}

// Reads, reorders and writes the list under the store's lock, so that another instance's
// change made meanwhile is not lost; nothing is written when the list stays the same. True
// when it changed.
template <typename Rule> bool update(Rule rule)
{
    bool changed = false;
    updateSection(section(), [&](const SectionValues &values) {
        const QStringList before = listOf(values);
        const QStringList after = rule(before);
        changed = after != before;
        return changed ? changesFor(after) : SectionChanges();
    });
    return changed;
}

qsizetype indexOf(const QStringList &list, const QString &path)
{
    const auto it = std::find_if(list.cbegin(), list.cend(),
                                 [&](const QString &p) { return Paths::samePath(p, path); });
    return it == list.cend() ? -1 : it - list.cbegin();
}

// The items every File menu shows.
QList<QAction *> recentFileItems()
{
    const Workspace *workspace = Workspace::instance();
    return workspace ? workspace->recentFileItems() : QList<QAction *>();
}

} // namespace

QStringList load()
{
    return listOf(loadSection(section()));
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
    RecentFiles::update([&](const QStringList &list) { return RecentFiles::afterAdd(list, path); });
    refreshRecentFileMenus();
}

void removeRecentFile(const QString &path)
{
    if (RecentFiles::update(
            [&](const QStringList &list) { return RecentFiles::afterRemove(list, path); }))
        refreshRecentFileMenus();
}

void hideRecentFileMenus()
{
    for (QAction *item : RecentFiles::recentFileItems())
        item->setVisible(false);
}

void refreshRecentFileMenus()
{
    hideRecentFileMenus();
    const QStringList list = RecentFiles::load();
    if (list.isEmpty())
        return;
    const QList<QAction *> items = RecentFiles::recentFileItems();
    if (items.size() <= RecentFiles::maximum)
        return;
    items[0]->setVisible(true);
    for (int k = 1; k <= list.size(); ++k) {
        items[k]->setText(RecentFiles::menuCaption(k, list[k - 1]));
        items[k]->setVisible(true);
    }
}
