#pragma once

#include <QString>

// How the program treats file paths. File names on this system are case-sensitive: two paths
// name the same file for the program when they are equal character for character, and a
// path's letter case is never changed.
namespace Paths {

bool samePath(const QString &a, const QString &b);

// The path up to and including its last "/"; empty when it has none.
QString folderOf(const QString &path);
// The part after the last "/"; the whole path when it has none.
QString fileNameOf(const QString &path);

// A relative path taken as relative to `folder`; an absolute or empty path, or any path when
// `folder` is empty, unchanged.
QString absoluteFrom(const QString &folder, const QString &path);

// A file name's bytes, as the system takes them, and back, for every name the system allows: a
// byte that is no part of valid UTF-8 stands in the name as one lone surrogate, as it does in
// a document's text, so a name that is not valid UTF-8 still names its file.
QByteArray nativeName(const QString &path);
QString fromNativeName(const QByteArray &bytes);

// A name received from a part of the system that cannot hold such bytes (the file dialog, the
// command line, a drop, the settings file) has U+FFFD in their place; this finds the one file
// that matches it, folder by folder. The path unchanged when it names a file as it stands,
// or when no single file matches.
QString existingName(const QString &path);

} // namespace Paths
