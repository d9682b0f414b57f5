#include "PrintCommand.h"

#include "PrintLayout.h"
#include "TextBox.h"
#include "frmNotePad.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintCommand {
namespace {

PrinterSource &testSource()
{
    static PrinterSource source;
    return source;
}

PrintTarget defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    return {std::make_unique<QPrinter>(info, QPrinter::HighResolution), info.printerName()};
}

PrintTarget currentPrinter()
{
    return testSource() ? testSource()() : defaultPrinter();
}

// Draws the pages; false when the printer refused any step. A job that fails halfway is
// withdrawn, so no partial document reaches the spooler.
bool printPages(QPrinter &printer, const QString &text, const QString &headerText,
                const QFont &baseFont)
{
    printer.setDocName(headerText);
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    QFont font(baseFont, &printer);
    font.setPointSizeF(fontPoints);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    // The layout works in points, the painter in device pixels.
    const double scale = printer.resolution() / 72.0;
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);

    PrintMetrics m;
    m.pageWidth = area.width();
    m.pageHeight = area.height();
    m.lineHeight = metrics.lineSpacing() / scale;
    m.charWidth = metrics.horizontalAdvance(QLatin1Char(' ')) / scale;
    const QList<PrintPage> pages = PrintLayout::pages(text, headerText, m);

    const QRectF clip(0, 0, area.width() * scale, area.height() * scale);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            return false;
        }
        // Nothing spills over the right or bottom edge of the printable area.
        painter.setClipRect(clip);
        for (const PrintItem &item : pages[i].items)
            painter.drawText(QPointF(item.x * scale, item.y * scale + metrics.ascent()), item.text);
    }
    if (!painter.end())
        return false;
    const QPrinter::PrinterState state = printer.printerState();
    return state != QPrinter::Error && state != QPrinter::Aborted;
}

} // namespace

void setPrinterSource(PrinterSource source)
{
    testSource() = std::move(source);
}

QString question(const QString &caption, const QString &printerName)
{
    return QStringLiteral("Are you sure you want to print [") + caption +
           QStringLiteral("]\r\non ") + printerName + QStringLiteral("?");
}

QString errorMessage()
{
    return QStringLiteral("Error printing document!\r\nMake sure that the printer is on and is "
                          "connected properly.");
}

} // namespace PrintCommand

void PrintDocument(frmNotePad &window)
{
    const auto fail = [] {
        Messages::inform(PrintCommand::errorMessage(), Messages::Icon::Critical);
    };

    const PrintCommand::PrintTarget target = PrintCommand::currentPrinter();
    QPrinter *printer = target.printer.get();
    // Without a printer there is no name to ask about: the error takes the question's place.
    if (!printer || !printer->isValid() || target.deviceName.isEmpty()) {
        fail();
        return;
    }
    const QString caption = window.Caption();
    if (Messages::ask(PrintCommand::question(caption, target.deviceName),
                      QMessageBox::Yes | QMessageBox::No,
                      Messages::Icon::Question) != QMessageBox::Yes)
        return;

    WaitCursor busy;
    const bool printed = PrintCommand::printPages(
        *printer, window.Text1()->text(), PrintLayout::header(caption), window.Text1()->font());
    busy.restore();
    if (!printed)
        fail();
}
