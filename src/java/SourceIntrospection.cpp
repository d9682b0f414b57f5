#include "SourceIntrospection.h"

#include "JavaCodeMask.h"
#include "JavaNames.h"

namespace {

// The number of UTF-16 units of the identifier that starts at `at` (0 when none does).
qsizetype identifierLength(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size()) {
        const auto [c, units] = codePointAt(text, end);
        if (!isJavaIdentifierPart(c))
            break;
        end += units;
    }
    return end - at;
}

bool isIdentifierPartBefore(const QString &text, qsizetype at)
{
    if (at == 0)
        return false;
    const qsizetype previous = at >= 2 && text[at - 1].isLowSurrogate() ? at - 2 : at - 1;
    return isJavaIdentifierPart(codePointAt(text, previous).first);
}

// The offset just after the first keyword `word` of the code that a blank follows, and that is
// not part of a longer word or a member access such as "Foo.class"; -1 when there is none.
qsizetype afterKeyword(const QString &code, QLatin1String word, Qt::CaseSensitivity cs)
{
    for (qsizetype at = code.indexOf(word, 0, cs); at >= 0; at = code.indexOf(word, at + 1, cs)) {
        const qsizetype end = at + word.size();
        const bool startsWord =
            !isIdentifierPartBefore(code, at) && (at == 0 || code[at - 1] != QLatin1Char('.'));
        if (startsWord && end < code.size() && code[end].isSpace())
            return end;
    }
    return -1;
}

qsizetype skipBlanks(const QString &code, qsizetype at)
{
    while (at < code.size() && code[at].isSpace())
        ++at;
    return at;
}

} // namespace

QString classNameFromSource(const QString &text)
{
    const QString code = javaCodeOnly(text);
    const qsizetype keywordEnd = afterKeyword(code, QLatin1String("class"), Qt::CaseSensitive);
    if (keywordEnd < 0)
        return QString();
    const qsizetype start = skipBlanks(code, keywordEnd);
    const qsizetype length = identifierLength(code, start);
    if (start + length >= code.size())
        return QString();
    return text.mid(start, length);
}

std::optional<QString> packageFromSource(const QString &text, bool withDot)
{
    const QString code = javaCodeOnly(text);
    const qsizetype start = afterKeyword(code, QLatin1String("package"), Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype end = code.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        return std::nullopt;
    QString name = code.mid(start, end - start);
    name.removeIf([](QChar c) { return c.isSpace(); });
    if (withDot)
        name += QLatin1Char('.');
    return name;
}

QString classRootDirectory(const QString &qualifiedName, const QString &sourcePath)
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

std::optional<QString> qualifiedClassName(const QString &text)
{
    const std::optional<QString> package = packageFromSource(text, true);
    if (!package)
        return std::nullopt;
    return *package + classNameFromSource(text);
}
