/*
 * Reads and writes section and key text values in the per-user settings file. Reads take the
 * shared parse that SettingsFile::read returns and look the key up by case-insensitive name.
 * Writes go through modify, which takes the write lock, reads the file again under it and applies
 * a change to a private copy. It replaces the file only when the change reports that something
 * differs. Lookups return the first matching section and entry, so a duplicate later in the file
 * is never read.
 */
#include "SettingsStore.h"

#include "SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <type_traits>

namespace {

using IniText::Entry;
using IniText::IniFile;
using IniText::Section;

std::shared_ptr<const IniFile> readFile()
{
    return SettingsFile::read(SettingsStore::filePath());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// For the file as read (const) and as changed alike.
template <typename Ini> auto *findSection(Ini &ini, const QString &name)
{
    auto it = std::find_if(ini.begin(), ini.end(),
                           [&](const Section &s) { return sameName(s.name, name); });
    return it == ini.end() ? nullptr : &*it;
}

template <typename SectionOf> auto *findEntry(SectionOf *section, const QString &key)
{
    using EntryOf = std::remove_reference_t<decltype(section->entries.front())>;
    // A missing section yields a null entry, so lookups can chain findEntry(findSection(...)).
    if (!section)
        return static_cast<EntryOf *>(nullptr);
    auto it = std::find_if(section->entries.begin(), section->entries.end(),
                           [&](const Entry &e) { return sameName(e.key, key); });
    return it == section->entries.end() ? nullptr : &*it;
}

// Read, change and write back under the write lock, so two processes writing different keys
// at the same moment both keep their key; the new file replaces the old in one rename.
template <typename Change> void modify(Change change)
{
    const QString path = SettingsStore::filePath();
    // Without the folder, neither the lock file nor the new file could be created, so the write is
    // dropped without a message from this function.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    const SettingsFile::WriteLock lock(path);
    if (!lock.held())
        return;
    // A copy: the parse is shared, const and possibly cached for other readers.
    IniFile ini = *SettingsFile::read(path, lock);
    // A change that reports no difference writes nothing, which leaves the file, and so its cached
    // parse, as they are.
    if (change(ini))
        SettingsFile::replace(path, IniText::serialize(ini));
}

} // namespace

namespace SettingsStore {
QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zephlyn/Zephlyn.ini");
}
} // namespace SettingsStore

QString loadSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const std::shared_ptr<const IniFile> ini = readFile();
    const Entry *e = findEntry(findSection(*ini, section), key);
    // A key stored with an empty value returns that empty text, not the default.
    return e ? e->value : defaultValue;
}

namespace {

// Sets or adds the key; false when it already had the value.
bool setEntry(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(ini, section);
    if (!s) {
        ini.append({section, {}});
        s = &ini.last();
    }
    // Only the value changes: a key found as "braceformat" keeps that spelling when "BraceFormat"
    // is stored.
    if (Entry *e = findEntry(s, key)) {
        if (e->value == value)
            return false;
        e->value = value;
    } else {
        s->entries.append({key, value});
    }
    return true;
}

// False when the key was not there.
bool eraseEntry(IniFile &ini, const QString &section, const QString &key)
{
    Section *s = findSection(ini, section);
    // Unlike setEntry, this removes every entry whose key matches, duplicates included.
    return s && s->entries.removeIf([&](const Entry &e) { return sameName(e.key, key); }) > 0;
}

} // namespace

void storeSetting(const QString &section, const QString &key, const QString &value)
{
    modify([&](IniFile &ini) { return setEntry(ini, section, key, value); });
}

void eraseSetting(const QString &section, const QString &key)
{
    modify([&](IniFile &ini) { return eraseEntry(ini, section, key); });
}

void storeSettings(const QString &section,
                   const QList<QPair<QString, std::optional<QString>>> &values)
{
    modify([&](IniFile &ini) {
        bool changed = false;
        for (const auto &[key, value] : values)
            changed |= value ? setEntry(ini, section, key, *value) : eraseEntry(ini, section, key);
        return changed;
    });
}

QList<QPair<QString, QString>> loadSection(const QString &section)
{
    const std::shared_ptr<const IniFile> ini = readFile();
    QList<QPair<QString, QString>> pairs;
    if (const Section *s = findSection(*ini, section)) {
        for (const Entry &e : s->entries)
            pairs.append({e.key, e.value});
    }
    // Case-insensitive order: keys "b", "A", "c" come back as "A", "b", "c".
    std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return pairs;
}
