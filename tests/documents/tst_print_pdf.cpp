/*
 * Reads a printed PDF back as placed text and checks it against the page layout's rules. read runs
 * pdftotext with bounding boxes and collects each page's words from its XML output. joinLines
 * groups those words into rows and rebuilds the blanks between them from their gap and a fixed
 * character width. checkPage then checks one page's header, page number and row spacing against
 * the printable area, and returns its body rows with leading blanks standing for their x.
 * pdfPrinter gives tests an A4 portrait PDF printer to print into.
 */
#include "tst_print_pdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace PrintedPdf {
namespace {

double number(const QXmlStreamAttributes &attributes, const char *name)
{
    // An absent or unparsable attribute reads as 0.
    return attributes.value(QLatin1String(name)).toDouble();
}

QList<Line> joinLines(const QList<Word> &words, double charWidth)
{
    QList<Word> sorted = words;
    // Words whose tops lie within 0.5 point of each other count as one row and are ordered left to
    // right.
    std::sort(sorted.begin(), sorted.end(), [](const Word &a, const Word &b) {
        if (std::abs(a.yMin - b.yMin) > 0.5)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    QList<Line> lines;
    double end = 0;
    for (const Word &word : sorted) {
        if (lines.isEmpty() || std::abs(lines.last().y - word.yMin) > 0.5) {
            lines.append({word.xMin, word.yMin, word.text});
        } else {
            // The gap from the previous word's right edge, in characters, rounded and at least 1:
            // with width 6, an end at 30 and a start at 54 give 4 blanks.
            const auto blanks = qMax<qsizetype>(1, qRound((word.xMin - end) / charWidth));
            lines.last().text += QString(blanks, QLatin1Char(' ')) + word.text;
        }
        end = word.xMax;
    }
    return lines;
}

} // namespace

QList<Page> read(const QString &pdfFile, double charWidth, QString *error)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     pdfFile, QStringLiteral("-")});
    // error must point to a string; on failure it receives the process error and stderr, and an
    // empty list is returned.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0) {
        *error = QStringLiteral("pdftotext (poppler-utils) failed: ") + pdftotext.errorString() +
                 QLatin1Char(' ') + QString::fromUtf8(pdftotext.readAllStandardError());
        return {};
    }

    QList<Page> pages;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.append({number(a, "width"), number(a, "height"), {}, {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            Word word{
                number(a, "xMin"), number(a, "yMin"), number(a, "xMax"), number(a, "yMax"), {}};
            word.text = xml.readElementText();
            pages.last().words.append(word);
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("unreadable pdftotext output: ") + xml.errorString();
        return {};
    }
    for (Page &page : pages)
        page.lines = joinLines(page.words, charWidth);
    return pages;
}

QStringList checkPage(const Page &page, int n, const QString &header, const Area &area,
                      double lineHeight, double charWidth)
{
    // Well below any step of the layout; the print service may shift things by a few hundredths.
    constexpr double tolerance = 0.05;
    const auto &lines = page.lines;
    // QVERIFY2 and QCOMPARE return on failure, which a function returning a list cannot do, so
    // they run in a void lambda and the caller checks QTest::currentTestFailed.
    [&] {
        QVERIFY2(lines.size() >= 2, qPrintable(QStringLiteral("page %1 is empty").arg(n)));
        QCOMPARE(lines.first().text, header);
        QCOMPARE_LT(std::abs(lines.first().x - area.left), tolerance);
        QCOMPARE(lines.last().text, QStringLiteral("Page %1").arg(n));
        // These mirror the layout's page number, placed at width minus 100 and height minus 12
        // from the header.
        QCOMPARE_LT(std::abs(lines.last().x - lines.first().x - (area.width - 100)), tolerance);
        QCOMPARE_LT(std::abs(lines.last().y - lines.first().y - (area.height - 12)), tolerance);
        const double top = lines.first().y + (n == 1 ? 30 : 32);
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QCOMPARE_LT(std::abs(lines[i].y - (top + (i - 1) * lineHeight)), tolerance);
    }();
    QStringList texts;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        // The offset from the area's left edge becomes leading blanks, as in the source text.
        const auto blanks = qRound((lines[i].x - area.left) / charWidth);
        texts << QString(blanks, QLatin1Char(' ')) + lines[i].text;
    }
    return texts;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString &pdfFile)
{
    // The caller owns the returned printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

} // namespace PrintedPdf
