/*
 * Drives the Add Method dialog through its named child controls and checks both its widget state
 * and what it writes into an open editor. Each slot builds a TestEnvironment and a TestFrame. The
 * insertion slots store the brace and indent settings, open a document, place the selection and
 * open the dialog through runModal with a callback that clicks and types until the dialog closes.
 * Afterwards they compare the editor's text, caret and modified flag. The other slots show the
 * dialog directly and inspect enabling, palettes, focus, key filtering and the empty-name error.
 */
#include "DialogChecks.h"
#include "app/MainFrame.h"
#include "codegen/AddMethodDialog.h"
#include "codegen/CodegenCommands.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "ui/Messages.h"

#include "RunModal.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Finds a control by object name and stops the whole run with qFatal when it is missing, so a
// renamed control fails at once instead of yielding a null pointer.
template <class W> W *control(QDialog &dialog, const QString &name)
{
    W *w = dialog.findChild<W *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

} // namespace

class TestAddMethodDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opening()
    {
        TestEnvironment env;
        TestFrame frame;
        AddMethodDialog w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Add Method"));
        // optDefault and optReturn0 are the preselected scope and return type; the generator's
        // header rows show return type 0 as void.
        QVERIFY(control<QRadioButton>(w, "optDefault")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optReturn0")->isChecked());
        // Other's box and the array box start disabled, and the array box starts unchecked.
        QVERIFY(!control<QLineEdit>(w, "txtOther")->isEnabled());
        QVERIFY(!control<QCheckBox>(w, "chkArray")->isEnabled());
        QVERIFY(!control<QCheckBox>(w, "chkArray")->isChecked());
        for (const char *box : {"chkStatic", "chkAbstract", "chkFinal"})
            QVERIFY(!control<QCheckBox>(w, box)->isChecked());
        // Focus starts in the name box, which the insertion scripts rely on when they type into
        // the focus widget.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "txtName"));
        DialogChecks::captionsFit(w);
        DialogChecks::noOverlap(w);
    }

    // The worked examples through the controls, inserted at the caret or over a selection.
    void insertion_data()
    {
        // sameLine and indent are stored as the BraceFormat and Indent settings; exampleTwo
        // selects both the second script and the starting text.
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("exampleTwo");
        QTest::addColumn<QString>("expected"); // "‸" marks the caret

        // Indent 0 gives one tab per level, and a positive value gives that many spaces.
        QTest::newRow("1, same line, tabs")
            << true << 0 << false
            << "class A{\r\n\tpublic int getValue(){\r\n\t\t‸\r\n\t}\r\n\r\n}";
        QTest::newRow("1, next line, 2 spaces")
            << false << 2 << false
            << "class A{\r\n  public int getValue()\r\n  {\r\n    ‸\r\n  }\r\n\r\n}";
        // The selection replaces "old". The inserted text begins and ends with a line break, so it
        // lands between the two original breaks and leaves an empty line above the method.
        QTest::newRow("2 over a selection, next line, tabs")
            << false << 0 << true
            << "class A{\r\n\r\n\tprotected static final String[] names(int count, boolean sorted)"
               "\r\n\t{\r\n\t\t‸\r\n\t}\r\n\r\n}";
        QTest::newRow("2 over a selection, same line, 4 spaces")
            << true << 4 << true
            << "class A{\r\n\r\n    protected static final String[] names(int count, boolean "
               "sorted){"
               "\r\n        ‸\r\n    }\r\n\r\n}";
    }
    void insertion()
    {
        QFETCH(bool, sameLine);
        QFETCH(int, indent);
        QFETCH(bool, exampleTwo);
        QFETCH(QString, expected);
        TestEnvironment env;
        TestFrame frame;
        Settings::BraceFormat.store(sameLine);
        Settings::Indent.store(indent);
        EditorWindow *window =
            frame.newDocument(exampleTwo ? "class A{\r\nold\r\n}" : "class A{\r\n}");
        // "class A{\r\n" is 10 characters, so selection (10, 3) covers "old", while (8, 0) is an
        // empty caret just after the brace.
        if (exampleTwo)
            window->textBox()->setSelection(10, 3);
        else
            window->textBox()->setSelection(8, 0);

        // The callback drives the dialog that showAddMethodDialog opens, and the returned value is
        // compared with QDialog's result codes below.
        const int result =
            runModal<AddMethodDialog>(showAddMethodDialog, [exampleTwo](AddMethodDialog &w) {
                QWidget *focus = QApplication::focusWidget();
                if (!exampleTwo) {
                    // Focus is still in the name box, so these keystrokes type the name.
                    QTest::keyClicks(focus, "getValue");
                    control<QRadioButton>(w, "optPublic")->click();
                    // Return type 1 is written "int".
                    control<QRadioButton>(w, "optReturn1")->click();
                    // Return in the name box accepts the dialog just as the OK click does in the
                    // second script.
                    QTest::keyClick(focus, Qt::Key_Return);
                    return;
                }
                QTest::keyClicks(focus, "names");
                QTest::keyClicks(control<QLineEdit>(w, "txtArgs"), "int count, boolean sorted");
                control<QRadioButton>(w, "optProtected")->click();
                control<QCheckBox>(w, "chkStatic")->click();
                control<QCheckBox>(w, "chkFinal")->click();
                // Return type 2 is "String"; with the array box it becomes "String[]".
                control<QRadioButton>(w, "optReturn2")->click();
                control<QCheckBox>(w, "chkArray")->click();
                control<QPushButton>(w, "cmdOK")->click();
            });
        QCOMPARE(result, int(QDialog::Accepted));
        // The marker's index is taken before it is removed, so it is the expected selection start.
        const int caret = int(expected.indexOf("‸"));
        expected.remove("‸");
        QCOMPARE(window->textBox()->text(), expected);
        QCOMPARE(window->textBox()->selStart(), caret);
        QCOMPARE(window->textBox()->selLength(), 0);
        // The insertion must mark the document as changed.
        QVERIFY(window->document().isModified());
    }

    // "Other" chosen with an arrow key hands the focus to its box, so the type typed next is
    // the one written.
    void otherByArrowKey()
    {
        TestEnvironment env;
        TestFrame frame;
        Settings::BraceFormat.store(true);
        Settings::Indent.store(0);
        EditorWindow *window = frame.newDocument("class A{\r\n}");
        window->textBox()->setSelection(8, 0);
        const int result = runModal<AddMethodDialog>(showAddMethodDialog, [](AddMethodDialog &w) {
            QTest::keyClicks(QApplication::focusWidget(), "items");
            // optReturn3 is checked and focused first so that the Down key moves the check to the
            // next button, optOther.
            auto *above = control<QRadioButton>(w, "optReturn3");
            above->click();
            above->setFocus(Qt::TabFocusReason);
            QTest::keyClick(above, Qt::Key_Down);
            QVERIFY(control<QRadioButton>(w, "optOther")->isChecked());
            // QTRY_COMPARE polls until the focus reaches Other's box or the timeout passes.
            QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "txtOther"));
            QTest::keyClicks(QApplication::focusWidget(), "List");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // The text typed in Other's box becomes the return type, laid out with the braces on the
        // same line and tabs.
        QCOMPARE(window->textBox()->text(),
                 QStringLiteral("class A{\r\n\tList items(){\r\n\t\t\r\n\t}\r\n\r\n}"));
    }

    // The array box follows the return type and keeps its mark while disabled.
    void returnTypeReactions()
    {
        TestEnvironment env;
        TestFrame frame;
        AddMethodDialog w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *array = control<QCheckBox>(w, "chkArray");
        auto *other = control<QLineEdit>(w, "txtOther");
        // Return types 1 to 5 each enable the array box and keep Other's box disabled.
        for (int i = 1; i <= 5; ++i) {
            control<QRadioButton>(w, QStringLiteral("optReturn%1").arg(i))->click();
            QVERIFY(array->isEnabled());
            QVERIFY(!other->isEnabled());
        }
        // The box is checked and then void is chosen. The box becomes disabled but keeps its
        // check, while choices() reports no array.
        array->click();
        control<QRadioButton>(w, "optReturn0")->click();
        QVERIFY(!array->isEnabled());
        QVERIFY(array->isChecked());
        QVERIFY(!w.choices().array);

        // Choosing Other enables the box again, and the kept check counts once more.
        control<QRadioButton>(w, "optOther")->click();
        QVERIFY(array->isEnabled());
        QVERIFY(other->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), other);
        // Enabled, Other's box shows the Base colour; disabled, it shows the Window colour.
        QCOMPARE(other->palette().color(QPalette::Base), w.palette().color(QPalette::Base));
        QVERIFY(w.choices().array);
        QCOMPARE(w.choices().returnType, AddMethod::otherReturnType);
        QTest::keyClicks(other, "java.util.List<String>");
        // The angle brackets are filtered out as they are typed.
        QCOMPARE(other->text(), QStringLiteral("java.util.ListString"));

        control<QRadioButton>(w, "optReturn3")->click();
        QVERIFY(!other->isEnabled());
        QCOMPARE(other->palette().color(QPalette::Base), w.palette().color(QPalette::Window));

        auto *abstractBox = control<QCheckBox>(w, "chkAbstract");
        auto *finalBox = control<QCheckBox>(w, "chkFinal");
        auto *staticBox = control<QCheckBox>(w, "chkStatic");
        // Abstract and final exclude each other: checking one clears the other, and static stays
        // as it was.
        staticBox->click();
        finalBox->click();
        abstractBox->click();
        QVERIFY(abstractBox->isChecked() && !finalBox->isChecked() && staticBox->isChecked());
        finalBox->click();
        QVERIFY(!abstractBox->isChecked() && finalBox->isChecked() && staticBox->isChecked());
        DialogChecks::captionsFit(w);
        DialogChecks::noOverlap(w);
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("kept");
        // The name box keeps only letters and digits, dropping even '_', '.', ',' and the blank.
        // The arguments box also keeps '.', ',' and the blank. Both drop the brackets, the angle
        // brackets and '_'.
        QTest::newRow("name") << "txtName"
                              << "aZ9xy";
        QTest::newRow("arguments") << "txtArgs"
                                   << "aZ9.,x y";
    }
    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, kept);
        TestEnvironment env;
        TestFrame frame;
        AddMethodDialog w(&frame.frame());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = control<QLineEdit>(w, box);
        edit->setFocus();
        // The same keystrokes go to each box, so only the filter differs between rows.
        QTest::keyClicks(edit, "aZ9[<_.,x y>]");
        QCOMPARE(edit->text(), kept);
    }

    void emptyNameAndCancel_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("close box") << 1;
    }
    void emptyNameAndCancel()
    {
        QFETCH(int, how);
        TestEnvironment env;
        TestFrame frame;
        EditorWindow *window = frame.newDocument("class A{\r\n}");
        window->textBox()->setSelection(8, 0);
        bool openAfterEsc = false;
        const int result = runModal<AddMethodDialog>(showAddMethodDialog, [&](AddMethodDialog &w) {
            // Focus is first moved to a checkbox so the later check shows that the error hands it
            // back to the name box.
            control<QCheckBox>(w, "chkStatic")->setFocus();
            control<QPushButton>(w, "cmdOK")->click();
            // OK with an empty name must raise exactly one message, with the wording and icon
            // below.
            const QList<Messages::Asked> asked = Messages::takeAsked();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, QStringLiteral("Error - no method name specified"));
            QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
            QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "txtName"));
            // Esc is not bound to Cancel in this dialog.
            QTest::keyClicks(control<QLineEdit>(w, "txtName"), "run");
            QTest::keyClick(control<QLineEdit>(w, "txtName"), Qt::Key_Escape);
            // Whether Esc left the dialog open is saved here and checked after runModal returns.
            openAfterEsc = w.isVisible();
            // Row 0 presses Cancel and row 1 closes the window. Both must give Rejected and leave
            // the text and the modified flag untouched, even with "run" typed.
            if (how == 0)
                control<QPushButton>(w, "cmdCancel")->click();
            else
                w.close();
        });
        QVERIFY(openAfterEsc);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(window->textBox()->text(), QStringLiteral("class A{\r\n}"));
        QVERIFY(!window->document().isModified());
    }
};

// QTEST_MAIN creates the application object that the dialogs need.
QTEST_MAIN(TestAddMethodDialog)
#include "tst_addmethoddialog.moc"
