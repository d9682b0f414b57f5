#pragma once

#include <QString>

// A JDK's version as its own files and tools state it.

// The value of the JAVA_VERSION line of a JDK's "release" file ("17.0.15" from
// JAVA_VERSION="17.0.15"), quotes and surrounding blanks removed; empty when there is no such
// line or it holds no value.
QString releaseFileVersion(const QString &releaseText);

// The version in what `javac -version` prints ("25.0.3" from "javac 25.0.3"); lines before it,
// such as the JVM's "Picked up JAVA_TOOL_OPTIONS: ...", are passed over. Empty when no line
// says it.
QString javacOutputVersion(const QString &output);

// The feature number of a version: 17 for "17.0.15", 26 for "26-ea", 8 for "1.8.0_392" (the
// numbering before Java 9); 0 when the text is not a version.
int featureVersion(const QString &version);

// Whether version `a` is older than `b`, number by number ("17.0.9" before "17.0.15"); an
// unknown (empty) version is older than any other.
bool isOlderVersion(const QString &a, const QString &b);
