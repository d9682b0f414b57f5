#pragma once

#include <QString>

// The one line that says why the launcher cannot find a class whose source lies outside its
// package's folders: "Wrong.java declares package com.example, but its folder .../mine2 does not
// end in com/example". The folder is shortened to as many of its last folders as the package
// has parts, after ".../" (the whole folder when it has no more than that), so the part
// shown is the part that had to match. Empty when the folder ends in the package's folders
// (compared exactly, letter case included), or when the package is empty.
QString packageFolderMismatch(const QString &sourcePath, const QString &packageName);
