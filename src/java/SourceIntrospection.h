#pragma once

#include <QString>

#include <optional>

// What a Java source is about, found by plain text search, without parsing Java: the class
// name after the first "class ", the package name after the first "package ", and the folder
// that holds the package root of a source file.

QString ClassNameFromSource(const QString &text);

// The package name (with "." appended when withDot), or the empty text when the source has no
// package declaration; nullopt when a declaration is not closed by ";" anywhere after it.
std::optional<QString> PackageFromSource(const QString &text, bool withDot);

// The source's folder with one more level cut off for each "." of the qualified name; the
// result ends in "/". A path without a usable "/" is returned as it is.
QString ClassRootDirectory(const QString &qualifiedName, const QString &sourcePath);

// The qualified class name of a source: package, ".", class; nullopt as PackageFromSource.
std::optional<QString> QualifiedClassName(const QString &text);
