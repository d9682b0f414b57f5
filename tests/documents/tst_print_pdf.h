#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// Reads a printed PDF back with poppler's `pdftotext -bbox`, for the printing tests.
namespace PrintedPdf {

struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// A printed line: the words that share a top edge, put back together with the blanks between
// them (the font is fixed-pitch, so a gap of n character widths is n blanks).
struct Line {
    double x = 0;
    double y = 0;
    QString text;
};

struct Page {
    double width = 0, height = 0;
    QList<Word> words;
    QList<Line> lines; // top to bottom
};

// The pages of `pdfFile`; an empty list (and `error` set) when pdftotext fails.
QList<Page> read(const QString &pdfFile, double charWidth, QString *error);

// The printable area of a page, in points from the paper's top left corner.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
};

// Checks the fixed places of page n: the header first, at the left edge; the first text line
// 30 (page 1) or 32 (later pages) below the header's top, the next ones `lineHeight` apart;
// "Page n" last, at width - 100 and height - 12 from the header. Failures are reported to the
// running test. Returns the text lines in between, with their leading blanks.
QStringList checkPage(const Page &page, int n, const QString &header, const Area &area,
                      double lineHeight, double charWidth);

// A printer that writes `pdfFile` on A4 portrait; the print command gives it its margins.
std::unique_ptr<QPrinter> pdfPrinter(const QString &pdfFile);

} // namespace PrintedPdf
