#include "PrintCommand.h"

#include "Document.h"
#include "EditorWindow.h"
#include "PrintLayout.h"
#include "TextBox.h"
#include "settings/Settings.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>
#include <memory>

namespace PrintCommand {
namespace {

PrinterSource &testSource()
{
    static PrinterSource source;
    return source;
}

// The default printer; without one, PDF output, which needs no print system.
std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> startingPrinter()
{
    return testSource() ? testSource()() : defaultPrinter();
}

// The pages to print, in order, 0-based: the range chosen in the dialog (every page when
// none), as many copies as asked for where the printer does not make them itself.
QList<qsizetype> pageOrder(const QPrinter &printer, qsizetype pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    QList<qsizetype> chosen;
    for (qsizetype i = 0; i < pageCount; ++i) {
        if (ranges.isEmpty() || ranges.contains(int(i + 1)))
            chosen << i;
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QList<qsizetype> order;
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            order += chosen;
    } else {
        for (qsizetype page : chosen)
            order += QList<qsizetype>(copies, page);
    }
    return order;
}

// The print font's width of each character in points, each distinct one measured once.
std::function<double(QStringView)> characterWidths(const QFontMetricsF &metrics, double scale)
{
    auto measured = std::make_shared<QHash<QString, double>>();
    return [&metrics, scale, measured](QStringView character) {
        const QString key = character.toString();
        auto it = measured->constFind(key);
        if (it == measured->cend())
            it = measured->insert(key, metrics.horizontalAdvance(key) / scale);
        return *it;
    };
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
    m.advance = characterWidths(metrics, scale);
    // A path too long for the page keeps its beginning and the file's name.
    const QString fittedHeader =
        metrics.elidedText(headerText, Qt::ElideMiddle, area.width() * scale);
    const QList<PrintPage> pages = PrintLayout::pages(text, fittedHeader, m);

    const QList<qsizetype> order = pageOrder(printer, pages.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            return false;
        }
        for (const PrintItem &item : pages[order[i]].items)
            painter.drawText(QPointF(item.x * scale, item.y * scale + metrics.ascent()), item.text);
    }
    if (!painter.end())
        return false;
    const QPrinter::PrinterState state = printer.printerState();
    return state != QPrinter::Error && state != QPrinter::Aborted;
}

} // namespace

void setDefaultMargins(QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF margins(qMax(defaultMargin, least.left()), qMax(defaultMargin, least.top()),
                            qMax(defaultMargin, least.right()),
                            qMax(defaultMargin, least.bottom()));
    // A sheet too small for them keeps the printer's own margins.
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

void setPrinterSource(PrinterSource source)
{
    testSource() = std::move(source);
}

QString pdfFileFor(const QString &caption, const QString &untitledFolder)
{
    if (caption.startsWith(QLatin1String("Untitled:")))
        return QDir(untitledFolder)
            .filePath(QStringLiteral("Untitled") + caption.mid(int(strlen("Untitled:"))) +
                      QStringLiteral(".pdf"));
    const QFileInfo file(caption);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

QString errorMessage()
{
    return QStringLiteral("Error printing document!\r\nMake sure that the printer is on and is "
                          "connected properly.");
}

} // namespace PrintCommand

void printDocument(EditorWindow &window)
{
    const std::unique_ptr<QPrinter> printer = PrintCommand::startingPrinter();
    PrintCommand::setDefaultMargins(*printer);
    const Document &document = window.document();
    const QString caption = document.caption();
    // The PDF file proposed unless the user picks another: given to PDF output directly (a
    // file name would turn a real printer into PDF output); the dialog derives its proposal
    // for a real printer from the document's name.
    const QString pdfFile = PrintCommand::pdfFileFor(caption, Settings::DefaultDirectory.load());
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        printer->setOutputFileName(pdfFile);
    printer->setDocName(QFileInfo(pdfFile).fileName());

    QPrintDialog dialog(printer.get(), &window);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (Messages::execModal(dialog) != QDialog::Accepted)
        return;

    WaitCursor busy;
    const bool printed = PrintCommand::printPages(
        *printer, document.text(), PrintLayout::header(caption), window.textBox()->font());
    busy.restore();
    if (!printed)
        Messages::inform(PrintCommand::errorMessage(), Messages::Icon::Critical);
}
