#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The JDKs of the machine: where a search finds them, how they are told apart and shown.

struct Jdk {
    QString home;              // its folder, links resolved
    QString version;           // "25.0.3"; empty while unknown
    bool onSearchPath = false; // its javac is the one the search path finds
    bool isJavaHome = false;   // $JAVA_HOME names it

    QString javac() const { return home + QStringLiteral("/bin/javac"); }
    QString java() const { return home + QStringLiteral("/bin/java"); }
    int feature() const; // 25 for "25.0.3"; 0 while unknown
    // "JDK 25.0.3 (/usr/lib/jvm/temurin-25-jdk-amd64)", or "JDK, version unknown (...)".
    QString displayName() const;

    bool operator==(const Jdk &) const = default;
};

// Where to look: the search path's folders, $JAVA_HOME, and folders whose subfolders are JDKs.
struct JdkSearch {
    QStringList searchPath;
    QString javaHome;
    QStringList parentFolders;

    // This process's PATH and JAVA_HOME; /usr/lib/jvm, ~/.sdkman/candidates/java and ~/.jdks.
    static JdkSearch fromEnvironment();
};

// Every JDK the search finds, each once however many ways lead to it (a home is the same when
// its links resolve to the same folder): the one whose javac the search path finds first (it
// is the default), then the one $JAVA_HOME names, then the others newest first, equal versions
// by folder. A folder without an executable bin/javac (a JRE, a documentation package) is no
// JDK and is passed over without a word. Versions come from each JDK's "release" file; one
// without a version there is for JavacVersionProbe. Reads folders and small files only; starts
// no process.
QList<Jdk> findJdks(const JdkSearch &search);

// The JDK whose home is `chosenHome` (a home as findJdks gives it, stored by the user's
// choice); when it is empty or names none of them (that JDK was removed), the one on the
// search path, else the first; nullopt for no JDK at all. A caller that must say that the
// choice was not found compares the result's home with `chosenHome`.
std::optional<Jdk> chosenJdk(const QList<Jdk> &jdks, const QString &chosenHome);
