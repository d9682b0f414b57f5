#pragma once

#include <QList>
#include <QString>

#include "documents/PrintCommand.h"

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

// A printer that writes `pdfFile`: A4 portrait with the given margin in points on every side,
// shown as the device `name`.
PrintCommand::PrintTarget pdfPrinter(const QString &pdfFile, double margin,
                                     const QString &name = QStringLiteral("Zephlyn Test PDF"));

} // namespace PrintedPdf
