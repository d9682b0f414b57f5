#pragma once

#include <QString>

#include <optional>

// What a Java source is about, found by searching its code (comments and literals do not
// count) without parsing Java: the class name after the first keyword "class", the package name
// after the first keyword "package", and the folder that holds the package root of a source
// file.

// The identifier after the first "class" keyword, e.g. "Tree" in "class Tree<T> {"; the empty
// text when there is none, or when the name runs to the very end of the text.
QString classNameFromSource(const QString &text);

// The package name with every blank removed (with "." appended when withDot), or the empty
// text when the source has no package declaration; nullopt when a declaration is not closed by
// ";" anywhere after it. The keyword counts in any letter case.
std::optional<QString> packageFromSource(const QString &text, bool withDot);

// The source's folder with one more level cut off for each "." of the qualified name; the
// result ends in "/". A path without a usable "/" is returned as it is.
QString classRootDirectory(const QString &qualifiedName, const QString &sourcePath);

// The qualified class name of a source: package, ".", class; nullopt as packageFromSource.
std::optional<QString> qualifiedClassName(const QString &text);
