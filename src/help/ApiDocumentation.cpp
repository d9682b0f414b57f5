/*
 * Resolves the addresses F1 and F2 open. The JDK is found from the javac the tools use: its real
 * path gives the home folder, and the home's release file gives the major version. That version
 * picks the online address. When the home's docs folder holds an API index, it supplies the local
 * default and the only folders a file address may point into. address() checks the stored setting
 * through safeAddress and falls back to the default when the setting is refused.
 */
#include "ApiDocumentation.h"

#include "jdk/JdkChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace ApiDocumentation {
namespace {

// The JAVA_VERSION line of a JDK's "release" file, without its quotes.
QString releaseVersion(const QString &jdkHome)
{
    // A JDK without a readable release file yields an empty version and so major version 0.
    QFile release(jdkHome + QStringLiteral("/release"));
    if (!release.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Multiline, so ^ and $ match at each line of the file: JAVA_VERSION="17.0.15" captures
    // 17.0.15, with or without the quotes.
    static const QRegularExpression line(QStringLiteral("^JAVA_VERSION=\"?([^\"\\s]*)\"?\\s*$"),
                                         QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(release.readAll())).captured(1);
}

bool isInside(const QString &path, const QStringList &folders)
{
    for (const QString &folder : folders) {
        // The trailing slash keeps a sibling folder such as docs-old from passing for docs, and
        // the folder itself does not count as inside.
        if (path.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

Jdk javacJdk()
{
    const ToolJdk tools = currentToolJdk();
    return tools.jdk ? jdkOf(tools.javac()) : Jdk{};
}

Jdk jdkOf(const QString &javacPath)
{
    // Empty when the program does not exist, which is how a missing javac turns into an empty Jdk.
    const QString program = QFileInfo(javacPath).canonicalFilePath();
    if (program.isEmpty())
        return {};
    QDir home = QFileInfo(program).dir(); // bin
    // Fails when the parent of bin cannot be entered, so no home folder is reported.
    if (!home.cdUp())
        return {};
    const QString homePath = home.absolutePath();
    return {homePath, majorVersion(releaseVersion(homePath))};
}

int majorVersion(const QString &javaVersion)
{
    static const QRegularExpression version(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = version.match(javaVersion);
    if (!match.hasMatch())
        return 0;
    // An unmatched minor part gives an empty capture, so "1" alone gives 0.
    const int first = match.captured(1).toInt();
    // Before Java 9 the versions were 1.x.
    return first == 1 ? match.captured(2).toInt() : first;
}

QStringList localFolders(const QString &jdkHome)
{
    if (jdkHome.isEmpty())
        return {};
    const QString docs = jdkHome + QStringLiteral("/docs");
    if (!QFileInfo(docs + QStringLiteral("/api/index.html")).isFile())
        return {};
    return {QFileInfo(docs).canonicalFilePath(),
            QFileInfo(docs + QStringLiteral("/api")).canonicalFilePath()};
}

QString onlineJavaApi(int majorVersion)
{
    // Three address forms by version: 17 takes the newer layout, 8 the older one, and 0 or
    // anything below 6 the list of all versions.
    if (majorVersion >= 11)
        return QStringLiteral("https://docs.oracle.com/en/java/javase/%1/docs/api/index.html")
            .arg(majorVersion);
    if (majorVersion >= 6)
        return QStringLiteral("https://docs.oracle.com/javase/%1/docs/api/index.html")
            .arg(majorVersion);
    return QStringLiteral("https://docs.oracle.com/en/java/javase/index.html");
}

QString defaultJavaAddress()
{
    const Jdk jdk = javacJdk();
    if (!localFolders(jdk.home).isEmpty())
        return QUrl::fromLocalFile(jdk.home + QStringLiteral("/docs/api/index.html")).toString();
    return onlineJavaApi(jdk.majorVersion);
}

QString defaultServletAddress()
{
    return QStringLiteral("https://jakarta.ee/specifications/servlet/6.0/apidocs/");
}

std::optional<QString> safeAddress(const QString &address, const QStringList &localFolders)
{
    const QString text = address.trimmed();
    // An absolute path becomes a file: address and then goes through the same file checks.
    if (text.startsWith(QLatin1Char('/')))
        return safeAddress(QUrl::fromLocalFile(text).toString(), localFolders);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // A web address is returned as typed; a relative or host-less one falls through and is
    // refused.
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
        !url.host().isEmpty())
        return text;
    if (scheme == QLatin1String("file") && url.host().isEmpty()) {
        // Links resolved, so no link inside the documentation leads out of it.
        const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
        // The canonical path is empty for a page that does not exist, so a missing page is refused
        // too; the text as given, not the resolved path, is returned.
        if (!page.isEmpty() && isInside(page, localFolders))
            return text;
    }
    return std::nullopt;
}

QString address(Documentation which)
{
    // The servlet documentation has no local folders, so only a web address from its setting can
    // be used.
    if (which == Documentation::Servlet)
        return safeAddress(ServletDocumentation.load(), {}).value_or(defaultServletAddress());
    return safeAddress(JavaDocumentation.load(), localFolders(javacJdk().home))
        .value_or(defaultJavaAddress());
}

} // namespace ApiDocumentation
