#include "AppletPage.h"

#include "java/SourceIntrospection.h"

#include <cmath>

namespace {

const QString crlf = QStringLiteral("\r\n");

// The text between the first double quote at or after `word` and the next one.
std::optional<QString> quotedValueAfter(const QString &tag, QLatin1String word)
{
    const qsizetype at = tag.indexOf(word, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype open = tag.indexOf(QLatin1Char('"'), at);
    if (open < 0)
        return std::nullopt;
    const qsizetype close = tag.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return std::nullopt;
    return tag.mid(open + 1, close - open - 1);
}

std::optional<QString> dimensionAfter(const QString &tag, QLatin1String word)
{
    const std::optional<QString> value = quotedValueAfter(tag, word);
    if (!value)
        return std::nullopt;
    const double number = std::floor(leadingNumber(*value));
    if (number <= 0)
        return QStringLiteral("300");
    return QString::number(number, 'f', 0);
}

} // namespace

QString simpleClassName(const QString &className)
{
    return className.mid(className.lastIndexOf(QLatin1Char('.')) + 1);
}

QString appletParameterRow(const QString &name, const QString &value)
{
    return QStringLiteral("NAME=\"") + name + QStringLiteral("\" VALUE=\"") + value +
           QLatin1Char('"');
}

QString writeAppletPage(const AppletPage &page)
{
    QString applet =
        QStringLiteral("<APPLET CODE=\"") + page.className + QStringLiteral(".class\"");
    if (!page.archive.isEmpty())
        applet += QStringLiteral(" ARCHIVE=\"") + page.archive + QLatin1Char('"');
    applet += QStringLiteral(" WIDTH=\"") + QString::number(page.width) +
              QStringLiteral("\" HEIGHT=\"") + QString::number(page.height) + QStringLiteral("\">");

    QString text = QStringLiteral("<HTML>") + crlf;
    text += QStringLiteral("<TITLE> ") + simpleClassName(page.className) +
            QStringLiteral("</TITLE>") + crlf;
    text += QStringLiteral("<BODY>") + crlf;
    text += applet + crlf;
    for (const QString &row : page.parameters)
        text += QStringLiteral("<PARAM ") + row + QLatin1Char('>') + crlf;
    text += QStringLiteral("</APPLET>") + crlf;
    text += QStringLiteral("</BODY>") + crlf;
    text += QStringLiteral("</HTML>") + crlf;
    return text;
}

AppletPageFields readAppletPage(const QString &page)
{
    AppletPageFields fields;

    const QLatin1String param("<PARAM ");
    for (qsizetype at = page.indexOf(param, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(param, at + param.size(), Qt::CaseInsensitive)) {
        const qsizetype start = at + param.size();
        const qsizetype end = page.indexOf(QLatin1Char('>'), start);
        if (end >= 0)
            fields.parameters.append(page.mid(start, end - start));
    }

    const qsizetype applet = page.indexOf(QLatin1String("<APPLET "), 0, Qt::CaseInsensitive);
    if (applet < 0)
        return fields;
    const qsizetype end = page.indexOf(QLatin1Char('>'), applet);
    if (end < 0)
        return fields;
    const QString tag = page.mid(applet, end - applet + 1);
    fields.archive = quotedValueAfter(tag, QLatin1String("ARCHIVE"));
    fields.width = dimensionAfter(tag, QLatin1String("WIDTH"));
    fields.height = dimensionAfter(tag, QLatin1String("HEIGHT"));
    return fields;
}

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.append(text.at(i++));
    bool digits = false;
    while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
        number.append(text.at(i++));
        digits = true;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        number.append(text.at(i++));
        while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            number.append(text.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

int pageDimension(const QString &typed)
{
    const double number = std::floor(leadingNumber(typed));
    if (number < 1 || number > 32767)
        return 300;
    return int(number);
}

QString appletPagePath(const QString &className, const QString &sourcePath)
{
    return classRootDirectory(className, sourcePath) + simpleClassName(className) +
           QStringLiteral(".html");
}
