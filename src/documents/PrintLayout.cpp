#include "PrintLayout.h"

#include <QStringView>

#include <cmath>
#include <utility>

namespace PrintLayout {
namespace {

// Length of the character that starts at `i`: 2 for a whole surrogate pair, 1 otherwise.
qsizetype charLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

QString header(const QString &caption)
{
    return QStringLiteral("Zephlyn - ") + caption;
}

QString pageNumber(int page)
{
    return QStringLiteral("Page ") + QString::number(page);
}

QString expandTabs(const QString &line, int tabWidth)
{
    if (!line.contains(QLatin1Char('\t')) || tabWidth <= 0)
        return line;
    QString result;
    result.reserve(line.size() + tabWidth);
    qsizetype column = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == QLatin1Char('\t')) {
            const qsizetype blanks = tabWidth - column % tabWidth;
            result.append(QString(blanks, QLatin1Char(' ')));
            column += blanks;
            ++i;
            continue;
        }
        const qsizetype n = charLength(line, i);
        result.append(QStringView(line).mid(i, n));
        ++column;
        i += n;
    }
    return result;
}

QString cutToWidth(const QString &line, double width, double charWidth)
{
    if (charWidth <= 0)
        return line;
    // A small allowance keeps a character that ends exactly at the edge.
    const double fitting = std::floor(width / charWidth + 1e-6);
    if (fitting <= 0)
        return QString();
    if (fitting >= double(line.size()))
        return line;
    const auto columns = static_cast<qsizetype>(fitting);
    qsizetype i = 0;
    for (qsizetype column = 0; column < columns && i < line.size(); ++column)
        i += charLength(line, i);
    return line.left(i);
}

QList<PrintPage> pages(const QString &text, const QString &headerText, const PrintMetrics &m)
{
    QList<PrintPage> result;
    PrintPage page;
    const auto place = [&](double x, double y, const QString &s) {
        page.items.append({x, y, cutToWidth(expandTabs(s), m.pageWidth - x, m.charWidth)});
    };
    const auto placePageNumber = [&](int n) {
        place(m.pageWidth - pageNumberLeft, m.pageHeight - pageNumberUp, pageNumber(n));
    };

    int n = 1;
    place(0, 0, headerText);
    double y = firstPageTop;
    const auto printLine = [&](QStringView line) {
        place(0, y, line.toString());
        y += m.lineHeight;
        if (y > m.pageHeight - bottomMargin) {
            placePageNumber(n);
            result.append(std::exchange(page, PrintPage{}));
            place(0, 0, headerText);
            y = laterPageTop;
            ++n;
        }
    };

    const QLatin1StringView crlf("\r\n");
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, start)) {
        printLine(QStringView(text).mid(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        printLine(QStringView(text).mid(start));

    placePageNumber(n);
    result.append(page);
    return result;
}

} // namespace PrintLayout
