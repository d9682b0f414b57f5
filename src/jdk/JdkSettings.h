#pragma once

#include "settings/Settings.h"

// The settings of the JDK's tools, read at the moment of each use like every other setting.
namespace Settings {

// The home of the chosen JDK (a home as findJdks gives it); empty for the one whose javac the
// search path finds.
inline constexpr TextKey JdkHome{settings, "JdkHome", &emptyText};
// Folders and jars for the class path, separated by ":" (see classPathEntries).
inline constexpr TextKey ClassPath{settings, "ClassPath", &emptyText};
// Options for javac and for java, split into arguments by the rules of the run arguments.
inline constexpr TextKey JavacOptions{settings, "JavacOptions", &emptyText};
inline constexpr TextKey JavaOptions{settings, "JavaOptions", &emptyText};

} // namespace Settings
