/*
 * Tests the help features. These cover how documentation addresses are chosen from settings, from
 * the JDK that owns javac on the search path, and from built-in defaults. They also cover how Help
 * menu items, shortcuts and the toolbar open those addresses, the clipboard offer when no browser
 * starts, and the About box's layout and closing. FakeJdk builds a throwaway JDK and points PATH
 * at it for its lifetime, and Browser, registered as a URL handler, records what would have been
 * opened. Messages stands between the code and its dialogs: it takes queued answers, records the
 * questions asked and runs modal dialogs through a handler a test can set.
 */
#include "app/MainFrame.h"
#include "documents/EditorWindow.h"
#include "help/AboutBox.h"
#include "help/ApiDocumentation.h"
#include "help/DocumentationSite.h"
#include "help/HelpCommands.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

// Stands in for the browser: records the addresses it is asked to open.
class Browser : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order open received them; tests compare the whole list, so exactly one
    // opening is expected.
    QList<QUrl> opened;

public Q_SLOTS:
    // The handler is registered by the slot name "open", so renaming this slot breaks the
    // registration.
    void open(const QUrl &url) { opened << url; }
};

namespace {

// The address expected for a JDK 21 without local documentation.
const QString javaAddress =
    QStringLiteral("https://docs.oracle.com/en/java/javase/21/docs/api/index.html");
// The servlet address expected whatever JDK is found.
const QString servletAddress =
    QStringLiteral("https://jakarta.ee/specifications/servlet/6.0/apidocs/");

// A JDK of the given version in a folder of its own, whose bin folder is the whole search path
// while it lives; with `docs`, its API documentation is installed in docs/api as a link to a
// folder elsewhere, as Debian's documentation package does.
class FakeJdk
{
public:
    // m_path captures PATH before the body replaces it, so the destructor can restore it.
    explicit FakeJdk(const QString &version, bool docs = false)
        : m_path(qgetenv("PATH"))
    {
        home = m_folder.path() + QStringLiteral("/jdk");
        // The script only has to exist and be executable by its owner to be found as javac on the
        // search path.
        writeFile(home + QStringLiteral("/bin/javac"), "#!/bin/sh\n");
        QFile::setPermissions(home + QStringLiteral("/bin/javac"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The release file carries the version in a JAVA_VERSION line, which the version rows
        // below vary.
        writeFile(home + QStringLiteral("/release"), "IMPLEMENTOR=\"Test\"\nJAVA_VERSION=\"" +
                                                         version.toUtf8() +
                                                         "\"\nOS_NAME=\"Linux\"\n");
        if (docs) {
            const QString shared = m_folder.path() + QStringLiteral("/share/doc/jdk");
            writeFile(shared + QStringLiteral("/api/index.html"), "<html></html>");
            writeFile(shared + QStringLiteral("/api/java.base/java/lang/String.html"),
                      "<html></html>");
            // docs is a link into a folder outside home, so the pages it leads to lie outside the
            // JDK's own tree.
            QFile::link(shared, home + QStringLiteral("/docs"));
        }
        // secret.html lies beside the JDK but outside its documentation, for the rows that must
        // not open it.
        writeFile(m_folder.path() + QStringLiteral("/secret.html"), "<html></html>");
        // PATH is replaced, not extended, so the fake javac is the only one that can be found.
        qputenv("PATH", (home + QStringLiteral("/bin")).toUtf8());
    }
    ~FakeJdk() { qputenv("PATH", m_path); }

    // A file outside the documentation, beside the JDK.
    QString outside() const { return m_folder.path() + QStringLiteral("/secret.html"); }

    QString home;

private:
    // The folder and everything in it are deleted when the fake goes out of scope.
    QTemporaryDir m_folder;
    QByteArray m_path;
};

// The Help menu item `name` of the frame itself (place "frame") or of an editor window.
QAction *helpItem(TestFrame &frame, const QString &place, const QString &name)
{
    QMenu *menu = nullptr;
    // Only the frame's direct children are searched, so the frame's own Help menu is found and not
    // an editor window's menu with the same name.
    if (place == QLatin1String("frame"))
        menu =
            frame.frame().findChild<QMenu *>(QStringLiteral("mnuHelp"), Qt::FindDirectChildrenOnly);
    else if (frame.newDocument())
        menu = frame.frame().documentMenu("mnuHelp");
    if (!menu)
        return nullptr;
    // Yields null when no action of that name is in the menu, and callers check or dereference
    // that.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Handlers are unset after each test, so a Browser that died with its test is never called
        // again.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // The site of the servlet information page (Options): its host is a setting.
    void siteAddress_data()
    {
        QTest::addColumn<QString>("host"); // "-" leaves the setting out
        QTest::addColumn<QString>("expected");
        QTest::newRow("default host") << "-"
                                      << "https://java.sun.com/products/servlet/";
        QTest::newRow("host of the user's choice") << "docs.example.org"
                                                   << "https://docs.example.org/products/servlet/";
        // A given scheme and folder are kept, and the path is appended without doubling the slash.
        QTest::newRow("root with its scheme and a folder")
            << "http://mirror.example.org/sun/"
            << "http://mirror.example.org/sun/products/servlet/";
        // The scheme's case is left as written.
        QTest::newRow("scheme in capitals is kept") << "HTTPS://Example.org"
                                                    << "HTTPS://Example.org/products/servlet/";
        // Blanks are trimmed and trailing slashes dropped before the path is appended.
        QTest::newRow("blanks and slashes around the host")
            << "  docs.example.org// "
            << "https://docs.example.org/products/servlet/";
        QTest::newRow("empty setting falls back to the default")
            << ""
            << "https://java.sun.com/products/servlet/";
        // "file:" is not taken as a scheme, so the whole setting is treated as a host under https.
        QTest::newRow("no other scheme than the web's") << "file:///etc"
                                                        << "https://file:///etc/products/servlet/";
    }
    void siteAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        TestEnvironment env;
        // The "-" row stores nothing, so the default host is used.
        if (host != QLatin1String("-"))
            DocumentationSite::Host.store(host);
        QCOMPARE(DocumentationSite::addressOf(QStringLiteral("/products/servlet/"),
                                              DocumentationSite::Host.load()),
                 expected);
    }

    void majorVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("major");
        QTest::newRow("17") << "17.0.15" << 17;
        QTest::newRow("21 without minor") << "21" << 21;
        QTest::newRow("early access") << "22-ea" << 22;
        // The old "1.x" numbering yields the second number: 1.8.0_392 gives 8.
        QTest::newRow("Java 8") << "1.8.0_392" << 8;
        // An empty or non-numeric version yields 0, which the address rows treat as unknown.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a version") << "unknown" << 0;
    }
    void majorVersion()
    {
        QFETCH(QString, version);
        QFETCH(int, major);
        QCOMPARE(ApiDocumentation::majorVersion(version), major);
    }

    void onlineJavaApi_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("expected");
        QTest::newRow("17") << 17
                            << "https://docs.oracle.com/en/java/javase/17/docs/api/index.html";
        QTest::newRow("11") << 11
                            << "https://docs.oracle.com/en/java/javase/11/docs/api/index.html";
        // Version 8's address has an older layout than 11 and later, and 0 leads to the index of
        // every version.
        QTest::newRow("8") << 8 << "https://docs.oracle.com/javase/8/docs/api/index.html";
        QTest::newRow("unknown: every version")
            << 0 << "https://docs.oracle.com/en/java/javase/index.html";
    }
    void onlineJavaApi()
    {
        QFETCH(int, major);
        QFETCH(QString, expected);
        QCOMPARE(ApiDocumentation::onlineJavaApi(major), expected);
    }

    // The JDK that javac on the search path belongs to decides the default address.
    void defaultFollowsTheJdkOfJavac_data()
    {
        QTest::addColumn<QString>("jdk"); // "none": no javac on the search path
        QTest::addColumn<bool>("docs");
        QTest::addColumn<QString>("expected"); // "local": the JDK's docs/api/index.html
        QTest::newRow("JDK 21, no local documentation") << "21.0.2" << false << javaAddress;
        QTest::newRow("JDK 17, documentation installed") << "17.0.15" << true << "local";
        QTest::newRow("Java 8") << "1.8.0_392" << false
                                << "https://docs.oracle.com/javase/8/docs/api/index.html";
        QTest::newRow("no javac") << "none" << false
                                  << "https://docs.oracle.com/en/java/javase/index.html";
    }
    void defaultFollowsTheJdkOfJavac()
    {
        QFETCH(QString, jdk);
        QFETCH(bool, docs);
        QFETCH(QString, expected);
        TestEnvironment env;
        FakeJdk fake(jdk, docs);
        // For "none", javac is removed after the fake is built, so no javac is left on PATH.
        if (jdk == QLatin1String("none"))
            QFile::remove(fake.home + QStringLiteral("/bin/javac"));
        else
            QCOMPARE(ApiDocumentation::javacJdk().home, QFileInfo(fake.home).canonicalFilePath());
        // The local address is a file URL under the canonical home.
        if (expected == QLatin1String("local"))
            expected = QUrl::fromLocalFile(QFileInfo(fake.home).canonicalFilePath() +
                                           QStringLiteral("/docs/api/index.html"))
                           .toString();
        QCOMPARE(ApiDocumentation::address(Documentation::Java), expected);
        // The servlet address does not depend on the JDK found.
        QCOMPARE(ApiDocumentation::address(Documentation::Servlet), servletAddress);
    }

    // javac reached through a link (as /usr/bin/javac is) belongs to the JDK it links to.
    void javacThroughALink()
    {
        // Only jdkOf is called here, so no TestEnvironment is set up.
        FakeJdk fake(QStringLiteral("17.0.1"));
        QTemporaryDir bin;
        // The link lives in another folder, so the JDK can be found only by following it.
        QVERIFY(QFile::link(fake.home + QStringLiteral("/bin/javac"),
                            bin.path() + QStringLiteral("/javac")));
        const ApiDocumentation::Jdk jdk =
            ApiDocumentation::jdkOf(bin.path() + QStringLiteral("/javac"));
        QCOMPARE(jdk.home, QFileInfo(fake.home).canonicalFilePath());
        QCOMPARE(jdk.majorVersion, 17);
        // A path that does not exist gives an empty home.
        QCOMPARE(ApiDocumentation::jdkOf(bin.path() + QStringLiteral("/gone")).home, QString());
    }

    // What the settings may name: web addresses, and local pages only inside the JDK's own
    // documentation; anything else gives way to the default.
    void settingsAreOpenedOnlyWhenSafe_data()
    {
        QTest::addColumn<bool>("servlet");
        QTest::addColumn<QString>("setting");  // {docs} and {outside} stand for local paths
        QTest::addColumn<QString>("expected"); // "default" for the default
        QTest::newRow("another web address") << false << "https://example.org/api/"
                                             << "https://example.org/api/";
        QTest::newRow("plain http") << true << "http://intranet/servlet/"
                                    << "http://intranet/servlet/";
        // "same" means the setting is accepted unchanged.
        QTest::newRow("local page in the documentation")
            << false << "file://{docs}/api/java.base/java/lang/String.html"
            << "same";
        // A bare absolute path inside the documentation becomes a file URL.
        QTest::newRow("absolute path in the documentation") << false << "{docs}/api/index.html"
                                                            << "file://{docs}/api/index.html";
        QTest::newRow("local page outside the documentation") << false << "file://{outside}"
                                                              << "default";
        // The ".." parts are resolved before the page is checked against the documentation folder,
        // and this path ends outside it.
        QTest::newRow("climbing out with ..") << false << "file://{docs}/api/../../../secret.html"
                                              << "default";
        // A file URL set for the servlet documentation is refused, even one inside the JDK's
        // documentation.
        QTest::newRow("servlet documentation is never a local file")
            << true << "file://{docs}/api/index.html"
            << "default";
        // A page inside the folder that does not exist also falls back.
        QTest::newRow("a missing local page") << false << "file://{docs}/api/gone.html"
                                              << "default";
        QTest::newRow("another scheme") << false << "javascript:alert(1)"
                                        << "default";
        QTest::newRow("a program") << false << "/usr/bin/xterm"
                                   << "default";
        // An https address with no host is refused.
        QTest::newRow("web address without a host") << false << "https:///etc/passwd"
                                                    << "default";
        QTest::newRow("empty") << true << ""
                               << "default";
    }
    void settingsAreOpenedOnlyWhenSafe()
    {
        QFETCH(bool, servlet);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        TestEnvironment env;
        FakeJdk fake(QStringLiteral("17.0.2"), true);
        // The docs link under the canonical home, which is how accepted local settings are
        // written.
        const QString docs = QFileInfo(fake.home).canonicalFilePath() + QStringLiteral("/docs");
        // Both the setting and the expectation get the same placeholders filled.
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("{docs}"), docs)
                .replace(QStringLiteral("{outside}"), fake.outside());
        };
        setting = fill(setting);
        const auto which = servlet ? Documentation::Servlet : Documentation::Java;
        (servlet ? ApiDocumentation::ServletDocumentation : ApiDocumentation::JavaDocumentation)
            .store(setting);
        if (expected == QLatin1String("same"))
            expected = setting;
        else if (expected == QLatin1String("default"))
            expected = servlet ? servletAddress
                               : QUrl::fromLocalFile(QFileInfo(fake.home).canonicalFilePath() +
                                                     QStringLiteral("/docs/api/index.html"))
                                     .toString();
        QCOMPARE(ApiDocumentation::address(which), fill(expected));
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
        QTest::newRow("toolbar's last button") << "toolbar"
                                               << ""
                                               << "F1" << javaAddress;
    }
    void opensTheDocumentationInTheBrowser()
    {
        QFETCH(QString, place);
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        QFETCH(QString, expected);
        TestEnvironment env;
        FakeJdk jdk(QStringLiteral("21.0.2"));
        TestFrame frame;
        Browser browser;
        // Only https is captured here; the local-documentation test registers a handler for file
        // instead.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");

        // The toolbar row takes the last toolbar action and expects it to act as Java help on F1.
        QAction *action = place == QLatin1String("toolbar")
                              ? frame.frame().toolbar()->actions().constLast()
                              : helpItem(frame, place, item);
        QVERIFY(action);
        QCOMPARE(action->shortcut().toString(), shortcut);
        action->trigger();
        // Exactly one address was opened: the one expected for that item.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(expected)});
        // With the handler in place the address opened, so no question was asked.
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // With the JDK's documentation installed, F1 opens its local index page.
    void opensTheLocalDocumentation()
    {
        TestEnvironment env;
        FakeJdk jdk(QStringLiteral("17.0.15"), true);
        TestFrame frame;
        Browser browser;
        // Local documentation opens as a file URL, so the file handler is the one that records it.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
        helpItem(frame, QStringLiteral("frame"), QStringLiteral("mnuHelpJava"))->trigger();
        QCOMPARE(browser.opened,
                 QList<QUrl>{QUrl::fromLocalFile(QFileInfo(jdk.home).canonicalFilePath() +
                                                 QStringLiteral("/docs/api/index.html"))});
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
        FakeJdk jdk(QStringLiteral("21.0.2"));
        // The clipboard gets a marker, so the "No" row can show that it was left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        // The queued answer is given to the next question Messages asks.
        Messages::queueAnswer(answer);
        showOnlineDocumentation(servlet ? Documentation::Servlet : Documentation::Java);

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        // The question uses a \r\n line break and names the documentation by its word.
        QCOMPARE(asked[0].text,
                 "Zephlyn was unable to run your default web browser.\r\nWould you like Zephlyn "
                 "to place the URL on your clipboard so that you can manually start the Online " +
                     word + " Documentation?");
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked[0].icon, Messages::Icon::None);
        QCOMPARE(asked[0].title, QStringLiteral("Zephlyn"));
        // Yes puts the address on the clipboard; No leaves the marker.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("expected");
        // This row reads the build's own version constants.
        QTest::newRow("this build")
            << ZEPHLYN_VERSION_MAJOR << ZEPHLYN_VERSION_MINOR << "Version 2.53";
        // The minor number is not padded: 3 and 5 give "3.5".
        QTest::newRow("minor below ten has one digit") << 3 << 5 << "Version 3.5";
        QTest::newRow("zero minor") << 10 << 0 << "Version 10.0";
        QTest::newRow("three-digit minor") << 1 << 100 << "Version 1.100";
    }
    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, expected);
        QCOMPARE(AboutBox::versionText(major, minor), expected);
    }

    // Help > About from the frame: the box as designed, every text whole within its label.
    void aboutBoxLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        // A row with 0 points is an image label, checked only for a pixmap.
        QTest::newRow("background") << "Image2" << QRect(0, 0, 232, 232) << "" << 0.0;
        QTest::newRow("product") << "lblProductName" << QRect(8, 8, 211, 51) << "Zephlyn" << 32.25;
        QTest::newRow("version") << "lblVersion" << QRect(8, 56, 211, 23) << "Version 2.53" << 12.0;
        QTest::newRow("emblem") << "Image1" << QRect(64, 80, 96, 96) << "" << 0.0;
        // "*" accepts any non-empty text for the credit.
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
        // The handler stands in for running the box: it checks it and returns Accepted without an
        // event loop.
        Messages::setModalHandler([&](QDialog &dialog) {
            shown = true;
            // QCOMPARE and QVERIFY return from the function they are in on failure, and this inner
            // void lambda lets them do so while the handler still returns an int.
            [&] {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmAbout"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Zephlyn"));
                QCOMPARE(dialog.size(), QSize(232, 232));
                QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
                QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
                QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
                // Equal cache keys show the box was given the frame's own icon.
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
                // The text must fit the label's width and height in its own font.
                QCOMPARE_LE(metrics.horizontalAdvance(label->text()), place.width());
                QCOMPARE_LE(metrics.height(), place.height());
            }();
            return int(QDialog::Accepted);
        });
        helpItem(frame, QStringLiteral("frame"), QStringLiteral("mnuHelpAbout"))->trigger();
        // shown proves the About item did reach the dialog.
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
            // The timer has the dialog as context and fires once exec's event loop runs, and only
            // then is OK pressed or the key sent.
            QTimer::singleShot(0, &dialog, [&] {
                auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"));
                // Without cmdOK, done(99) ends exec with a code no row expects, so the test fails
                // instead of waiting forever.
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
            // exec runs the box modally, and its result is what the handler returns and what is
            // checked.
            closedWith = dialog.exec();
            return closedWith;
        });
        // From an editor window's Help menu this time.
        helpItem(frame, QStringLiteral("editor"), QStringLiteral("mnuHelpAbout"))->trigger();
        QCOMPARE(closedWith, result);
        // findChild searches every descendant of the frame, so a box kept after closing would be
        // found here.
        auto *ok = frame.frame().findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QVERIFY2(!ok, "the box is gone once closed");
    }
};

// QTEST_MAIN sets up the application object that the frames, dialogs and clipboard need.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
