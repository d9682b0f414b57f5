#include "app/frmMDI.h"
#include "documents/frmNotePad.h"
#include "help/DocumentationSite.h"
#include "help/HelpCommands.h"
#include "help/frmAbout.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Stands in for the browser: records the addresses it is asked to open.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

namespace {

const QString javaAddress = QStringLiteral("https://java.sun.com/j2se/1.4.2/docs/api/");
const QString servletAddress = QStringLiteral("https://java.sun.com/products/servlet/2.2/javadoc/");

// The Help menu item `name` of the frame itself (place "frame") or of an editor window.
QAction *helpItem(TestFrame &frame, const QString &place, const QString &name)
{
    QMenu *menu = nullptr;
    if (place == QLatin1String("frame"))
        menu =
            frame.frame().findChild<QMenu *>(QStringLiteral("mnuHelp"), Qt::FindDirectChildrenOnly);
    else
        menu = frame.newDocument()->menus().last();
    return menu ? menu->findChild<QAction *>(name) : nullptr;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void address_data()
    {
        QTest::addColumn<bool>("servlet");
        QTest::addColumn<QString>("host"); // "-" leaves the setting out
        QTest::addColumn<QString>("expected");
        QTest::newRow("java, default host") << false << "-" << javaAddress;
        QTest::newRow("servlet, default host") << true << "-" << servletAddress;
        QTest::newRow("host of the user's choice")
            << false << "docs.example.org"
            << "https://docs.example.org/j2se/1.4.2/docs/api/";
        QTest::newRow("root with its scheme and a folder")
            << true << "http://mirror.example.org/sun/"
            << "http://mirror.example.org/sun/products/servlet/2.2/javadoc/";
        QTest::newRow("scheme in capitals is kept") << false << "HTTPS://Example.org"
                                                    << "HTTPS://Example.org/j2se/1.4.2/docs/api/";
        QTest::newRow("blanks and slashes around the host")
            << false << "  docs.example.org// "
            << "https://docs.example.org/j2se/1.4.2/docs/api/";
        QTest::newRow("empty setting falls back to the default") << false << "" << javaAddress;
        QTest::newRow("no other scheme than the web's")
            << false << "file:///etc"
            << "https://file:///etc/j2se/1.4.2/docs/api/";
    }
    void address()
    {
        QFETCH(bool, servlet);
        QFETCH(QString, host);
        QFETCH(QString, expected);
        TestEnvironment env;
        if (host != QLatin1String("-"))
            DocumentationSite::Host.store(host);
        const auto which = servlet ? Documentation::Servlet : Documentation::Java;
        QCOMPARE(DocumentationSite::address(which, DocumentationSite::Host.load()), expected);
    }

    void opensTheDocumentationInTheBrowser_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("expected");
        QTest::newRow("frame, Java") << "frame"
                                     << "mnuHelpJava"
                                     << "F1" << javaAddress;
        QTest::newRow("frame, servlet") << "frame"
                                        << "mnuHelpServlet"
                                        << "F2" << servletAddress;
        QTest::newRow("editor, Java") << "editor"
                                      << "mnuHelpJava"
                                      << "F1" << javaAddress;
        QTest::newRow("editor, servlet") << "editor"
                                         << "mnuHelpServlet"
                                         << "F2" << servletAddress;
        QTest::newRow("toolbar button 17") << "toolbar"
                                           << ""
                                           << "" << javaAddress;
    }
    void opensTheDocumentationInTheBrowser()
    {
        QFETCH(QString, place);
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        QFETCH(QString, expected);
        TestEnvironment env;
        TestFrame frame;
        Browser browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

        QAction *action = place == QLatin1String("toolbar") ? frame.frame().toolbarButton(17)
                                                            : helpItem(frame, place, item);
        QVERIFY(action);
        QCOMPARE(action->shortcut().toString(), shortcut);
        action->trigger();
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(expected)});
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // The offscreen platform starts no browser: the address is offered for the clipboard.
    void offersTheClipboardWithoutABrowser_data()
    {
        QTest::addColumn<bool>("servlet");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("java, yes") << false << QMessageBox::Yes << "Java" << javaAddress;
        QTest::newRow("servlet, yes") << true << QMessageBox::Yes << "Servlet" << servletAddress;
        QTest::newRow("servlet, no") << true << QMessageBox::No << "Servlet"
                                     << "untouched";
    }
    void offersTheClipboardWithoutABrowser()
    {
        QFETCH(bool, servlet);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, word);
        QFETCH(QString, clipboard);
        TestEnvironment env;
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        Messages::queueAnswer(answer);
        ShowOnlineDocumentation(servlet ? Documentation::Servlet : Documentation::Java);

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 "Zephlyn was unable to run your default web browser.\r\nWould you like Zephlyn "
                 "to place the URL on your clipboard so that you can manually start the Online " +
                     word + " Documentation?");
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked[0].icon, Messages::Icon::None);
        QCOMPARE(asked[0].title, QStringLiteral("Zephlyn"));
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("expected");
        QTest::newRow("this build")
            << ZEPHLYN_VERSION_MAJOR << ZEPHLYN_VERSION_MINOR << "Version 2.53";
        QTest::newRow("minor below ten has one digit") << 3 << 5 << "Version 3.5";
        QTest::newRow("zero minor") << 10 << 0 << "Version 10.0";
        QTest::newRow("three-digit minor") << 1 << 100 << "Version 1.100";
    }
    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, expected);
        QCOMPARE(frmAbout::versionText(major, minor), expected);
    }

    // Help > About from the frame: the box as designed, every text whole within its label.
    void aboutBoxLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("background") << "Image2" << QRect(0, 0, 232, 232) << "" << 0.0;
        QTest::newRow("product") << "lblProductName" << QRect(8, 8, 211, 51) << "Zephlyn" << 32.25;
        QTest::newRow("version") << "lblVersion" << QRect(8, 56, 211, 23) << "Version 2.53" << 12.0;
        QTest::newRow("emblem") << "Image1" << QRect(64, 80, 96, 96) << "" << 0.0;
        QTest::newRow("credit") << "Label1" << QRect(8, 176, 209, 17) << "*" << 9.75;
    }
    void aboutBoxLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(double, points);
        TestEnvironment env;
        TestFrame frame;
        bool shown = false;
        Messages::setModalHandler([&](QDialog &dialog) {
            shown = true;
            [&] {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmAbout"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Zephlyn"));
                QCOMPARE(dialog.size(), QSize(232, 232));
                QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
                QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
                QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
                QCOMPARE(dialog.windowIcon().cacheKey(), frame.frame().windowIcon().cacheKey());
                auto *label = dialog.findChild<QLabel *>(name);
                QVERIFY(label);
                QCOMPARE(label->geometry(), place);
                if (points == 0) {
                    QVERIFY(!label->pixmap().isNull());
                    return;
                }
                if (text != QLatin1String("*"))
                    QCOMPARE(label->text(), text);
                QVERIFY(!label->text().isEmpty());
                QCOMPARE(label->font().family(), QStringLiteral("Arial"));
                QCOMPARE(label->font().pointSizeF(), points);
                QVERIFY(label->font().bold());
                QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
                // Whole within its place: no clipped caption.
                const QFontMetrics metrics(label->font());
                QCOMPARE_LE(metrics.horizontalAdvance(label->text()), place.width());
                QCOMPARE_LE(metrics.height(), place.height());
            }();
            return int(QDialog::Accepted);
        });
        helpItem(frame, QStringLiteral("frame"), QStringLiteral("mnuHelpAbout"))->trigger();
        QVERIFY(shown);
    }

    void aboutBoxClosesWithOkEnterAndEsc_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "click" << int(QDialog::Accepted);
        QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
        QTest::newRow("Esc") << "escape" << int(QDialog::Rejected);
    }
    void aboutBoxClosesWithOkEnterAndEsc()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TestEnvironment env;
        TestFrame frame;
        int closedWith = -1;
        Messages::setModalHandler([&](QDialog &dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"));
                if (!ok) {
                    dialog.done(99);
                    return;
                }
                if (how == QLatin1String("click"))
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    QTest::keyClick(&dialog, how == QLatin1String("enter") ? Qt::Key_Return
                                                                           : Qt::Key_Escape);
            });
            closedWith = dialog.exec();
            return closedWith;
        });
        // From an editor window's Help menu this time.
        helpItem(frame, QStringLiteral("editor"), QStringLiteral("mnuHelpAbout"))->trigger();
        QCOMPARE(closedWith, result);
        auto *ok = frame.frame().findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QVERIFY2(!ok, "the box is gone once closed");
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
