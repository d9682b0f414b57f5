#include "documents/EditorWindow.h"
#include "documents/PrintCommand.h"
#include "documents/PrintLayout.h"
#include "settings/Settings.h"
#include "ui/Messages.h"

#include "TestSupport.h"
#include "tst_print_pdf.h"

#include <QDir>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <cmath>

// File > Print, written to a PDF file and read back with pdftotext: what is printed, where,
// the print dialog before it and the error message after a failure.
namespace {

constexpr double charWidth = 6; // of a 10-point fixed-pitch font, near enough to count blanks
constexpr double tolerance = 0.02;

QString crlfLines(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

    QString m_pdf;
    double m_lineHeight = 0;
    PrintedPdf::Area m_area; // of the last print, as the print dialog left its printer

    // Answers the print dialog with Print, noting the printable area it leaves.
    int acceptPrintDialog(QDialog &dialog)
    {
        const QRectF paint =
            qobject_cast<QPrintDialog *>(&dialog)->printer()->pageLayout().paintRect(
                QPageLayout::Point);
        m_area = {paint.left(), paint.top(), paint.width(), paint.height()};
        return QDialog::Accepted;
    }

    double rightEdge() const { return m_area.left + m_area.width; }

    // Prints `text` in a fresh editor window, the print dialog answered with Print, and reads
    // the result back; the messages shown are left in the message facade.
    QList<PrintedPdf::Page> print(const QString &text, const QString &caption = QString())
    {
        TestFrame frame;
        EditorWindow *window = frame.newDocument(text, caption);
        QFile::remove(m_pdf);
        PrintCommand::setPrinterSource([this] { return PrintedPdf::pdfPrinter(m_pdf); });
        Messages::setModalHandler([this](QDialog &dialog) { return acceptPrintDialog(dialog); });
        printDocument(*window);
        PrintCommand::setPrinterSource({});
        QString error;
        const QList<PrintedPdf::Page> pages = PrintedPdf::read(m_pdf, charWidth, &error);
        if (pages.isEmpty())
            qWarning("%s", qPrintable(error));
        return pages;
    }

    QStringList checkPage(const PrintedPdf::Page &page, int n, const QString &header)
    {
        return PrintedPdf::checkPage(page, n, header, m_area, m_lineHeight, charWidth);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Nothing may reach a real printer of this machine: the print system is out of reach.
        qputenv("CUPS_SERVER",
                QDir::temp().filePath(QStringLiteral("zephlyn-no-print-system.sock")).toUtf8());
        m_pdf = QDir::temp().filePath(
            QStringLiteral("zephlyn-tst-print-%1.pdf").arg(QCoreApplication::applicationPid()));
        // The font's line height, as the printed page shows it, for every case to use.
        TestEnvironment env;
        const auto pages = print(QStringLiteral("a\r\nb\r\nc"));
        if (!pages.isEmpty() && pages[0].lines.size() == 5)
            m_lineHeight = pages[0].lines[2].y - pages[0].lines[1].y;
    }

    void cleanupTestCase() { QFile::remove(m_pdf); }

    // Three lines on one page, in a 10-point fixed-pitch font.
    void printsInAFixedPitchFontAtTenPoints()
    {
        TestEnvironment env;
        const auto pages = print(QStringLiteral("first line\r\nsecond\r\nthird"));
        QCOMPARE(pages.size(), 1);
        const auto &lines = pages[0].lines;
        QCOMPARE(lines.size(), 5);
        // Every character is 6 points wide, as 10 points of a fixed-pitch face are.
        for (const PrintedPdf::Word &word : pages[0].words)
            QCOMPARE_LT(std::abs((word.xMax - word.xMin) / word.text.size() - charWidth), 0.02);
        QCOMPARE_GE(m_lineHeight, 10.0);
        QCOMPARE_LE(m_lineHeight, 14.0);
        QCOMPARE(checkPage(pages[0], 1, QStringLiteral("Zephlyn - Untitled:1")),
                 (QStringList{"first line", "second", "third"}));
    }

    void printsEveryLineInItsPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("saved file, last line without a line break")
            << "class Hello {\r\n}\r\n// end"
            << "/home/user/src/Hello.java" << QStringList{"class Hello {", "}", "// end"};
        QTest::newRow("one line") << "only"
                                  << "" << QStringList{"only"};
        QTest::newRow("a final line break prints no extra line") << "a\r\nb\r\n"
                                                                 << "" << QStringList{"a", "b"};
        QTest::newRow("tabs stop every eight characters")
            << "\tindented\r\nab\tc\r\n1234567\t8"
            << "" << QStringList{"        indented", "ab      c", "1234567 8"};
        QTest::newRow("other scripts")
            << QString::fromUtf8("// Grüße, naïve café\r\nString s = \"€\";") << ""
            << QStringList{QString::fromUtf8("// Grüße, naïve café"),
                           QString::fromUtf8("String s = \"€\";")};
    }
    void printsEveryLineInItsPlace()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        QVERIFY2(m_lineHeight > 0, "no line height: printing to PDF failed");
        TestEnvironment env;
        const auto pages = print(text, caption);
        QCOMPARE(pages.size(), 1);
        const QString header = QStringLiteral("Zephlyn - ") +
                               (caption.isEmpty() ? QStringLiteral("Untitled:1") : caption);
        QCOMPARE(checkPage(pages[0], 1, header), expected);
    }

    // A line wider than the page goes on in rows that start with the mark and four columns
    // further in than the line; put back together, they are the line, every character of it.
    void continuesLongLinesOnMarkedRows()
    {
        QVERIFY2(m_lineHeight > 0, "no line height: printing to PDF failed");
        TestEnvironment env;
        QStringList parts;
        for (int i = 1; i <= 40; ++i)
            parts << QStringLiteral("PART%1").arg(i);
        const QString statement = "String s = " + parts.join(" + ") + ";";
        const auto pages = print("class Long {\r\n\t" + statement + "\r\n}");
        QCOMPARE(pages.size(), 1);
        const QStringList rows = checkPage(pages[0], 1, QStringLiteral("Zephlyn - Untitled:1"));
        for (const PrintedPdf::Word &word : pages[0].words)
            QCOMPARE_LE(word.xMax, rightEdge() + tolerance);
        QCOMPARE_GE(rows.size(), 5); // the statement took two continuation rows at least
        QCOMPARE(rows.first(), QStringLiteral("class Long {"));
        QCOMPARE(rows.last(), QStringLiteral("}"));
        const QString continued = PrintLayout::continuationMark() + QString(8 + 4 - 1, ' ');
        QString joined = rows[1];
        for (qsizetype i = 2; i + 1 < rows.size(); ++i) {
            QVERIFY2(rows[i].startsWith(continued), qPrintable(rows[i]));
            joined += rows[i].mid(continued.size());
        }
        QCOMPARE(joined, QString(8, ' ') + statement);
    }

    // A path too long for the header line keeps its beginning and the file's name.
    void shortensALongPathInTheMiddle()
    {
        QVERIFY2(m_lineHeight > 0, "no line height: printing to PDF failed");
        TestEnvironment env;
        const QString caption = "/home/user/" + QString(120, 'd') + "/src/Hello.java";
        const auto pages = print(QStringLiteral("class Hello {}"), caption);
        QCOMPARE(pages.size(), 1);
        const PrintedPdf::Line &header = pages[0].lines.first();
        QVERIFY2(header.text.startsWith("Zephlyn - /home/user/d"), qPrintable(header.text));
        QVERIFY2(header.text.endsWith("/src/Hello.java"), qPrintable(header.text));
        QVERIFY2(header.text.contains(QChar(0x2026)), qPrintable(header.text)); // an ellipsis
        for (const PrintedPdf::Word &word : pages[0].words)
            QCOMPARE_LE(word.xMax, rightEdge() + tolerance);
    }

    // The print dialog's page setup starts at 15 mm on every side and decides the margins.
    void marginsComeFromThePageSetup_data()
    {
        QTest::addColumn<double>("chosen"); // points, set in the page setup; 0: left as offered
        QTest::addColumn<double>("expected");
        // PDF output places the margins at whole points: 15 mm is 42.52 points.
        QTest::newRow("as offered: 15 mm") << 0.0 << 43.0;
        QTest::newRow("chosen in the page setup") << 36.0 << 36.0;
    }
    void marginsComeFromThePageSetup()
    {
        QFETCH(double, chosen);
        QFETCH(double, expected);
        QVERIFY2(m_lineHeight > 0, "no line height: printing to PDF failed");
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(crlfLines(1, 100), QStringLiteral("/tmp/A.java"));
        QFile::remove(m_pdf);
        PrintCommand::setPrinterSource([this] { return PrintedPdf::pdfPrinter(m_pdf); });
        QMarginsF offered;
        Messages::setModalHandler([&](QDialog &dialog) {
            QPrinter *printer = qobject_cast<QPrintDialog *>(&dialog)->printer();
            offered = printer->pageLayout().margins(QPageLayout::Millimeter);
            if (chosen > 0)
                printer->setPageMargins(QMarginsF(chosen, chosen, chosen, chosen),
                                        QPageLayout::Point);
            return acceptPrintDialog(dialog);
        });
        printDocument(*window);
        PrintCommand::setPrinterSource({});
        QCOMPARE(offered, QMarginsF(15, 15, 15, 15));
        QString error;
        const QList<PrintedPdf::Page> pages = PrintedPdf::read(m_pdf, charWidth, &error);
        QVERIFY2(pages.size() >= 2, qPrintable(error));
        QCOMPARE(m_area.left, expected);
        QCOMPARE(m_area.top, expected);
        QCOMPARE(m_area.left + m_area.width, pages[0].width - expected);
        QCOMPARE(m_area.top + m_area.height, pages[0].height - expected);
        QStringList printed;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            printed += checkPage(pages[i], int(i + 1), "Zephlyn - /tmp/A.java");
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(printed, crlfLines(1, 100).split(QStringLiteral("\r\n")));
    }

    // A long document: every page full to the rule, header and number on each, no line lost.
    void fillsPagesAndNumbersThem()
    {
        QVERIFY2(m_lineHeight > 0, "no line height: printing to PDF failed");
        TestEnvironment env;
        const int total = 150;
        const auto pages = print(crlfLines(1, total), QStringLiteral("/tmp/Long.java"));
        QCOMPARE_GE(pages.size(), 3);
        QStringList printed;
        qsizetype firstPageLines = 0;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QStringList lines = checkPage(pages[i], int(i + 1), "Zephlyn - /tmp/Long.java");
            if (QTest::currentTestFailed())
                return;
            if (i + 1 < pages.size()) {
                // Full exactly when the line below the last one would pass height - 32.
                const double top = (i == 0 ? 30 : 32);
                const double below = top + lines.size() * m_lineHeight;
                QCOMPARE_GT(below, m_area.height - 32);
                QCOMPARE_LE(below - m_lineHeight, m_area.height - 32);
            }
            if (i == 0)
                firstPageLines = lines.size();
            printed += lines;
        }
        QCOMPARE(printed, crlfLines(1, total).split(QStringLiteral("\r\n")));

        // A document that ends exactly where page 1 fills gets a second page with only the
        // header and its number.
        const auto exact =
            print(crlfLines(1, int(firstPageLines)), QStringLiteral("/tmp/Long.java"));
        QCOMPARE(exact.size(), 2);
        QCOMPARE(exact[0].lines.size(), firstPageLines + 2);
        QCOMPARE(checkPage(exact[1], 2, "Zephlyn - /tmp/Long.java"), QStringList());
    }

    // The system's print dialog comes first, starting from the printer File > Print found;
    // Cancel prints nothing. It takes the place of a question.
    void printDialogDecides_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("print") << int(QDialog::Accepted) << true;
        QTest::newRow("cancel") << int(QDialog::Rejected) << false;
    }
    void printDialogDecides()
    {
        QFETCH(int, answer);
        QFETCH(bool, printed);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window =
            frame.newDocument(QStringLiteral("text"), QStringLiteral("/src/A.java"));
        QFile::remove(m_pdf);
        QPrinter *given = nullptr;
        PrintCommand::setPrinterSource([&] {
            auto printer = PrintedPdf::pdfPrinter(m_pdf);
            given = printer.get();
            return printer;
        });
        bool shown = false;
        Messages::setModalHandler([&](QDialog &dialog) {
            shown = true;
            auto *print = qobject_cast<QPrintDialog *>(&dialog);
            [&] {
                QVERIFY(print);
                QCOMPARE(print->objectName(), QStringLiteral("dlgPrint"));
                QCOMPARE(print->printer(), given);
                QCOMPARE(print->parentWidget(), window);
                for (auto option :
                     {QAbstractPrintDialog::PrintToFile, QAbstractPrintDialog::PrintPageRange,
                      QAbstractPrintDialog::PrintCollateCopies})
                    QVERIFY(print->testOption(option));
                QCOMPARE(given->outputFileName(), m_pdf);
            }();
            return answer;
        });
        printDocument(*window);
        PrintCommand::setPrinterSource({});
        QVERIFY(shown);
        QCOMPARE(Messages::takeAsked().size(), 0);
        QCOMPARE(QFile::exists(m_pdf), printed);
    }

    // With no printer set up, the dialog starts on PDF output into a file named after the
    // document, and printing there writes that file.
    void withoutAPrinterPrintsToPdf_data()
    {
        QTest::addColumn<QString>("caption"); // {scratch} is the case's scratch folder
        QTest::addColumn<QString>("pdf");
        QTest::newRow("saved file") << "{scratch}/src/Hello.java"
                                    << "{scratch}/src/Hello.pdf";
        QTest::newRow("untitled: in the default folder") << ""
                                                         << "{scratch}/Untitled1.pdf";
    }
    void withoutAPrinterPrintsToPdf()
    {
        QFETCH(QString, caption);
        QFETCH(QString, pdf);
        TestEnvironment env;
        QDir(env.scratch()).mkpath(QStringLiteral("src"));
        caption.replace(QStringLiteral("{scratch}"), env.scratch());
        pdf.replace(QStringLiteral("{scratch}"), env.scratch());
        Settings::DefaultDirectory.store(env.scratch());
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("class Hello {\r\n}"), caption);
        QString proposed;
        Messages::setModalHandler([&](QDialog &dialog) {
            QPrinter *printer = qobject_cast<QPrintDialog *>(&dialog)->printer();
            if (printer->outputFormat() == QPrinter::PdfFormat)
                proposed = printer->outputFileName();
            return int(QDialog::Accepted);
        });
        printDocument(*window); // the print system is out of reach: no printer
        QCOMPARE(proposed, pdf);
        QCOMPARE(Messages::takeAsked().size(), 0);
        QString error;
        const QList<PrintedPdf::Page> pages = PrintedPdf::read(pdf, charWidth, &error);
        QVERIFY2(pages.size() == 1, qPrintable(error));
        const QStringList words{pages[0].lines.first().text, pages[0].lines.last().text};
        QCOMPARE(words, (QStringList{PrintLayout::header(window->caption()), "Page 1"}));
    }

    // Pages and copies chosen in the dialog: PDF output makes its copies by printing them.
    void printsThePagesAndCopiesChosen_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("pageNumbers");
        QTest::newRow("every page") << "" << 1 << true << QList<int>{1, 2, 3};
        QTest::newRow("page 2 only") << "2" << 1 << true << QList<int>{2};
        QTest::newRow("pages 1 and 3") << "1,3" << 1 << true << QList<int>{1, 3};
        QTest::newRow("a range past the end") << "3-9" << 1 << true << QList<int>{3};
        QTest::newRow("two copies, collated") << "" << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("two copies of 2-3, not collated")
            << "2-3" << 2 << false << QList<int>{2, 2, 3, 3};
    }
    void printsThePagesAndCopiesChosen()
    {
        QFETCH(QString, ranges);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, pageNumbers);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window =
            frame.newDocument(crlfLines(1, 150), QStringLiteral("/tmp/Long.java"));
        QFile::remove(m_pdf);
        PrintCommand::setPrinterSource([&] {
            auto printer = PrintedPdf::pdfPrinter(m_pdf);
            printer->setPageRanges(QPageRanges::fromString(ranges));
            printer->setCopyCount(copies);
            printer->setCollateCopies(collate);
            return printer;
        });
        Messages::setModalHandler([](QDialog &) { return int(QDialog::Accepted); });
        printDocument(*window);
        PrintCommand::setPrinterSource({});
        QString error;
        const QList<PrintedPdf::Page> pages = PrintedPdf::read(m_pdf, charWidth, &error);
        QVERIFY2(!pages.isEmpty(), qPrintable(error));
        QList<int> printed;
        for (const PrintedPdf::Page &page : pages)
            printed << page.lines.last().text.section(u' ', 1).toInt();
        QCOMPARE(printed, pageNumbers);
    }

    // A failure while printing ends in the one error message.
    void failureShowsTheOneErrorMessage()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument(QStringLiteral("text"));
        const QString unwritable = env.scratch() + QStringLiteral("/missing/folder/out.pdf");
        PrintCommand::setPrinterSource([&] { return PrintedPdf::pdfPrinter(unwritable); });
        Messages::setModalHandler([](QDialog &) { return int(QDialog::Accepted); });
        printDocument(*window);
        PrintCommand::setPrinterSource({});

        const QList<Messages::Asked> messages = Messages::takeAsked();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Error printing document!\r\nMake sure that the "
                                                  "printer is on and is connected properly."));
        QCOMPARE(messages[0].icon, Messages::Icon::Critical);
        QCOMPARE(messages[0].buttons, QMessageBox::Ok);
        QCOMPARE(messages[0].title, QStringLiteral("Zephlyn"));
        QVERIFY(!QFile::exists(unwritable));
    }

    void pdfFileFor_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        QTest::newRow("saved") << "/home/me/src/Hello.java"
                               << "/home/me/src/Hello.pdf";
        QTest::newRow("two dots") << "/home/me/a.b/My.Test.java"
                                  << "/home/me/a.b/My.Test.pdf";
        QTest::newRow("no extension") << "/home/me/README"
                                      << "/home/me/README.pdf";
        QTest::newRow("untitled") << "Untitled:3"
                                  << "/docs/Untitled3.pdf";
    }
    void pdfFileFor()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(PrintCommand::pdfFileFor(caption, QStringLiteral("/docs")), expected);
    }
};

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
