/*
 * Builds web addresses on a configurable documentation host, and the question asked when no
 * browser starts; addressOf normalises the host setting before `sitePath` is appended.
 */
#include "DocumentationSite.h"

namespace DocumentationSite {

QString defaultHost()
{
    return QStringLiteral("java.sun.com");
}

QString word(Documentation which)
{
    return which == Documentation::Servlet ? QStringLiteral("Servlet") : QStringLiteral("Java");
}

QString addressOf(const QString &sitePath, const QString &host)
{
    QString root = host.trimmed();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (root.isEmpty())
        root = defaultHost();
    // Only web addresses: a setting naming some other scheme must not open a local file or
    // start a program.
    if (!root.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) &&
        !root.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        root.prepend(QLatin1String("https://"));
    return root + sitePath;
}

QString clipboardQuestion(Documentation which)
{
    // The \r\n splits the message into two lines; word() names the documentation at its end.
    return QStringLiteral("Zephlyn was unable to run your default web browser.\r\n"
                          "Would you like Zephlyn to place the URL on your clipboard so "
                          "that you can manually start the Online ") +
           word(which) + QStringLiteral(" Documentation?");
}

} // namespace DocumentationSite
