/*
 * Drives the new-file wizard as a user would, through controls found by object name, and checks
 * both the dialog's own state and the text, caret, focus and LastNew setting it leaves behind.
 * Each test first builds a TestEnvironment and TestFrame and stores whatever settings the case
 * needs. It then either shows the wizard directly, or runs it modally with runModal and a lambda
 * that acts while the dialog is open. The helpers in the anonymous namespace look up controls and
 * list items and abort the whole run with qFatal when one is missing, so a renamed control fails
 * loudly rather than skipping a check. Data-driven slots read their rows by column name from a
 * matching _data slot.
 */
#include "DialogChecks.h"
#include "ExampleText.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "codegen/CodegenCommands.h"
#include "codegen/Layout.h"
#include "codegen/NewFileWizard.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/Messages.h"

#include "RunModal.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Finds a descendant of the dialog by object name and type; a missing child, or one of another
// type, aborts the run instead of yielding null, so callers use the result without checking it.
template <class W> W *control(QDialog &dialog, const char *name)
{
    W *w = dialog.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QListWidgetItem *listItem(QDialog &dialog, const char *list, const QString &text)
{
    const auto found = control<QListWidget>(dialog, list)->findItems(text, Qt::MatchExactly);
    // Zero matches and several matches both abort, because a duplicate caption would leave it
    // unclear which item a test clicked or read.
    if (found.size() != 1)
        qFatal("no item %s", qPrintable(text));
    return found.first();
}

bool checked(QDialog &dialog, const char *list, const QString &text)
{
    // Reads the item's state directly, so it reflects checks set by the wizard's own reactions as
    // well as by clicks.
    return listItem(dialog, list, text)->checkState() == Qt::Checked;
}

// Clicks an item's check box as the user does, toggling it.
void clickCheck(QDialog &dialog, const char *list, const QString &text)
{
    auto *view = control<QListWidget>(dialog, list);
    QListWidgetItem *item = listItem(dialog, list, text);
    // Scrolling first keeps the click point inside the viewport for items below the visible rows.
    view->scrollToItem(item);
    view->setCurrentItem(item);
    // The check box sits at the item's left edge.
    const QRect r = view->visualItemRect(item);
    // Offsetting by half the row height from the left edge, e.g. 8 px into a 16 px row, aims at
    // the middle of the square indicator; the click goes to the viewport because that is the
    // widget receiving mouse events.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(r.left() + r.height() / 2, r.center().y()));
}

} // namespace

// Each private slot is one test case run by QTEST_MAIN; a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestNewFileWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows map the stored LastNew value and the Servlets setting to the expected chosen type,
    // visible picture panel and visible superclass box. LastNew 2 falls back to Application when
    // servlets are off, and the unknown 9 falls back to it as well.
    void opening_data()
    {
        QTest::addColumn<QString>("lastNew");
        QTest::addColumn<bool>("servlets");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("superclassBox");

        QTest::newRow("fresh store") << "" << false << "optApplication"
                                     << "picApplication"
                                     << "txtSuperclass0";
        QTest::newRow("0") << "0" << true << "optApplication"
                           << "picApplication"
                           << "txtSuperclass0";
        QTest::newRow("1") << "1" << false << "optApplet"
                           << "picApplet"
                           << "txtSuperclass1";
        QTest::newRow("2 with servlets") << "2" << true << "optServlet"
                                         << "picServlet"
                                         << "txtSuperclass1";
        QTest::newRow("2 without servlets") << "2" << false << "optApplication"
                                            << "picApplication"
                                            << "txtSuperclass0";
        QTest::newRow("unknown value") << "9" << true << "optApplication"
                                       << "picApplication"
                                       << "txtSuperclass0";
    }
    void opening()
    {
        QFETCH(QString, lastNew);
        QFETCH(bool, servlets);
        QFETCH(QString, chosen);
        QFETCH(QString, panel);
        QFETCH(QString, superclassBox);
        TestEnvironment env;
        TestFrame frame;
        // An empty value leaves the store without a LastNew entry, which is what the fresh-store
        // row exercises.
        if (!lastNew.isEmpty())
            storeSetting("Settings", "LastNew", lastNew);
        Settings::Servlets.store(servlets);

        NewFileWizard wizard(&frame.frame());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("New File"));
        // The servlet option's enabled state follows the Servlets setting alone, whatever LastNew
        // holds.
        QCOMPARE(control<QRadioButton>(wizard, "optServlet")->isEnabled(), servlets);
        QVERIFY(control<QRadioButton>(wizard, qPrintable(chosen))->isChecked());
        // Exactly one picture panel is visible, the one named in the row.
        for (const char *name : {"picApplication", "picApplet", "picServlet"})
            QCOMPARE(control<QWidget>(wizard, name)->isVisible(), panel == QLatin1String(name));
        for (const char *name : {"txtSuperclass0", "txtSuperclass1"})
            QCOMPARE(control<QLineEdit>(wizard, name)->isVisible(),
                     superclassBox == QLatin1String(name));
        // Only Application makes txtSuperclass0 editable; txtSuperclass1 is read-only and shows
        // the fixed superclass of the applet or servlet type.
        QCOMPARE(control<QLineEdit>(wizard, "txtSuperclass0")->isEnabled(),
                 chosen == "optApplication");
        QVERIFY(control<QLineEdit>(wizard, "txtSuperclass1")->isReadOnly());
        // For Application the hidden box still holds java.applet.Applet, so only the servlet row
        // expects HttpServlet.
        QCOMPARE(control<QLineEdit>(wizard, "txtSuperclass1")->text(),
                 chosen == "optServlet" ? QStringLiteral("HttpServlet")
                                        : QStringLiteral("java.applet.Applet"));

        // The designed list states.
        const auto imports = control<QListWidget>(wizard, "lstImport");
        // The import list must mirror NewFile::importItems() item for item, all unchecked; the
        // count of 11 pins its length.
        QCOMPARE(imports->count(), 11);
        for (int i = 0; i < imports->count(); ++i) {
            QCOMPARE(imports->item(i)->text(), NewFile::importItems().at(i));
            QCOMPARE(imports->item(i)->checkState(), Qt::Unchecked);
        }
        // The method lists open with their defaults: main checked for Application and init for
        // Applet, with the others off.
        QVERIFY(checked(wizard, "lstMethods0", "main( )"));
        QVERIFY(!checked(wizard, "lstMethods0", "constructor"));
        QVERIFY(checked(wizard, "lstMethods1", "init( )"));
        QVERIFY(!checked(wizard, "lstMethods1", "paint( )"));

        // The keyboard user starts in the class name.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(wizard, "txtClass"));
        // The layout checks here cover only the opening panel; panelsFit covers the rest.
        DialogChecks::captionsFit(wizard);
        DialogChecks::noOverlap(wizard);
    }

    // Every panel's look, for the captions and places.
    void panelsFit()
    {
        TestEnvironment env;
        TestFrame frame;
        // Servlets must be on, or the servlet radio button would be disabled and its panel never
        // shown.
        Settings::Servlets.store(true);
        NewFileWizard wizard(&frame.frame());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The fresh store opens on Application, so starting with Applet makes every click a real
        // switch of panel.
        for (const char *type : {"optApplet", "optServlet", "optApplication"}) {
            control<QRadioButton>(wizard, type)->click();
            DialogChecks::captionsFit(wizard);
            DialogChecks::noOverlap(wizard);
        }
    }

    // Typing a name and pressing Enter writes the skeleton into the new window.
    void typeNameAndEnter_data()
    {
        // sameLine selects the brace placement; indent 0 is expected to give tab units and 4 to
        // give four spaces, through Layout::unitFor.
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<int>("indent");
        QTest::newRow("same line, tabs") << true << 0;
        QTest::newRow("next line, 4 spaces") << false << 4;
    }
    void typeNameAndEnter()
    {
        QFETCH(bool, sameLine);
        QFETCH(int, indent);
        TestEnvironment env;
        TestFrame frame;
        Settings::BraceFormat.store(sameLine);
        Settings::Indent.store(indent);

        // Keys go to whatever has focus, so typing lands in the class name only because the wizard
        // focuses that box on opening; Return then acts as OK.
        const int result = runModal<NewFileWizard>(newDocument, [](NewFileWizard &) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClicks(focus, "Hello");
            QTest::keyClick(focus, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        EditorWindow *window = frame.frame().activeDocument();
        QVERIFY(window);
        // exampleText builds the expected text and caret position from these lines and the indent
        // unit; ⇥ marks where one unit goes and ‸ where the caret ends.
        const QStringList lines = sameLine ? QStringList{"class Hello{",
                                                         "⇥",
                                                         "⇥public static void main(String[] args){",
                                                         "⇥⇥‸",
                                                         "⇥}",
                                                         "⇥",
                                                         "}"}
                                           : QStringList{"class Hello",
                                                         "{",
                                                         "⇥",
                                                         "⇥public static void main(String[] args)",
                                                         "⇥{",
                                                         "⇥⇥‸",
                                                         "⇥}",
                                                         "⇥",
                                                         "}"};
        const GeneratedCode expected = exampleText(lines, Layout::unitFor(indent));
        QCOMPARE(window->textBox()->text(), expected.text);
        QCOMPARE(window->textBox()->selStart(), expected.caret);
        // A zero-length selection: the caret sits inside main's body with nothing selected.
        QCOMPARE(window->textBox()->selLength(), 0);
        QCOMPARE(frame.frame().focusWidget(), window->textBox());
        // The generated text counts as an unsaved change to the document.
        QVERIFY(window->document().isModified());
        // The default "x" would come back if OK failed to record the choice; 0 is the Application
        // value, as in opening_data.
        QCOMPARE(loadSetting("Settings", "LastNew", "x"), QStringLiteral("0"));
    }

    // A class name holding a pasted line break: the caret still lands where the generated code
    // puts it, after the indentation of main's body.
    void caretAfterAPastedLineBreak()
    {
        TestEnvironment env;
        TestFrame frame;
        runModal<NewFileWizard>(newDocument, [](NewFileWizard &w) {
            // setText bypasses the typing filter that keyFilters checks, so the line break really
            // reaches the generator.
            control<QLineEdit>(w, "txtClass")->setText(QStringLiteral("Hel\nlo"));
            control<QPushButton>(w, "cmdOK")->click();
        });
        TextBox *text = frame.frame().activeDocument()->textBox();
        // The two characters before the caret are main's two-tab body indent and the two after it
        // are that line's CRLF, so the extra line break in the name does not shift the caret.
        QCOMPARE(text->text().mid(text->selStart() - 2, 4), QStringLiteral("\t\t\r\n"));
    }

    // Example D through the controls: the reactions check java.awt.* and shorten the superclass.
    void appletThroughTheControls()
    {
        TestEnvironment env;
        TestFrame frame;
        runModal<NewFileWizard>(newDocument, [](NewFileWizard &w) {
            control<QRadioButton>(w, "optApplet")->click();
            QTest::keyClicks(control<QLineEdit>(w, "txtClass"), "Clock");
            auto *superclass = control<QLineEdit>(w, "txtSuperclass1");
            QCOMPARE(superclass->text(), QStringLiteral("java.applet.Applet"));
            // Checking java.applet.* shortens the superclass to Applet and unchecking restores the
            // qualified name; the third click leaves the import checked for the output.
            clickCheck(w, "lstImport", "java.applet.*");
            QCOMPARE(superclass->text(), QStringLiteral("Applet"));
            clickCheck(w, "lstImport", "java.applet.*");
            QCOMPARE(superclass->text(), QStringLiteral("java.applet.Applet"));
            clickCheck(w, "lstImport", "java.applet.*");

            QVERIFY(!checked(w, "lstImport", "java.awt.*"));
            // paint takes a Graphics parameter, and checking it checks java.awt.* as well.
            clickCheck(w, "lstMethods1", "paint( )");
            QVERIFY(checked(w, "lstImport", "java.awt.*"));
            clickCheck(w, "lstMethods1", "getAppletInfo( )");
            // The methods hold init from the defaults plus the two clicked methods, in this order.
            QCOMPARE(w.choices().methods, QStringList({"init( )", "paint( )", "getAppletInfo( )"}));
            control<QPushButton>(w, "cmdOK")->click();
        });
        const QStringList d = {"import java.applet.*;",
                               "import java.awt.*;",
                               "",
                               "public class Clock extends Applet{",
                               "⇥",
                               "⇥public void init(){",
                               "⇥⇥‸",
                               "⇥}",
                               "⇥",
                               "⇥public void paint(Graphics g){",
                               "⇥⇥",
                               "⇥}",
                               "⇥",
                               "⇥public String getAppletInfo(){",
                               "⇥⇥return /*enter applet info here*/;",
                               "⇥}",
                               "⇥",
                               "}"};
        // No Indent setting is stored in this test, so the expected unit is a tab.
        const GeneratedCode expected = exampleText(d, "\t");
        TextBox *text = frame.frame().activeDocument()->textBox();
        QCOMPARE(text->text(), expected.text);
        QCOMPARE(text->selStart(), expected.caret);
        // LastNew records 1 for Applet once OK generates the code.
        QCOMPARE(loadSetting("Settings", "LastNew", "x"), QStringLiteral("1"));
    }

    void reactions()
    {
        TestEnvironment env;
        TestFrame frame;
        Settings::Servlets.store(true);
        NewFileWizard w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Unchecking java.awt.* after paint qualifies Graphics again; update checks it anew.
        control<QRadioButton>(w, "optApplet")->click();
        clickCheck(w, "lstMethods1", "paint( )");
        QVERIFY(checked(w, "lstImport", "java.awt.*"));
        // Unchecking the import directly is allowed even while paint stays checked.
        clickCheck(w, "lstImport", "java.awt.*");
        QVERIFY(!checked(w, "lstImport", "java.awt.*"));
        QVERIFY(!w.choices().imports.contains("java.awt.*"));
        // Checking update re-checks the import just as paint did.
        clickCheck(w, "lstMethods1", "update( )");
        QVERIFY(checked(w, "lstImport", "java.awt.*"));
        // Unchecking paint leaves the import alone.
        clickCheck(w, "lstMethods1", "paint( )");
        QVERIFY(!checked(w, "lstMethods1", "paint( )"));
        QVERIFY(checked(w, "lstImport", "java.awt.*"));

        // The applet package checked while another type is chosen counts once Applet is chosen.
        control<QRadioButton>(w, "optApplication")->click();
        // Under Application, checking java.applet.* leaves txtSuperclass1 qualified; the short
        // name appears only once Applet is chosen.
        clickCheck(w, "lstImport", "java.applet.*");
        QCOMPARE(control<QLineEdit>(w, "txtSuperclass1")->text(),
                 QStringLiteral("java.applet.Applet"));
        control<QRadioButton>(w, "optApplet")->click();
        QCOMPARE(control<QLineEdit>(w, "txtSuperclass1")->text(), QStringLiteral("Applet"));
        QCOMPARE(w.choices().superclass, QStringLiteral("Applet"));
        // Servlet replaces the superclass with HttpServlet and disables txtSuperclass0, which
        // Application then enables again.
        control<QRadioButton>(w, "optServlet")->click();
        QCOMPARE(control<QLineEdit>(w, "txtSuperclass1")->text(), QStringLiteral("HttpServlet"));
        QVERIFY(!control<QLineEdit>(w, "txtSuperclass0")->isEnabled());
        QVERIFY(control<QWidget>(w, "picServlet")->isVisible());
        control<QRadioButton>(w, "optApplication")->click();
        QVERIFY(control<QLineEdit>(w, "txtSuperclass0")->isEnabled());
        QVERIFY(control<QLineEdit>(w, "txtSuperclass0")->isVisible());

        // abstract and final exclude each other; both may be off.
        auto *abstractBox = control<QCheckBox>(w, "chkAbstract");
        auto *finalBox = control<QCheckBox>(w, "chkFinal");
        abstractBox->click();
        QVERIFY(abstractBox->isChecked() && !finalBox->isChecked());
        finalBox->click();
        QVERIFY(!abstractBox->isChecked() && finalBox->isChecked());
        abstractBox->click();
        QVERIFY(abstractBox->isChecked() && !finalBox->isChecked());
        // Clicking the checked abstract box clears it without turning final on.
        abstractBox->click();
        QVERIFY(!abstractBox->isChecked() && !finalBox->isChecked());
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // One string mixing letters, a digit, underscore, dollar, dot, comma, space and hyphen;
        // each row keeps only what that box accepts.
        const QString all = "Ab9_$.,x y-";
        // Class names keep letters and digits only, so "Ab9_$.,x y-" becomes "Ab9xy"; package and
        // superclass also keep the dot, and interface adds comma and space.
        QTest::newRow("class") << "txtClass" << all << "Ab9xy";
        QTest::newRow("package") << "txtPackage" << all << "Ab9.xy";
        QTest::newRow("superclass") << "txtSuperclass0" << all << "Ab9.xy";
        QTest::newRow("interface") << "txtInterface" << all << "Ab9.,x y";
    }
    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TestEnvironment env;
        TestFrame frame;
        NewFileWizard w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = control<QLineEdit>(w, qPrintable(box));
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        // A non-ASCII letter sent as a raw key event is dropped in every box.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(edit, &accented);
        QCOMPARE(edit->text(), kept);
        // Backspace and the editing keys still work; Ctrl+V types a control character.
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Backspace removes the last kept character, e.g. "Ab9xy" becomes "Ab9x".
        QCOMPARE(edit->text(), kept.chopped(1));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Home then Delete removes the first character, so "Ab9x" becomes "b9x".
        QCOMPARE(edit->text(), kept.chopped(1).mid(1));
        // The clipboard holds "zz" so that any paste would show; the text must stay unchanged
        // after Ctrl+V.
        QApplication::clipboard()->setText("zz");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), kept.chopped(1).mid(1));
    }

    void emptyClassName()
    {
        TestEnvironment env;
        TestFrame frame;
        // LastNew 1 makes the wizard open on Applet, and the test switches to Application before
        // pressing OK.
        Settings::LastNew.store(1);
        bool stillOpen = false;
        const int result = runModal<NewFileWizard>(newDocument, [&](NewFileWizard &w) {
            QTest::keyClicks(control<QLineEdit>(w, "txtPackage"), "demo");
            control<QRadioButton>(w, "optApplication")->click();
            // Focus starts on OK so that the focus check below shows the error sends the user back
            // to the class name.
            control<QPushButton>(w, "cmdOK")->setFocus();
            control<QPushButton>(w, "cmdOK")->click();
            // takeAsked returns the message requests made so far; exactly one error box with these
            // fields is expected.
            const QList<Messages::Asked> asked = Messages::takeAsked();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, QStringLiteral("Error - no class name specified"));
            QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
            QCOMPARE(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(asked[0].title, QStringLiteral("Zephlyn"));
            // Captured inside the lambda, while the dialog should still be open after the error.
            stillOpen = w.isVisible();
            QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "txtClass"));
            control<QPushButton>(w, "cmdCancel")->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(frame.frame().activeDocument()->textBox()->text(), QString());
        // LastNew keeps the stored 1 even though Application was chosen, because nothing was
        // generated.
        QCOMPARE(loadSetting("Settings", "LastNew", "x"), QStringLiteral("1"));
    }

    void cancelWritesNothing_data()
    {
        // how selects the way out: 0 the Cancel button, 1 Esc in the class box, 2 closing the
        // window.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelWritesNothing()
    {
        QFETCH(int, how);
        TestEnvironment env;
        TestFrame frame;
        const int result = runModal<NewFileWizard>(newDocument, [how](NewFileWizard &w) {
            QTest::keyClicks(control<QLineEdit>(w, "txtClass"), "Hello");
            control<QRadioButton>(w, "optApplet")->click();
            if (how == 0)
                control<QPushButton>(w, "cmdCancel")->click();
            else if (how == 1)
                QTest::keyClick(control<QLineEdit>(w, "txtClass"), Qt::Key_Escape);
            else
                w.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Still one open window, so cancelling creates no further document.
        QCOMPARE(DocumentTable::openWindows().size(), 1);
        EditorWindow *window = frame.frame().activeDocument();
        QCOMPARE(window->textBox()->text(), QString());
        QVERIFY(!window->document().isModified());
        // The "absent" default proves that LastNew was never written.
        QCOMPARE(loadSetting("Settings", "LastNew", "absent"), QStringLiteral("absent"));
    }

    // The wizard reads the layout settings at OK, not when it opened.
    void followsSettingsAtOk()
    {
        TestEnvironment env;
        TestFrame frame;
        Settings::Servlets.store(true);
        runModal<NewFileWizard>(newDocument, [](NewFileWizard &w) {
            control<QRadioButton>(w, "optServlet")->click();
            QTest::keyClicks(control<QLineEdit>(w, "txtClass"), "S");
            // The indent changes after the wizard has opened, so two-space units in the output
            // prove the setting is read at OK.
            Settings::Indent.store(2);
            control<QPushButton>(w, "cmdOK")->click();
        });
        const QString text = frame.frame().activeDocument()->textBox()->text();
        // doGet sits one unit deep and out.close() two units deep, each after a CRLF line end.
        QVERIFY(text.contains("\r\n  public void doGet("));
        QVERIFY(text.contains("\r\n    out.close();"));
        // LastNew records 2 for Servlet.
        QCOMPARE(loadSetting("Settings", "LastNew", "x"), QStringLiteral("2"));
    }
};

// Generates main, which creates the QApplication the widget tests need and runs every slot of the
// class in turn.
QTEST_MAIN(TestNewFileWizard)
#include "tst_newfilewizard.moc"
