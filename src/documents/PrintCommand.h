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

// Supplies the printer that File > Print writes to, or nullptr when there is none. The
// default is the system's default printer; tests hand in a printer that writes a PDF file.
using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
// An empty source restores the default printer.
void setPrinterSource(PrinterSource source);

QString question(const QString &caption, const QString &printerName);
QString errorMessage();

// The font everything is printed in: the editor's font at 10 points.
inline constexpr double fontPoints = 10;

} // namespace PrintCommand
