#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Why a write failed: a stable number and the system's description of the failure.
struct WriteFailure {
    int number = 0;
    QString description;
};

// Writes `bytes` as the whole content of the file at `path`: first to a temporary file in the
// same folder, which then replaces the old file in one rename. Whatever fails on the way (no
// such folder, no permission, a full disk), the old file stays exactly as it was. nullopt on
// success.
std::optional<WriteFailure> writeFileSafely(const QString &path, const QByteArray &bytes);
