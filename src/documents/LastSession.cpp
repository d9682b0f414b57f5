/*
 * Keeps the files open at the end of a session in one settings section, under the keys File1,
 * File2 and so on, and reopens them at start. store rewrites the whole section through
 * updateSection. load reads the keys in order until the first one that is missing or empty.
 */
#include "LastSession.h"

#include "FileCommands.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>

namespace LastSession {
namespace {

constexpr char section[] = "LastSession";

QString key(qsizetype k)
{
    return QStringLiteral("File") + QString::number(k);
}

} // namespace

void store(const QStringList &files)
{
    updateSection(QLatin1String(section), [&](const SectionValues &values) {
        SectionChanges changes;
        // Keys count from 1, so the first file goes under File1.
        for (qsizetype k = 1; k <= files.size(); ++k)
            changes.append({key(k), files[k - 1]});
        // What an earlier, longer session left beyond the new list goes.
        for (const auto &value : values) {
            // Every key of the section that was not just written is removed, whatever its name.
            const QString &name = value.first;
            const bool kept = std::any_of(changes.cbegin(), changes.cend(),
                                          [&](const auto &change) { return change.first == name; });
            if (!kept)
                changes.append({name, std::nullopt});
        }
        return changes;
    });
}

QStringList load()
{
    QStringList files;
    const SectionValues values = loadSection(QLatin1String(section));
    for (qsizetype k = 1;; ++k) {
        const auto it = std::find_if(values.cbegin(), values.cend(),
                                     [&](const auto &value) { return value.first == key(k); });
        // A gap ends the list: with File1 and File3 stored, only File1 is read.
        if (it == values.cend() || it->second.isEmpty())
            return files;
        files.append(it->second);
    }
}

void reopen()
{
    if (!Settings::ReopenFiles.load())
        return;
    for (const QString &file : load()) {
        // isFile also skips a path that now names a folder.
        if (QFileInfo(file).isFile())
            openDocumentFile(file);
    }
}

} // namespace LastSession
