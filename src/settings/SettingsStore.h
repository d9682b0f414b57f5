#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The per-user settings store: text values addressed by section and key, kept in an
// INI-style file in the user's configuration folder. Section and key names compare without
// regard to case. Nothing is cached: every call reads the file, every write replaces it
// atomically, so another process sees a write at its next read. A file that cannot be read
// reads as empty; a write that cannot be done is dropped silently (no caller reports it).

QString LoadSetting(const QString &section, const QString &key, const QString &defaultValue);
void StoreSetting(const QString &section, const QString &key, const QString &value);
void EraseSetting(const QString &section, const QString &key);
// Several keys of one section in one write: each set to its value, or erased without one.
void StoreSettings(const QString &section,
                   const QList<QPair<QString, std::optional<QString>>> &values);
// Every key of the section with its value, in ascending order of key name.
QList<QPair<QString, QString>> LoadSection(const QString &section);

namespace SettingsStore {
// The file behind the store: $XDG_CONFIG_HOME/Zephlyn/Zephlyn.ini (or its test-mode twin).
QString filePath();
} // namespace SettingsStore
