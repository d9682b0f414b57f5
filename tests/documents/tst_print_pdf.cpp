#include "tst_print_pdf.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace PrintedPdf {
namespace {

double number(const QXmlStreamAttributes &attributes, const char *name) {
    return attributes.value(QLatin1String(name)).toDouble();
}

QList<Line> joinLines(const QList<Word> &words, double charWidth) {
    QList<Word> sorted = words;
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
            const auto blanks = qMax<qsizetype>(1, qRound((word.xMin - end) / charWidth));
            lines.last().text += QString(blanks, QLatin1Char(' ')) + word.text;
        }
        end = word.xMax;
    }
    return lines;
}

} // namespace

QList<Page> read(const QString &pdfFile, double charWidth, QString *error) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     pdfFile, QStringLiteral("-")});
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

PrintCommand::PrintTarget pdfPrinter(const QString &pdfFile, double margin, const QString &name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(margin, margin, margin, margin),
                                       QPageLayout::Point));
    return {std::move(printer), name};
}

} // namespace PrintedPdf
