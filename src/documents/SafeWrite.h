#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Why a write failed: the system's error number and its description of the failure, taken at
// the call that failed ("No space left on device", "File name too long").
struct WriteFailure {
    int number = 0;
    QString description;
};

// Writes `bytes` as the whole content of the file at `path` (through a symbolic link to the
// file it names) and keeps the file's identity: owner, group, mode and hard links.
//
// Usually a twin of the file in the same folder takes the new text, gets the file's owner,
// group and mode, and replaces the file in one rename. When the rename cannot keep the file
// (it has more than one name, or its owner or group cannot be given to the twin), the twin
// takes a copy of the old text instead and the file is rewritten in place; after a failure on
// the way the old text is put back from the twin. Either way the old or the new text is whole
// on disk at every moment. Twins left behind by a crash are removed once a save of the same
// file has succeeded. nullopt on success.
std::optional<WriteFailure> writeFileSafely(const QString &path, const QByteArray &bytes);

namespace SafeWrite {

// The name of a twin of the file named `fileName` (no folder): the name, a point and six
// characters, four of them `random` and the last two a check over the name and those four, so
// that a file the user named alike ("A.java.backup") is never taken for a leftover twin.
QString twinName(const QString &fileName, QStringView random);

// Whether `candidate` (a name in the same folder) is a twin of `fileName`.
bool isTwinOf(const QString &fileName, const QString &candidate);

} // namespace SafeWrite
