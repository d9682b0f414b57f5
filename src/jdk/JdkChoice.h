#pragma once

#include "Jdks.h"

#include <QString>

#include <optional>

// The JDK the tools run with: the one chosen on the Java page of the Options, or the one on the
// search path. Without any JDK on the machine the tools are named without a folder, so that
// their failed start says which program is missing.
struct ToolJdk {
    std::optional<Jdk> jdk;

    QString javac() const;
    QString java() const;
    // The JDK's own program `name` (its appletviewer, for one) when the JDK has it; empty
    // otherwise.
    QString program(const QString &name) const;
    QString version() const; // empty while unknown
    int feature() const;     // 0 while unknown
    // "javac 25.0.3" and "java 25.0.3", as the tool windows name the JDK that ran.
    QString javacLabel() const;
    QString javaLabel() const;
};

// The JDK that `chosenHome` (the JdkHome setting) names among `jdks`, as chosenJdk decides.
ToolJdk toolJdk(const QList<Jdk> &jdks, const QString &chosenHome);

// toolJdk for the JDKs of this machine and the setting as they are now.
ToolJdk currentToolJdk();

// The class path of a compile or run in `packageRoot`: its libraries, the "Class path" setting
// and $CLASSPATH, as classPathText gives it.
QString currentClassPath(const QString &packageRoot);
