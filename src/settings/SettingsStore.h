#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The per-user settings store: text values addressed by section and key, kept in an
// INI-style file in the user's configuration folder. Section and key names compare without
// regard to case. Nothing is cached: every call looks at the file (the parse of a file that
// is provably unchanged is reused), every write replaces it atomically under a lock, so
// another process sees a write at its next read and no write is lost. A file that cannot be
// read, or is no settings file, reads as empty; a write that cannot be done (a full disk, a
// lock another program keeps) leaves the file as it was and is reported by the store itself
// (no caller reports it).

// The keys of a section with their values, in ascending order of key name.
using SectionValues = QList<QPair<QString, QString>>;
// Keys to change: each set to its value, or erased without one.
using SectionChanges = QList<QPair<QString, std::optional<QString>>>;

QString loadSetting(const QString &section, const QString &key, const QString &defaultValue);
void storeSetting(const QString &section, const QString &key, const QString &value);
void eraseSetting(const QString &section, const QString &key);
// Several keys of one section in one write.
void storeSettings(const QString &section, const SectionChanges &values);
// Reads the section and writes the changes `change` makes of it, both under the write lock, so
// that no other writer's change comes between the read and the write and is lost. Nothing is
// written when the lock cannot be had.
void updateSection(const QString &section,
                   const std::function<SectionChanges(const SectionValues &)> &change);
// Every key of the section with its value, in ascending order of key name.
SectionValues loadSection(const QString &section);

namespace SettingsStore {
// The file behind the store: $XDG_CONFIG_HOME/Zephlyn/Zephlyn.ini (or its test-mode twin).
QString filePath();
} // namespace SettingsStore
