#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class EditorWindow;

// File > Print of an editor window: the system's print dialog (printer, pages, copies, page
// setup, or a PDF file), then the window's text with a header and page numbers, inside the
// margins of the page setup. Every failure ends in the one error message.
void printDocument(EditorWindow &window);

namespace PrintCommand {

// Supplies the printer the print dialog starts from. The default is the system's default
// printer, or PDF output when there is none; tests hand in a printer that writes a PDF file.
using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
// An empty source restores the default.
void setPrinterSource(PrinterSource source);

// The PDF file proposed for a document: beside a saved file, with ".pdf" in place of its
// extension; "Untitled<slot>.pdf" in `untitledFolder` for a document never saved.
QString pdfFileFor(const QString &caption, const QString &untitledFolder);

QString errorMessage();

// The margins the page setup starts from, in millimetres on every side.
inline constexpr double defaultMargin = 15;
// Gives `printer` the default margins, or the printer's own minimum where that is larger.
void setDefaultMargins(QPrinter &printer);

// The font everything is printed in: the editor's font at 10 points.
inline constexpr double fontPoints = 10;

} // namespace PrintCommand
