/*
 * Checks the Options dialog against the stored settings. It covers what the dialog shows when
 * opened on a fresh or filled store, what OK stores and applies to the running program (the file
 * dialogs' start folder, the servlet menu, the open windows' font, colours and whitespace), and
 * that Cancel, Esc and the close box store nothing. Further tests cover reaching the choices by
 * keyboard, the font choice and the more-information button. Each test builds its own
 * TestEnvironment and TestFrame. Modal runs go through runModal with showOptionsDialog, the lambda
 * acting on the open dialog, and results are read back with loadSetting under "Settings".
 */
#include "DialogChecks.h"
#include "app/MainFrame.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "editor/EditorView.h"
#include "options/OptionsCommand.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include "RunModal.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <QTreeView>
#include <QUrl>

#include <utility>

namespace {

// Finds a control by object name and aborts the whole run with qFatal when none has that name, so
// a renamed control fails at once and is never used as null.
template <class W> W *control(QDialog &dialog, const char *name)
{
    W *w = dialog.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The sample for braces on the same line with tab indentation: CRLF line breaks and a space after
// the closing brace.
const QString sameTabs = QStringLiteral("method(args){\r\n\tcode;\r\n\tcode;\r\n} ");

// The four keys as stored text, "-" where absent.
QStringList storedKeys()
{
    QStringList keys;
    // "-" is given as the default so that an absent key can be told from an empty one.
    for (const char *key : {"Default Directory", "BraceFormat", "Indent", "Servlets"})
        keys << loadSetting("Settings", key, "-");
    return keys;
}

// Opens a folder in the directory list as the user does by selecting it.
void chooseFolder(OptionsDialog &dialog, const QString &path)
{
    auto *tree = control<QTreeView>(dialog, "DirList");
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    // Making the path's model index current is taken by the dialog as the user's choice, and
    // txtDir follows it.
    tree->setCurrentIndex(model->index(path));
}

// Stands in for the browser: once registered as the handler of a URL scheme with the slot name
// "open", it records each address instead of opening it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshStore()
    {
        TestEnvironment env;
        TestFrame frame;
        OptionsDialog w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Options"));
        auto *tabs = control<QTabWidget>(w, "TabStrip");
        // Four tabs, of which the loop below checks the first three; the fourth is the Java page.
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(3), "Java");
        const QStringList captions = {"Formatting", "Default Directory", "Servlets"};
        const QStringList tips = {"Edit indentation and other formatting options.",
                                  "Select Zephlyn's default save location.",
                                  "Enable or disable servlets."};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            QCOMPARE(tabs->tabToolTip(i), tips[i]);
            // The pages are named picPanel0 to picPanel2 in tab order.
            QCOMPARE(tabs->widget(i)->objectName(), QStringLiteral("picPanel%1").arg(i));
        }
        QVERIFY(control<QRadioButton>(w, "optSame")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optIndent0")->isChecked());
        // Spaces default to 2, but slider and label stay disabled while tabs are chosen.
        QCOMPARE(control<QSlider>(w, "sldSpaces")->value(), 2);
        QVERIFY(!control<QSlider>(w, "sldSpaces")->isEnabled());
        QCOMPARE(control<QLabel>(w, "lblSpaces")->text(), QStringLiteral("2"));
        QVERIFY(!control<QLabel>(w, "lblSpaces")->isEnabled());
        QVERIFY(!control<QCheckBox>(w, "chkServlet")->isChecked());
        // The designed sample carries one more line break than the refreshed one.
        QCOMPARE(w.sampleText(), sameTabs + "\r\n");
        // The home folder stands in for the default "C:\"; the single root for the drives.
        QCOMPARE(w.directory(), QDir::homePath());
        // The folder box only shows the choice; folders are picked in the list.
        QCOMPARE(control<QLineEdit>(w, "txtDir")->text(), QDir::homePath());
        QVERIFY(control<QLineEdit>(w, "txtDir")->isReadOnly());
        // A single entry, the root "/".
        QCOMPARE(control<QComboBox>(w, "DrvList")->count(), 1);
        QCOMPARE(control<QComboBox>(w, "DrvList")->currentText(), QStringLiteral("/"));

        QVERIFY(!control<QCheckBox>(w, "chkLineFeeds")->isChecked());

        // Each of the first three pages is made current before its layout checks, so its controls
        // are laid out when captionsFit and noOverlap run.
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            DialogChecks::captionsFit(w);
            DialogChecks::noOverlap(w);
        }
    }

    void openingOnStoredSettings_data()
    {
        QTest::addColumn<QString>("braceFormat");
        QTest::addColumn<QString>("indent");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("slider");

        // Brace format "False" means next line and indent "0" means tabs, with the slider left at
        // its default 2.
        QTest::newRow("next line, tabs") << "False"
                                         << "0"
                                         << "method(args)\r\n{\r\n\tcode;\r\n\tcode;\r\n} " << 2;
        QTest::newRow("same line, 3 spaces") << "True"
                                             << "3"
                                             << "method(args){\r\n   code;\r\n   code;\r\n} " << 3;
        // Lower-case "false" also opens on next line: optNext is checked for any value but exactly
        // "True".
        QTest::newRow("next line, 8 spaces")
            << "false"
            << "8"
            << "method(args)\r\n{\r\n        code;\r\n        code;\r\n} " << 8;
    }
    void openingOnStoredSettings()
    {
        QFETCH(QString, braceFormat);
        QFETCH(QString, indent);
        QFETCH(QString, sample);
        QFETCH(int, slider);
        TestEnvironment env;
        TestFrame frame;
        storeSetting("Settings", "BraceFormat", braceFormat);
        storeSetting("Settings", "Indent", indent);
        Settings::Servlets.store(true);
        OptionsDialog w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Any indent other than "0" means spaces, and its number is the slider's value.
        const bool spaces = indent != "0";
        QCOMPARE(control<QRadioButton>(w, "optNext")->isChecked(), braceFormat != "True");
        QCOMPARE(control<QRadioButton>(w, "optIndent1")->isChecked(), spaces);
        QCOMPARE(control<QSlider>(w, "sldSpaces")->isEnabled(), spaces);
        QCOMPARE(control<QLabel>(w, "lblSpaces")->isEnabled(), spaces);
        QCOMPARE(control<QSlider>(w, "sldSpaces")->value(), slider);
        QCOMPARE(control<QLabel>(w, "lblSpaces")->text(), QString::number(slider));
        QCOMPARE(w.sampleText(), sample);
        QVERIFY(control<QCheckBox>(w, "chkServlet")->isChecked());
        // Opening selects without moving the focus to the slider.
        QVERIFY(!control<QSlider>(w, "sldSpaces")->hasFocus());
    }

    // The user's changes, the live sample, and what OK stores.
    void okStores_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("braceFormat");
        QTest::addColumn<QString>("indent");
        QTest::addColumn<QString>("servlets");

        // Untouched, the sample still has the designed trailing line break, and OK stores same
        // line, tabs, servlets off.
        QTest::newRow("unchanged") << QStringList{} << sameTabs + "\r\n"
                                   << "True"
                                   << "0"
                                   << "False";
        QTest::newRow("next line and 4 spaces")
            << QStringList{"optNext", "optIndent1", "slider 4"}
            << "method(args)\r\n{\r\n    code;\r\n    code;\r\n} "
            << "False"
            << "4"
            << "False";
        // Back to tabs stores "0" whatever the slider showed, and the sample is rebuilt, so the
        // extra line break goes.
        QTest::newRow("spaces at 5, then tabs")
            << QStringList{"optIndent1", "slider 5", "optIndent0"} << sameTabs << "True"
            << "0"
            << "False";
        // Leaving and coming back to same line stores "True"; only the servlet box changes
        // anything.
        QTest::newRow("next line and back")
            << QStringList{"optNext", "optSame", "chkServlet"} << sameTabs << "True"
            << "0"
            << "True";
        // Choosing spaces without moving the slider stores its default 2.
        QTest::newRow("spaces at the default 2")
            << QStringList{"optIndent1"} << "method(args){\r\n  code;\r\n  code;\r\n} "
            << "True"
            << "2"
            << "False";
    }
    void okStores()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, sample);
        QFETCH(QString, braceFormat);
        QFETCH(QString, indent);
        QFETCH(QString, servlets);
        TestEnvironment env;
        TestFrame frame;
        const int result = runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            for (const QString &action : actions) {
                // "slider N" sets the slider to N, taken from the text after "slider ", and the
                // label must follow at once.
                if (action.startsWith("slider ")) {
                    auto *slider = control<QSlider>(w, "sldSpaces");
                    QVERIFY(slider->isEnabled());
                    slider->setValue(action.mid(7).toInt());
                    QCOMPARE(control<QLabel>(w, "lblSpaces")->text(), action.mid(7));
                } else {
                    control<QAbstractButton>(w, qPrintable(action))->click();
                }
                // Choosing spaces hands the focus to the slider, which QTRY_ waits for.
                if (action == "optIndent1")
                    QTRY_VERIFY(control<QSlider>(w, "sldSpaces")->hasFocus());
            }
            QCOMPARE(w.sampleText(), sample);
            // Return presses the default button and so accepts the dialog.
            QTest::keyClick(&w, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // OK also stores the directory, the home folder here, though it was never changed.
        QCOMPARE(storedKeys(), (QStringList{QDir::homePath(), braceFormat, indent, servlets}));
    }

    // OK applies the folder and the servlet choice to the running program at once.
    void okApplies()
    {
        TestEnvironment env;
        TestFrame frame;
        Settings::Servlets.store(true);
        EditorWindow *first = frame.newDocument("a");
        EditorWindow *second = frame.newDocument("b");
        // With servlets on, the servlet menu shows before the dialog runs.
        QVERIFY(frame.servletMenuShown());
        const QString previous = QDir::currentPath();
        // The canonical path is compared, as the directory box shows the path the model resolves.
        const QString folder = QDir(env.scratch()).canonicalPath();

        runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            // Tab 1 is the Default Directory page, tab 2 the Servlets page.
            control<QTabWidget>(w, "TabStrip")->setCurrentIndex(1);
            chooseFolder(w, folder);
            QCOMPARE(control<QLineEdit>(w, "txtDir")->text(), folder);
            control<QTabWidget>(w, "TabStrip")->setCurrentIndex(2);
            control<QCheckBox>(w, "chkServlet")->click();
            control<QPushButton>(w, "cmdOK")->click();
        });
        // The folder is where the file dialogs start; the program's own folder stays.
        QCOMPARE(QDir::currentPath(), previous);
        // The chosen folder becomes the open and save dialogs' start folder, while the process's
        // current folder stays.
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), folder);
        QCOMPARE(storedKeys(), (QStringList{folder, "True", "0", "False"}));
        // The servlet box was switched off, so OK hides the menu without a restart.
        QVERIFY(!frame.servletMenuShown());
        QVERIFY(!frame.servletMenuShown());

        runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            // Opened again, the dialog shows the folder stored before; switching servlets back on
            // shows the menu again.
            QCOMPARE(w.directory(), folder);
            control<QCheckBox>(w, "chkServlet")->click();
            control<QPushButton>(w, "cmdOK")->click();
        });
        QVERIFY(frame.servletMenuShown());
        QVERIFY(frame.servletMenuShown());
    }

    // A font family comes from the settings file and may hold anything: it is shown as text.
    void fontNameShownAsText()
    {
        TestEnvironment env;
        TestFrame frame;
        QFont odd = defaultEditorFont();
        odd.setFamily(QStringLiteral("<h1>Big</h1>"));
        Settings::EditorFont.store(odd.toString());
        OptionsDialog w(&frame.frame());
        const auto *label = control<QLabel>(w, "lblFont");
        // With plain text the family "<h1>Big</h1>" is shown as it stands and not rendered as a
        // heading.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY2(label->text().startsWith(QStringLiteral("<h1>Big</h1>, ")),
                 qPrintable(label->text()));
    }

    // The editor font: the dialog offers fixed-pitch fonts, the sample shows the choice, OK
    // stores it and sets it in the open editor windows. Untouched, the default font is stored
    // as nothing, so that it keeps following the installed fonts.
    void editorFont()
    {
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument("a");
        QCOMPARE(window->textBox()->font(), defaultEditorFont());
        QFont chosen = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        chosen.setPointSizeF(13);
        {
            // OK on an untouched dialog leaves the font setting empty, so the default keeps
            // following the installed fonts.
            OptionsDialog untouched(&frame.frame());
            control<QPushButton>(untouched, "cmdOK")->click();
            QCOMPARE(Settings::EditorFont.load(), QString());
        }

        OptionsDialog w(&frame.frame());
        // The label reads "family, size pt", here for the default editor font.
        QCOMPARE(control<QLabel>(w, "lblFont")->text(), QStringLiteral("%1, %2 pt")
                                                            .arg(defaultEditorFont().family())
                                                            .arg(defaultEditorFont().pointSizeF()));
        bool monospacedOnly = false;
        // The handler takes the place of running the font dialog: it records whether only
        // monospaced fonts are offered, picks the 13 pt fixed font and accepts.
        Messages::setModalHandler([&](QDialog &dialog) {
            auto *fonts = qobject_cast<QFontDialog *>(&dialog);
            monospacedOnly = fonts && fonts->testOption(QFontDialog::MonospacedFonts);
            fonts->setCurrentFont(chosen);
            return int(QDialog::Accepted);
        });
        control<QPushButton>(w, "cmdFont")->click();
        // Cleared again so later dialogs are not answered by this handler.
        Messages::setModalHandler({});
        QVERIFY(monospacedOnly);
        // The sample shows the chosen size before OK.
        QCOMPARE(control<EditorView>(w, "txtSample")->font().pointSizeF(), 13.0);
        control<QPushButton>(w, "cmdOK")->click();
        // The global editorFont needs the "::" because the test slot of the same name hides it.
        QCOMPARE(::editorFont().pointSizeF(), 13.0);
        // The window opened before the dialog takes the new font too.
        QCOMPARE(window->textBox()->font().pointSizeF(), 13.0);

        // Opened again, the dialog shows the stored font.
        OptionsDialog again(&frame.frame());
        QCOMPARE(control<EditorView>(again, "txtSample")->font().pointSizeF(), 13.0);
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<int>("how");
        // 0 clicks Cancel, 1 presses Esc, 2 closes the window.
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelStoresNothing()
    {
        QFETCH(int, how);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument("a");
        // A start folder that the dialog must leave alone.
        frame.frame().openSaveDialog().setInitialFolder("/");
        const QString previous = QDir::currentPath();
        const int result = runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            control<QRadioButton>(w, "optNext")->click();
            control<QRadioButton>(w, "optIndent1")->click();
            control<QSlider>(w, "sldSpaces")->setValue(6);
            chooseFolder(w, env.scratch());
            control<QCheckBox>(w, "chkServlet")->click();
            if (how == 0)
                control<QPushButton>(w, "cmdCancel")->click();
            else if (how == 1)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // All four keys stay absent; not even the directory is stored.
        QCOMPARE(storedKeys(), (QStringList{"-", "-", "-", "-"}));
        // Servlets were off in the fresh store; the cancelled switch must not show the menu.
        QVERIFY(!frame.servletMenuShown());
        QCOMPARE(QDir::currentPath(), previous);
        QCOMPARE(frame.frame().openSaveDialog().initialFolder(), QStringLiteral("/"));
    }

    // The automatic indentation, colour and checking switches open on the stored choice (on when
    // absent); OK stores the switched choice and Cancel nothing. The colours of open windows
    // follow at once.
    void onOffSwitches_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored"); // "-": absent
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("after");
        // For these three keys absence counts as on; each gets four rows of stored value, click
        // and OK or Cancel.
        for (const auto &[key, box] :
             {std::pair{"AutoIndent", "chkAutoIndent"}, std::pair{"SyntaxColours", "chkColours"},
              std::pair{"CheckAsYouType", "chkCheckAsYouType"}}) {
            const QString k = QString::fromLatin1(key);
            const QString b = QString::fromLatin1(box);
            // Absent reads as on, the click turns it off and OK stores "False".
            QTest::addRow("%s, absent, switched off", key) << k << b << "-" << true << "False";
            QTest::addRow("%s, off, switched on", key) << k << b << "False" << true << "True";
            QTest::addRow("%s, on, switched off, cancelled", key)
                << k << b << "True" << false << "True";
            // Cancelled, an absent key stays absent.
            QTest::addRow("%s, absent, cancelled", key) << k << b << "-" << false << "-";
        }
        // Off unless the user turns it on.
        const QString whitespace = QStringLiteral("ShowWhitespace");
        const QString whitespaceBox = QStringLiteral("chkWhitespace");
        // ShowWhitespace is off when absent, so switching it and pressing OK stores "True".
        QTest::newRow("ShowWhitespace, absent, switched on")
            << whitespace << whitespaceBox << "-" << true << "True";
        QTest::newRow("ShowWhitespace, on, switched off")
            << whitespace << whitespaceBox << "True" << true << "False";
        QTest::newRow("ShowWhitespace, absent, cancelled")
            << whitespace << whitespaceBox << "-" << false << "-";
    }
    void onOffSwitches()
    {
        QFETCH(QString, key);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QFETCH(bool, accept);
        QFETCH(QString, after);
        TestEnvironment env;
        TestFrame frame;
        if (stored != "-")
            storeSetting("Settings", key, stored);
        EditorWindow *window = frame.newDocument("a");
        runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            auto *check = control<QCheckBox>(w, qPrintable(box));
            // The box opens on the stored choice: for ShowWhitespace only "True" is on, for the
            // other keys anything but "False".
            QCOMPARE(check->isChecked(),
                     key == "ShowWhitespace" ? stored == "True" : stored != "False");
            check->click();
            control<QPushButton>(w, accept ? "cmdOK" : "cmdCancel")->click();
        });
        QCOMPARE(loadSetting("Settings", key, "-"), after);
        // The open window's colours and whitespace display follow the stored value at once.
        if (key == "SyntaxColours")
            QCOMPARE(window->textBox()->syntaxColours(), after != "False");
        if (key == "ShowWhitespace")
            QCOMPARE(window->textBox()->whitespaceShown(), after == "True");
    }

    // A keyboard user reaches every choice of the formatting page: the brace layout, then
    // the indentation, whose "Spaces:" hands the focus to the slider.
    void keyboard()
    {
        TestEnvironment env;
        TestFrame frame;
        const int result = runModal<OptionsDialog>(showOptionsDialog, [](OptionsDialog &w) {
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The focus starts on the tab bar.
            QCOMPARE(QApplication::focusWidget(), control<QTabWidget>(w, "TabStrip")->tabBar());
            const auto press = [](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
            };
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(w, "optSame"));
            // Down moves the brace choice from same line to next line.
            press(Qt::Key_Down);
            QVERIFY(control<QRadioButton>(w, "optNext")->isChecked());
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(w, "optIndent0"));
            press(Qt::Key_Down);
            QVERIFY(control<QRadioButton>(w, "optIndent1")->isChecked());
            // Choosing spaces hands the focus to the slider, so the Right keys below move it from
            // 2 to 4.
            QTRY_COMPARE(QApplication::focusWidget(), control<QSlider>(w, "sldSpaces"));
            press(Qt::Key_Right);
            press(Qt::Key_Right);
            QCOMPARE(w.sampleText(),
                     QStringLiteral("method(args)\r\n{\r\n    code;\r\n    code;\r\n} "));
            press(Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Next line and 4 spaces are stored, with the home folder and servlets off.
        QCOMPARE(storedKeys(), (QStringList{QDir::homePath(), "False", "4", "False"}));
    }

    // The line breaks of new files, beside the folder they are saved in: the box opens on the
    // stored setting, is reached by its access key and is stored by OK only.
    void newFileLineBreaks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        // Fresh, the box opens unchecked; the access key checks it and OK stores "True".
        QTest::newRow("fresh, OK") << "-" << true << "True";
        QTest::newRow("fresh, Cancel") << "-" << false << "-";
        // Stored "True", the box opens checked, the access key clears it and OK stores "False".
        QTest::newRow("on, OK") << "True" << true << "False";
        QTest::newRow("on, Cancel") << "True" << false << "True";
    }
    void newFileLineBreaks()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        TestEnvironment env;
        TestFrame frame;
        if (stored != u"-")
            storeSetting("Settings", "NewFileLineFeeds", stored);
        const int result = runModal<OptionsDialog>(showOptionsDialog, [&](OptionsDialog &w) {
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto *box = control<QCheckBox>(w, "chkLineFeeds");
            QCOMPARE(box->isChecked(), stored == u"True");
            const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            };
            // Ctrl+Tab moves from the Formatting page to the next one, which holds the box beside
            // the folder list.
            press(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(control<QTabWidget>(w, "TabStrip")->currentWidget(), box->parentWidget());
            // Alt+L is the box's access key.
            press(Qt::Key_L, Qt::AltModifier);
            QTRY_COMPARE(box->isChecked(), stored != u"True"); // after the click's animation
            press(ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(result, int(ok ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(loadSetting("Settings", "NewFileLineFeeds", "-"), after);
    }

    void missingDefaultDirectory()
    {
        TestEnvironment env;
        TestFrame frame;
        // A stored folder that does not exist.
        Settings::DefaultDirectory.store(env.scratch() + "/gone");
        OptionsDialog w(&frame.frame());
        // The dialog falls back to the home folder.
        QCOMPARE(w.directory(), QDir::homePath());
        QCOMPARE(control<QLineEdit>(w, "txtDir")->text(), QDir::homePath());
    }

    void moreInformation()
    {
        TestEnvironment env;
        TestFrame frame;
        UrlCatcher catcher;
        OptionsDialog w(&frame.frame());
        auto *more = control<QPushButton>(w, "cmdMoreInfo");
        QCOMPARE(more->text(), QStringLiteral("Click here for more information"));

        // https addresses now reach the catcher's open slot instead of a browser.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        more->click();
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].path(), QStringLiteral("/products/servlet/"));
        // A successful open asks no message.
        QVERIFY(Messages::takeAsked().isEmpty());

        // A browser that cannot be started: the handler cannot take the address.
        QDesktopServices::setUrlHandler("https", &catcher, "noSuchSlot");
        // With a slot name the catcher lacks, the address cannot be handed over and opening fails.
        more->click();
        // The handler is removed so that no later test sends addresses to the catcher.
        QDesktopServices::unsetUrlHandler("https");
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        // The failure is reported once, with the address after a CRLF, an exclamation icon and
        // only an OK button.
        QCOMPARE(asked[0].text, "Zephlyn was unable to open the following website:\r\n" +
                                    OptionsDialog::servletInformationAddress());
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(w.result(), 0); // still open
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
