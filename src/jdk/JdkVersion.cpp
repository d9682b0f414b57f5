/*
 * Reads a JDK's version from its release file or from javac's output, and orders versions. The
 * order compares feature numbers first, with the old "1.x" numbering mapped onto the new one, and
 * only then the full version numbers.
 */
#include "JdkVersion.h"

#include <QRegularExpression>
#include <QVersionNumber>

QString releaseFileVersion(const QString &releaseText)
{
    // MultilineOption lets ^ and $ match at every line, and the optional \r lets CRLF lines match;
    // the first JAVA_VERSION line wins.
    static const QRegularExpression line(
        QStringLiteral("^[ \\t]*JAVA_VERSION[ \\t]*=[ \\t]*\"?([^\"\\s]*)\"?[ \\t]*\\r?$"),
        QRegularExpression::MultilineOption);
    return line.match(releaseText).captured(1);
}

QString javacOutputVersion(const QString &output)
{
    static const QRegularExpression line(QStringLiteral("^javac[ \\t]+(\\S+)"),
                                         QRegularExpression::MultilineOption);
    return line.match(output).captured(1);
}

int featureVersion(const QString &version)
{
    // Only the leading digits count: "26-ea" gives 26, and "1.8.0_392" gives 1 and then 8.
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = number.match(version);
    if (!match.hasMatch())
        return 0;
    const int first = match.captured(1).toInt();
    // Java 1.2 to 1.8 were versions 2 to 8.
    return first == 1 ? match.captured(2).toInt() : first;
}

bool isOlderVersion(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && !b.isEmpty();
    const int featureA = featureVersion(a);
    const int featureB = featureVersion(b);
    if (featureA != featureB)
        return featureA < featureB;
    // With equal feature numbers the numeric segments are compared one by one: 9 < 15 puts
    // "17.0.9" before "17.0.15".
    return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
}
