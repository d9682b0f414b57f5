#include "SourceIntrospection.h"

QString ClassNameFromSource(const QString &text)
{
    const qsizetype match = text.indexOf(QLatin1String("class "));
    if (match < 0)
        return QString();
    const qsizetype start = match + 6;
    qsizetype end = text.indexOf(QLatin1Char(' '), start);
    if (end < 0)
        return QString();
    for (const QLatin1String terminator :
         {QLatin1String("{"), QLatin1String("\r\n"), QLatin1String("\t")}) {
        const qsizetype at = text.indexOf(terminator, start);
        if (at >= 0 && at < end)
            end = at;
    }
    return text.mid(start, end - start);
}

std::optional<QString> PackageFromSource(const QString &text, bool withDot)
{
    // Only "package " is searched without regard to case; per-character folding keeps every
    // offset of the lower-cased copy equal to the text's own.
    const qsizetype match = text.indexOf(QLatin1String("package "), 0, Qt::CaseInsensitive);
    if (match < 0)
        return QString();
    const qsizetype start = match + 8;
    const qsizetype end = text.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        return std::nullopt;
    QString name = text.mid(start, end - start);
    if (withDot)
        name += QLatin1Char('.');
    return name;
}

QString ClassRootDirectory(const QString &qualifiedName, const QString &sourcePath)
{
    const qsizetype levels = qualifiedName.count(QLatin1Char('.'));
    QString candidate = sourcePath;
    QString working = sourcePath;
    for (qsizetype i = 0; i <= levels; ++i) {
        // Search backwards from the second-to-last character: a trailing "/" is passed over.
        const qsizetype from = working.size() - 2;
        const qsizetype slash = from < 0 ? -1 : working.lastIndexOf(QLatin1Char('/'), from);
        if (slash < 0)
            break;
        working.truncate(slash + 1);
        candidate = working;
    }
    return candidate;
}

std::optional<QString> QualifiedClassName(const QString &text)
{
    const std::optional<QString> package = PackageFromSource(text, true);
    if (!package)
        return std::nullopt;
    return *package + ClassNameFromSource(text);
}
