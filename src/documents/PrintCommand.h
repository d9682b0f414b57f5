#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class frmNotePad;

// File > Print of an editor window: after asking, prints the window's text on the default
// printer with a header and page numbers. Every failure ends in the one error message.
void PrintDocument(frmNotePad &window);

namespace PrintCommand {

// The printer File > Print writes to and the device name its question shows.
struct PrintTarget {
    std::unique_ptr<QPrinter> printer; // nullptr when there is no printer
    QString deviceName;
};

// Supplies the print target. The default is the system's default printer; tests hand in a
// printer that writes a PDF file.
using PrinterSource = std::function<PrintTarget()>;
// An empty source restores the default printer.
void setPrinterSource(PrinterSource source);

QString question(const QString &caption, const QString &printerName);
QString errorMessage();

// The font everything is printed in: the editor's font at 10 points.
inline constexpr double fontPoints = 10;

} // namespace PrintCommand
