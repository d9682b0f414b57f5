#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// Where each piece of a printed document goes, worked out without a printer so the rules can
// be checked with plain numbers. Every length is in points (1/72 inch), measured from the top
// left corner of the printable area; y is the top of a text line.

// One text placed on a page.
struct PrintItem {
    double x = 0;
    double y = 0;
    QString text;

    bool operator==(const PrintItem &) const = default;
};

// A page holds the header first, then the document's lines, then "Page " and its number.
struct PrintPage {
    QList<PrintItem> items;
};

// What the layout needs to know about the paper and the (fixed-pitch) font.
struct PrintMetrics {
    double pageWidth = 0;  // width of the printable area
    double pageHeight = 0; // height of the printable area
    double lineHeight = 0; // the font's line spacing
    // The width of one character as printed (a grapheme cluster: a base character with its
    // combining marks, or a surrogate pair). Unset: lines are never wrapped.
    std::function<double(QStringView)> advance;
};

namespace PrintLayout {

inline constexpr double firstPageTop = 30;    // first line of page 1
inline constexpr double laterPageTop = 32;    // first line of every later page
inline constexpr double bottomMargin = 32;    // a page is full once y passes height - this
inline constexpr double pageNumberLeft = 100; // page number at width - this
inline constexpr double pageNumberUp = 12;    // page number at height - this
inline constexpr int tabWidth = 8;            // tab stops, in characters, as the editor has them
// A continuation row starts this many columns further in than its line's own indentation, as
// a continued Java statement is indented, and never more than half the row in.
inline constexpr int hangingIndent = 4;

// Stands at the left edge of every continuation row, so that a line the printer had to
// continue is never mistaken for two lines of the file.
QString continuationMark();

QString header(const QString &caption);
QString pageNumber(int page);

// Replaces each tab by the blanks that reach the next tab stop. A surrogate pair counts as one
// character.
QString expandTabs(const QString &line, int tabWidth = PrintLayout::tabWidth);

// The pages of a text with CR-LF line breaks: a line is ended by a CR-LF or by the end of the
// text, so a final CR-LF adds no empty line and an empty text prints only its header and
// page number. A line wider than the page goes on in continuation rows, split between two
// characters where the row is full; blanks at the end of a line start no row of their own.
QList<PrintPage> pages(const QString &text, const QString &header, const PrintMetrics &metrics);

} // namespace PrintLayout
