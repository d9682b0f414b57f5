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

} // namespace Paths
