#pragma once

#include "storage/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Writes `bytes` as the whole content of the file at `path` (through a symbolic link to the
// file it names) and keeps the file's identity: owner, group, mode and hard links.
//
// Usually a twin of the file in the same folder takes the new text, gets the file's owner,
// group and mode, and replaces the file in one rename. When the rename cannot keep the file
// (it has more than one name, or its owner or group cannot be given to the twin), a whole copy
// of the old text is made and synced first, and the file is rewritten in place; after a
// failure on the way the old text is put back from the copy. The copy goes only once the new
// text is synced: a crash in between leaves it, and SafeWrite::unfinishedRewrites() finds it.
// Twins that a crash left while they took a new text are removed once a save of the same file
// has succeeded; copies never are. nullopt on success.
std::optional<WriteFailure> writeFileSafely(const QString &path, const QByteArray &bytes);

namespace SafeWrite {

// The two kinds of twin a save makes beside a file.
enum class TwinKind {
    Replacement, // takes the new text and is renamed over the file (or is a copy being made)
    Copy,        // the old text, whole, while the file is rewritten where it is
};

// The name of a twin of the file named `fileName` (no folder): the name, a point and six
// characters, four of them `random` and the last two a check over the name, those four and the
// kind, so that a file the user named alike ("A.java.backup") is never taken for one. For a
// name too long for that (the file system takes names of at most 255 bytes) the twin is the
// name cut short, "~" and the six characters, the check still over the whole name: every
// name the file system takes can be saved.
QString twinName(const QString &fileName, QStringView random, TwinKind kind);

// What kind of twin of `fileName` the name `candidate` (in the same folder) is, if any.
std::optional<TwinKind> twinKindOf(const QString &fileName, const QString &candidate);

// The copies of the file's old text left beside it by in-place rewrites that did not finish
// (a crash or a kill in the middle of a save), newest first: each may hold the only whole
// text. A copy whose text the file holds as it is is removed on the way: nothing is lost with
// it.
QStringList unfinishedRewrites(const QString &path);

// Removes such a copy, once the text it holds is safe elsewhere or not wanted.
void removeCopy(const QString &copyPath);

} // namespace SafeWrite
