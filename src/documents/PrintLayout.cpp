/*
 * Lays out a CR-LF text as positioned items on pages, with no printer involved. `pages` cuts the
 * text into lines and `expandTabs` replaces each line's tabs. `rowsOf` splits each line into rows
 * using the cluster widths from `PrintMetrics::advance`. `printRow` places each row and its mark,
 * and closes a page once the next row's top passes `pageHeight - bottomMargin`. Each closed page
 * gets its number, and the next page starts with the header again.
 */
#include "PrintLayout.h"

#include <QTextBoundaryFinder>

#include <cmath>
#include <utility>

namespace PrintLayout {
namespace {

// Length of the character that starts at `i`: 2 for a whole surrogate pair, 1 otherwise.
qsizetype charLength(QStringView text, qsizetype i)
{
    // A high surrogate at the very end of the text, or one not followed by a low surrogate, counts
    // as 1.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// One printed row of a line: a continuation row has the mark at the left edge and its text at x.
struct Row {
    double x = 0;
    QString text;
    bool continuation = false;
};

// An empty view counts as blank.
bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The rows of a line whose tabs are expanded: as many whole characters as fit on each row.
QList<Row> rowsOf(const QString &line, const PrintMetrics &m)
{
    // The width of a blank is the column width; with `advance` unset or zero, the line stays one
    // row.
    const double column = m.advance ? m.advance(u" ") : 0;
    if (line.isEmpty() || column <= 0)
        return {{0, line, false}};
    // A small allowance keeps a character that ends exactly at the edge.
    constexpr double allowance = 1e-6;
    // For example, a 468-point width and 6-point blank give 78 columns.
    const auto columns = static_cast<qsizetype>(std::floor(m.pageWidth / column + allowance));
    qsizetype leading = 0;
    while (leading < line.size() && line[leading] == QLatin1Char(' '))
        ++leading;
    // A line with 6 leading blanks continues at 6 + 4 = 10 columns (60 points), capped at 39
    // columns when there are 78.
    const double indent = column * double(qMin(leading + hangingIndent, columns / 2));

    QList<Row> rows;
    Row row;
    qsizetype rowStart = 0;
    double used = 0;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype start = 0, end = clusters.toNextBoundary(); end > start;
         start = end, end = clusters.toNextBoundary()) {
        const double width = m.advance(QStringView(line).mid(start, end - start));
        // Every row takes at least one character, however narrow the page.
        if (start > rowStart && used + width > m.pageWidth - row.x + allowance) {
            row.text = line.mid(rowStart, start - rowStart);
            // The next row starts as a continuation at the indent.
            rows.append(std::exchange(row, Row{indent, {}, true}));
            // Only blanks remain, so they are dropped instead of filling a row.
            if (isBlank(QStringView(line).mid(start)))
                return rows;
            rowStart = start;
            used = 0;
        }
        used += width;
    }
    row.text = line.mid(rowStart);
    rows.append(row);
    return rows;
}

} // namespace

QString continuationMark()
{
    return QStringLiteral("\u00BB");
}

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
    // A non-positive tab width leaves the line as it is.
    if (!line.contains(QLatin1Char('\t')) || tabWidth <= 0)
        return line;
    QString result;
    result.reserve(line.size() + tabWidth);
    qsizetype column = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == QLatin1Char('\t')) {
            // At column 3 with stops every 8, a tab adds 5 blanks and reaches column 8.
            const qsizetype blanks = tabWidth - column % tabWidth;
            result.append(QString(blanks, QLatin1Char(' ')));
            column += blanks;
            ++i;
            continue;
        }
        const qsizetype n = charLength(line, i);
        result.append(QStringView(line).mid(i, n));
        // Each combining mark also takes a column here, unlike the grapheme widths used for
        // wrapping.
        ++column;
        i += n;
    }
    return result;
}

QList<PrintPage> pages(const QString &text, const QString &headerText, const PrintMetrics &m)
{
    QList<PrintPage> result;
    PrintPage page;
    const auto place = [&](double x, double y, const QString &s) { page.items.append({x, y, s}); };
    const auto placePageNumber = [&](int n) {
        place(m.pageWidth - pageNumberLeft, m.pageHeight - pageNumberUp, pageNumber(n));
    };

    int n = 1;
    place(0, 0, headerText);
    double y = firstPageTop;
    const auto printRow = [&](const Row &row) {
        if (row.continuation)
            place(0, y, continuationMark());
        place(row.x, y, row.text);
        y += m.lineHeight;
        // Rows are placed first, so a row's top never lies below `pageHeight - bottomMargin`.
        if (y > m.pageHeight - bottomMargin) {
            placePageNumber(n);
            result.append(std::exchange(page, PrintPage{}));
            place(0, 0, headerText);
            y = laterPageTop;
            ++n;
        }
    };
    const auto printLine = [&](QStringView line) {
        for (const Row &row : rowsOf(expandTabs(line.toString()), m))
            printRow(row);
    };

    const QLatin1StringView crlf("\r\n");
    qsizetype start = 0;
    // A lone CR or LF stays inside its line's text.
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, start)) {
        printLine(QStringView(text).mid(start, end - start));
        start = end + 2;
    }
    // Text after the last CR-LF, if any, is the final line.
    if (start < text.size())
        printLine(QStringView(text).mid(start));

    placePageNumber(n);
    result.append(page);
    return result;
}

} // namespace PrintLayout
