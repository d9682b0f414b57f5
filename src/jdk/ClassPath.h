#pragma once

#include <QString>
#include <QStringList>

// The class path that javac and java get: the package root, the libraries lying next to it,
// the folders and jars of the "Class path" setting, and those of $CLASSPATH (which the tools
// would read by themselves without a class path option, so it keeps working).

// The "*.jar" files in the lib/ folder of the package root and then in that of its parent
// folder, each folder's sorted by name, as absolute paths: a jar named "-x.jar" or
// "@opts.jar" is a path like any other and can never be read as an option. A jar whose name
// holds ":" is left out: no class path can name it. A missing or unreadable folder gives none.
QStringList libraryJars(const QString &packageRoot);

struct ClassPathParts {
    QString packageRoot;     // the folder the tools run in
    QStringList libraryJars; // as libraryJars() finds them
    QString setting;         // the "Class path" setting as typed
    QString environment;     // $CLASSPATH
    QString homeFolder;      // what "~" stands for in the setting
};

// The entries, each once (the first time it comes), in the order of ClassPathParts. The setting
// and $CLASSPATH are read as Java reads a class path: entries separated by ":". Blanks inside an
// entry and names in any script are kept; blanks around an entry are dropped, and so are empty
// entries (the package root is always the first entry). A relative entry is taken from the
// package root, as the tools would; in the setting, "~" or "~/" at the start stands for the
// home folder. Every entry is an absolute path, so none can be taken for an option.
QStringList classPathEntries(const ClassPathParts &parts);

// The value that follows --class-path: the entries joined by ":".
QString classPathText(const QStringList &entries);
