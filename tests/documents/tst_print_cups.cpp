#include "documents/EditorWindow.h"
#include "documents/PrintCommand.h"
#include "ui/Messages.h"

#include "TestSupport.h"
#include "tst_print_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

// File > Print through the system's print service to its default printer: a PDF printer of a
// private print daemon that tst_print_cups.sh starts (ZEPHLYN_PRINT_QUEUE names the queue,
// ZEPHLYN_PRINT_OUTPUT the folder its PDF files go to).
namespace {

constexpr double charWidth = 6; // of a 10-point fixed-pitch font, near enough to count blanks

QString documentText()
{
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << (i % 10 == 0 ? QStringLiteral("\tline %1").arg(i)
                              : QStringLiteral("line %1").arg(i));
    return lines.join(QStringLiteral("\r\n"));
}

QStringList printedForm(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString &line : lines)
        line.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    return lines;
}

// True once the print service has no unfinished job left.
bool queueDone()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           lpstat.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

class TestPrintCups : public QObject
{
    Q_OBJECT

    QString m_queue;
    QDir m_output;

private Q_SLOTS:
    void initTestCase()
    {
        m_queue = qEnvironmentVariable("ZEPHLYN_PRINT_QUEUE");
        m_output.setPath(qEnvironmentVariable("ZEPHLYN_PRINT_OUTPUT"));
        if (m_queue.isEmpty() || !m_output.exists())
            QSKIP("needs the print daemon of tst_print_cups.sh");
    }

    void printsOnTheDefaultPrinter()
    {
        TestEnvironment env;
        TestFrame frame;
        const QString caption = QStringLiteral("/home/user/src/Long.java");
        EditorWindow *window = frame.newDocument(documentText(), caption);
        QString startedOn;
        Messages::setModalHandler([&](QDialog &dialog) {
            startedOn = qobject_cast<QPrintDialog *>(&dialog)->printer()->printerName();
            return int(QDialog::Accepted);
        });
        printDocument(*window);
        QCOMPARE(startedOn, m_queue); // the print dialog starts on the default printer
        QCOMPARE(Messages::takeAsked().size(), 0);

        const QStringList filter{QStringLiteral("*.pdf")};
        QTRY_VERIFY_WITH_TIMEOUT(queueDone() && !m_output.entryList(filter, QDir::Files).isEmpty(),
                                 120000);
        const QStringList files = m_output.entryList(filter, QDir::Files);
        QCOMPARE(files.size(), 1);
        QString error;
        const QList<PrintedPdf::Page> pages =
            PrintedPdf::read(m_output.filePath(files.first()), charWidth, &error);
        QVERIFY2(pages.size() >= 2, qPrintable(error));

        // The places are those of the printer's printable area inside the default margins.
        QPrinter printer(QPrinterInfo::defaultPrinter());
        PrintCommand::setDefaultMargins(printer);
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        const PrintedPdf::Area area{paint.left(), paint.top(), paint.width(), paint.height()};
        QVERIFY(pages[0].lines.size() > 3);
        const double lineHeight = pages[0].lines[2].y - pages[0].lines[1].y;
        QStringList printed;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            printed += PrintedPdf::checkPage(pages[i], int(i + 1), "Zephlyn - " + caption, area,
                                             lineHeight, charWidth);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(printed, printedForm(documentText()));
    }
};

QTEST_MAIN(TestPrintCups)
#include "tst_print_cups.moc"
