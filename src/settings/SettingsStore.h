#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The per-user settings store: text values addressed by section and key, kept in an
// INI-style file in the user's configuration folder. Section and key names compare without
// regard to case. Nothing is cached: every call looks at the file (the parse of a file that
// is provably unchanged is reused), every write replaces it atomically under a lock that
// waits for its holder, so another process sees a write at its next read and no write is
// lost. A file that cannot be read, or is too large to be a settings file, reads as empty; a
// write that cannot be done is reported on standard error only (no caller reports it).

QString loadSetting(const QString &section, const QString &key, const QString &defaultValue);
void storeSetting(const QString &section, const QString &key, const QString &value);
void eraseSetting(const QString &section, const QString &key);
// Several keys of one section in one write: each set to its value, or erased without one.
void storeSettings(const QString &section,
                   const QList<QPair<QString, std::optional<QString>>> &values);
// Every key of the section with its value, in ascending order of key name.
QList<QPair<QString, QString>> loadSection(const QString &section);

namespace SettingsStore {
// The file behind the store: $XDG_CONFIG_HOME/Zephlyn/Zephlyn.ini (or its test-mode twin).
QString filePath();
} // namespace SettingsStore
