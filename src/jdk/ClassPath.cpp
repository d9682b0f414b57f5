/*
 * Builds the class path given to the JDK tools. libraryJars collects jars from two lib folders.
 * classPathEntries puts the package root first, then those jars, then the entries of the setting
 * and of the environment, each made absolute against the root, cleaned and kept once.
 * classPathText joins the result with the same separator that splitting uses.
 */
#include "ClassPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QChar Separator = u':';

QStringList jarsIn(const QString &folder)
{
    QStringList jars;
    // entryInfoList gives nothing for a folder that is missing or cannot be read.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.jar")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!file.fileName().contains(Separator))
            jars.append(file.absoluteFilePath());
    }
    return jars;
}

void addEntries(QStringList &entries, const QString &text, const QString &packageRoot,
                const QString &homeFolder)
{
    const QDir root(packageRoot);
    // SkipEmptyParts drops the middle of "a::b"; the trimmed check below also drops entries made
    // only of blanks, such as the one in "a: :b".
    for (const QString &typed : text.split(Separator, Qt::SkipEmptyParts)) {
        QString entry = typed.trimmed();
        if (entry.isEmpty())
            continue;
        // Only a leading "~" on its own or before "/" is replaced; "~x/lib" stays as typed and is
        // then taken relative to the root. $CLASSPATH gets no home folder, so its "~" is never
        // replaced.
        if (!homeFolder.isEmpty() &&
            (entry == QStringLiteral("~") || entry.startsWith(QStringLiteral("~/"))))
            entry.replace(0, 1, homeFolder);
        // An absolute entry stays as it is and a relative one is joined to the root ("lib/x.jar"
        // under "/p" gives "/p/lib/x.jar"). cleanPath removes "." and ".." so that equal paths
        // match for removeDuplicates.
        entries.append(QDir::cleanPath(root.absoluteFilePath(entry)));
    }
}

} // namespace

QStringList libraryJars(const QString &packageRoot)
{
    const QString root = QDir::cleanPath(QDir(packageRoot).absolutePath());
    const QString lib = root + QStringLiteral("/lib");
    // With the root at "/", "/../lib" cleans to "/lib", the same folder, which the check below
    // then reads only once.
    const QString parentLib = QDir::cleanPath(root + QStringLiteral("/../lib"));
    QStringList jars = jarsIn(lib);
    if (parentLib != lib)
        jars += jarsIn(parentLib);
    return jars;
}

QStringList classPathEntries(const ClassPathParts &parts)
{
    const QString root = QDir::cleanPath(QDir(parts.packageRoot).absolutePath());
    QStringList entries{root};
    for (const QString &jar : parts.libraryJars)
        entries.append(QDir::cleanPath(QDir(root).absoluteFilePath(jar)));
    addEntries(entries, parts.setting, root, parts.homeFolder);
    addEntries(entries, parts.environment, root, QString());
    // The first occurrence stays, so an entry in both the setting and $CLASSPATH keeps the
    // setting's place.
    entries.removeDuplicates();
    return entries;
}

QString classPathText(const QStringList &entries)
{
    return entries.join(Separator);
}
