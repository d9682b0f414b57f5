#include "Jdks.h"

#include "JdkVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A release file is a few kilobytes; anything beyond this is not one.
constexpr qint64 ReleaseFileLimit = qint64(64) * 1024;

// The canonical folder when `folder` holds an executable bin/javac; empty otherwise.
QString jdkHome(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QFileInfo javac(folder + QStringLiteral("/bin/javac"));
    if (!javac.isFile() || !javac.isExecutable())
        return QString();
    return QFileInfo(folder).canonicalFilePath();
}

// The home of the javac that the search path finds first, its links followed to the real
// program (/usr/bin/javac -> /etc/alternatives/javac -> /usr/lib/jvm/.../bin/javac).
QString searchPathHome(const QStringList &searchPath)
{
    if (searchPath.isEmpty())
        return QString(); // findExecutable would search this process's own path
    const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"), searchPath);
    if (javac.isEmpty())
        return QString();
    QDir bin = QFileInfo(QFileInfo(javac).canonicalFilePath()).dir();
    return bin.cdUp() ? jdkHome(bin.absolutePath()) : QString();
}

QString readReleaseVersion(const QString &home)
{
    QFile release(home + QStringLiteral("/release"));
    // Only a regular file: reading a pipe or a device could wait for ever.
    if (!QFileInfo(release).isFile() || !release.open(QIODevice::ReadOnly))
        return QString();
    return releaseFileVersion(QString::fromUtf8(release.read(ReleaseFileLimit)));
}

void add(QList<Jdk> &jdks, const QString &home, bool onSearchPath, bool isJavaHome)
{
    if (home.isEmpty())
        return;
    const auto known =
        std::find_if(jdks.begin(), jdks.end(), [&](const Jdk &jdk) { return jdk.home == home; });
    if (known != jdks.end()) {
        known->onSearchPath = known->onSearchPath || onSearchPath;
        known->isJavaHome = known->isJavaHome || isJavaHome;
        return;
    }
    jdks.append({home, readReleaseVersion(home), onSearchPath, isJavaHome});
}

} // namespace

int Jdk::feature() const
{
    return featureVersion(version);
}

QString Jdk::displayName() const
{
    if (version.isEmpty())
        return QObject::tr("JDK, version unknown (%1)").arg(home);
    return QObject::tr("JDK %1 (%2)").arg(version, home);
}

JdkSearch JdkSearch::fromEnvironment()
{
    const QString home = QDir::homePath();
    return {qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts),
            qEnvironmentVariable("JAVA_HOME"),
            {QStringLiteral("/usr/lib/jvm"), home + QStringLiteral("/.sdkman/candidates/java"),
             home + QStringLiteral("/.jdks")}};
}

QList<Jdk> findJdks(const JdkSearch &search)
{
    QList<Jdk> jdks;
    add(jdks, searchPathHome(search.searchPath), true, false);
    add(jdks, jdkHome(search.javaHome), false, true);
    for (const QString &parent : search.parentFolders) {
        // Links to folders count (default-java, sdkman's current): they resolve to a JDK
        // already found, or to one found nowhere else.
        const QFileInfoList folders =
            QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &folder : folders)
            add(jdks, jdkHome(folder.absoluteFilePath()), false, false);
    }
    const auto rank = [](const Jdk &jdk) { return jdk.onSearchPath ? 0 : jdk.isJavaHome ? 1 : 2; };
    std::stable_sort(jdks.begin(), jdks.end(), [&](const Jdk &a, const Jdk &b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (isOlderVersion(b.version, a.version) || isOlderVersion(a.version, b.version))
            return isOlderVersion(b.version, a.version);
        return a.home < b.home;
    });
    return jdks;
}

std::optional<Jdk> chosenJdk(const QList<Jdk> &jdks, const QString &chosenHome)
{
    if (jdks.isEmpty())
        return std::nullopt;
    for (const Jdk &jdk : jdks) {
        if (!chosenHome.isEmpty() && jdk.home == chosenHome)
            return jdk;
    }
    for (const Jdk &jdk : jdks) {
        if (jdk.onSearchPath)
            return jdk;
    }
    return jdks.first();
}
