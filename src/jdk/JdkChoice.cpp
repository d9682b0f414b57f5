/*
 * Wraps the chosen JDK, if there is one, in ToolJdk and answers each tool question from it.
 * Without a JDK, javac and java fall back to bare program names, and the version answers are empty
 * or 0. The current* functions read the machine's JDKs, the settings and the environment afresh on
 * each call.
 */
#include "JdkChoice.h"

#include "ClassPath.h"
#include "JdkSettings.h"
#include "JdkVersion.h"

#include <QDir>
#include <QFileInfo>

QString ToolJdk::javac() const
{
    return jdk ? jdk->javac() : QStringLiteral("javac");
}

QString ToolJdk::java() const
{
    return jdk ? jdk->java() : QStringLiteral("java");
}

QString ToolJdk::program(const QString &name) const
{
    if (!jdk)
        return QString();
    const QFileInfo file(jdk->home + QStringLiteral("/bin/") + name);
    // Empty unless the file exists and is executable, so a JDK lacking that tool gives no path
    // rather than one that fails to start.
    return file.isFile() && file.isExecutable() ? file.filePath() : QString();
}

QString ToolJdk::version() const
{
    return jdk ? jdk->version : QString();
}

int ToolJdk::feature() const
{
    return featureVersion(version());
}

QString ToolJdk::javacLabel() const
{
    const QString name = QStringLiteral("javac");
    // With an unknown version the label is only the program name, with no trailing blank.
    return version().isEmpty() ? name : name + QLatin1Char(' ') + version();
}

QString ToolJdk::javaLabel() const
{
    const QString name = QStringLiteral("java");
    return version().isEmpty() ? name : name + QLatin1Char(' ') + version();
}

ToolJdk toolJdk(const QList<Jdk> &jdks, const QString &chosenHome)
{
    return {chosenJdk(jdks, chosenHome)};
}

ToolJdk currentToolJdk()
{
    // Searches the machine's JDK folders again and loads the setting on every call; nothing is
    // cached.
    return toolJdk(findJdks(JdkSearch::fromEnvironment()), Settings::JdkHome.load());
}

QString currentClassPath(const QString &packageRoot)
{
    ClassPathParts parts;
    parts.packageRoot = packageRoot;
    parts.libraryJars = libraryJars(packageRoot);
    parts.setting = Settings::ClassPath.load();
    parts.environment = qEnvironmentVariable("CLASSPATH");
    parts.homeFolder = QDir::homePath();
    return classPathText(classPathEntries(parts));
}
