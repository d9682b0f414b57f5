/*
 * Writes, and reads back, the small HTML page that loads an applet. writeAppletPage builds an
 * APPLET tag with the class, archive and size escaped, one PARAM tag per parameter row that has a
 * name, and CRLF line ends. readAppletPage scans a page back into its parameter rows, archive,
 * width and height. Rows pass through pageParameter, which unescapes NAME and VALUE and escapes
 * them again, so a row read back and written out keeps its values.
 */
#include "AppletPage.h"

#include "java/SourceIntrospection.h"

#include <QRegularExpression>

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
    // Returns the text strictly between the two quotes: WIDTH="250" gives 250.
    return tag.mid(open + 1, close - open - 1);
}

std::optional<QString> dimensionAfter(const QString &tag, QLatin1String word)
{
    const std::optional<QString> value = quotedValueAfter(tag, word);
    if (!value)
        return std::nullopt;
    // Whole pixels: "250.7px" gives "250"; no leading number, zero or a negative value gives
    // "300".
    const double number = std::floor(leadingNumber(*value));
    if (number <= 0)
        return QStringLiteral("300");
    return QString::number(number, 'f', 0);
}

// A text as it may stand in an attribute value or between tags: no character of it can end
// the value or the tag, or begin another.
QString htmlEscaped(const QString &text)
{
    // Apostrophes are escaped as well as double quotes, so the text can stand in a value quoted
    // with either.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The text back from what htmlEscaped makes of it.
QString htmlUnescaped(QString text)
{
    // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<", which is what
    // htmlEscaped made from "&lt;".
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A parameter row, typed or read back from a page, as the page gets it: its name and value
// escaped again and nothing else of it; empty when it has no name.
QString pageParameter(const QString &row)
{
    // \b keeps a word such as SURNAME from matching NAME; the captures end at the first quote,
    // which escaped values never contain.
    static const QRegularExpression name(QStringLiteral(R"re(\bNAME\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression value(QStringLiteral(R"re(\bVALUE\s*=\s*"([^"]*)")re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch nameMatch = name.match(row);
    if (!nameMatch.hasMatch())
        return QString();
    // VALUE is searched only after the NAME match; when it is missing, captured(1) is empty and
    // the parameter gets an empty value.
    const QRegularExpressionMatch valueMatch = value.match(row, nameMatch.capturedEnd());
    return appletParameterRow(htmlUnescaped(nameMatch.captured(1)),
                              htmlUnescaped(valueMatch.captured(1)));
}

} // namespace

QString simpleClassName(const QString &className)
{
    return className.mid(className.lastIndexOf(QLatin1Char('.')) + 1);
}

QString appletParameterRow(const QString &name, const QString &value)
{
    return QStringLiteral("NAME=\"") + htmlEscaped(name) + QStringLiteral("\" VALUE=\"") +
           htmlEscaped(value) + QLatin1Char('"');
}

QString writeAppletPage(const AppletPage &page)
{
    // CODE gets ".class" added to the class name: Average gives CODE="Average.class".
    QString applet = QStringLiteral("<APPLET CODE=\"") + htmlEscaped(page.className) +
                     QStringLiteral(".class\"");
    if (!page.archive.isEmpty())
        applet += QStringLiteral(" ARCHIVE=\"") + htmlEscaped(page.archive) + QLatin1Char('"');
    applet += QStringLiteral(" WIDTH=\"") + QString::number(page.width) +
              QStringLiteral("\" HEIGHT=\"") + QString::number(page.height) + QStringLiteral("\">");

    QString text = QStringLiteral("<HTML>") + crlf;
    text += QStringLiteral("<TITLE> ") + htmlEscaped(simpleClassName(page.className)) +
            QStringLiteral("</TITLE>") + crlf;
    text += QStringLiteral("<BODY>") + crlf;
    text += applet + crlf;
    for (const QString &row : page.parameters) {
        if (const QString parameter = pageParameter(row); !parameter.isEmpty())
            text += QStringLiteral("<PARAM ") + parameter + QLatin1Char('>') + crlf;
    }
    text += QStringLiteral("</APPLET>") + crlf;
    text += QStringLiteral("</BODY>") + crlf;
    text += QStringLiteral("</HTML>") + crlf;
    return text;
}

AppletPageFields readAppletPage(const QString &page)
{
    AppletPageFields fields;

    const QLatin1String param("<PARAM ");
    // Each "<PARAM ", matched without regard to case, gives the text up to the next ">" as a row;
    // one with no ">" after it is skipped.
    for (qsizetype at = page.indexOf(param, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(param, at + param.size(), Qt::CaseInsensitive)) {
        const qsizetype start = at + param.size();
        const qsizetype end = page.indexOf(QLatin1Char('>'), start);
        if (end >= 0)
            fields.parameters.append(page.mid(start, end - start));
    }

    // Only the first APPLET tag is read; without one, or without its ">", only the parameters are
    // returned.
    const qsizetype applet = page.indexOf(QLatin1String("<APPLET "), 0, Qt::CaseInsensitive);
    if (applet < 0)
        return fields;
    const qsizetype end = page.indexOf(QLatin1Char('>'), applet);
    if (end < 0)
        return fields;
    const QString tag = page.mid(applet, end - applet + 1);
    if (const std::optional<QString> archive = quotedValueAfter(tag, QLatin1String("ARCHIVE")))
        fields.archive = htmlUnescaped(*archive);
    // nullopt when the tag lacks the attribute or a closing quote for it.
    fields.width = dimensionAfter(tag, QLatin1String("WIDTH"));
    fields.height = dimensionAfter(tag, QLatin1String("HEIGHT"));
    return fields;
}

double leadingNumber(const QString &text)
{
    // Skips spaces and tabs, takes one sign, then digits and at most one fractional part, and
    // stops at the first other character: " 12.5cm" gives 12.5.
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
    // A sign or point with no digits, such as "-" or ".", gives 0.
    if (!digits)
        return 0;
    // A trailing point, as in "12.", is dropped before conversion, giving 12.
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

int pageDimension(const QString &typed)
{
    // Anything outside 1 to 32767 gives 300: "0", "abc" and "40000" all give 300, while "99.9"
    // gives 99.
    const double number = std::floor(leadingNumber(typed));
    if (number < 1 || number > 32767)
        return 300;
    return int(number);
}

QString appletPagePath(const QString &className, const QString &sourcePath)
{
    // The page is named after the simple class name: pkg.Applet gives Applet.html under the class
    // root folder.
    return classRootDirectory(className, sourcePath) + simpleClassName(className) +
           QStringLiteral(".html");
}
