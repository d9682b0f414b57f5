#include "ProcessTable.h"
#include "TestSupport.h"
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "tools/DOSOutputs.h"
#include "tools/MessagePlaces.h"
#include "tools/OutputBox.h"
#include "tools/ToolCommands.h"
#include "tools/ToolTexts.h"
#include "tools/frmCompile.h"
#include "tools/frmRunApp.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Messages::Icon)

namespace {

const QString hello =
    QStringLiteral("package com.acme;\r\n"
                   "\r\n"
                   "public class Hello {\r\n"
                   "    public static void main(String[] args) {\r\n"
                   "        System.out.println(\"Hello [\" + String.join(\",\", args) + \"]\");\r\n"
                   "    }\r\n"
                   "}\r\n");

const QString broken = QStringLiteral("package com.acme;\r\n"
                                      "public class Hello {\r\n"
                                      "    int x = 1\r\n"
                                      "}\r\n");

const QString unchecked = QStringLiteral("package com.acme;\r\n"
                                         "public class Hello {\r\n"
                                         "    public static void main(String[] args) {\r\n"
                                         "        java.util.List l = new java.util.ArrayList();\r\n"
                                         "        l.add(\"x\");\r\n"
                                         "        System.out.println(l);\r\n"
                                         "    }\r\n"
                                         "}\r\n");

const QString applet = QStringLiteral("package com.acme;\r\n"
                                      "public class Hello extends java.applet.Applet {\r\n"
                                      "}\r\n");

// Asks for a name and greets it; with an argument, loops for ever instead.
const QString greeter =
    QStringLiteral("package com.acme;\r\n"
                   "\r\n"
                   "public class Hello {\r\n"
                   "    public static void main(String[] args) {\r\n"
                   "        java.util.Scanner in = new java.util.Scanner(System.in);\r\n"
                   "        if (args.length > 0) {\r\n"
                   "            System.out.println(\"looping\");\r\n"
                   "            while (true) { }\r\n"
                   "        }\r\n"
                   "        System.out.println(\"Name?\");\r\n"
                   "        String name = in.nextLine();\r\n"
                   "        System.out.println(\"Hello \" + name);\r\n"
                   "    }\r\n"
                   "}\r\n");

// Calls `action` once the output box shows `text`.
void whenShown(frmRunApp &run, const QString &text, std::function<void()> action)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(run.objDOS(), &DOSOutputs::ReceiveOutputs, &run, [&run, text, action, done] {
        if (!*done && run.txtOutput()->text().contains(text)) {
            *done = true;
            QTimer::singleShot(0, &run, action);
        }
    });
}

// What the modal windows of one command showed, recorded by the modal handler.
struct Shown {
    QStringList windows;   // object names, in order
    QString compileOutput; // txtOutput of the compile window
    bool compileCloseFocused = false;
    QString className; // txtCN of the Run Application window
};

} // namespace

class TestCompileWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;
    QString m_startDirectory;
    QByteArray m_path;

    // A saved source at <scratch>/<tree>/src/com/acme/Hello.java in an editor window.
    EditorWindow *openSource(const QString &text, const QString &tree = QStringLiteral("tree"))
    {
        const QString folder = m_env->scratch() + "/" + tree + "/src/com/acme";
        QDir().mkpath(folder);
        const QString path = folder + "/Hello.java";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QString(text).replace("\r\n", "\n").toUtf8());
        file.close();
        return m_frame->newDocument(text, path);
    }

    Shown runCommand(int action, std::function<void(frmRunApp &)> inRunWindow = {})
    {
        Shown shown;
        Messages::setModalHandler([&](QDialog &dialog) {
            shown.windows.append(dialog.objectName());
            if (auto *compile = qobject_cast<frmCompile *>(&dialog)) {
                shown.compileOutput = compile->txtOutput()->text();
                shown.compileCloseFocused = compile->focusWidget() == compile->cmdClose();
            }
            if (auto *run = qobject_cast<frmRunApp *>(&dialog)) {
                shown.className = run->txtCN()->text();
                if (inRunWindow)
                    inRunWindow(*run);
            }
            return int(QDialog::Accepted);
        });
        ShowCompileWindow(action);
        Messages::setModalHandler({});
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        m_startDirectory = QDir::currentPath();
        m_path = qgetenv("PATH");
    }
    void init() { Messages::takeAsked(); }
    void cleanup()
    {
        for (EditorWindow *window : DocumentTable::openWindows())
            window->closeAgreed();
        QDir::setCurrent(m_startDirectory);
        qputenv("PATH", m_path);
    }

    // F5 on a saved source compiles it in its package root and says so.
    void compilesInThePackageRoot()
    {
        EditorWindow *document = openSource(hello);
        const Shown shown = runCommand(CompileOnly);
        const QString root = m_env->scratch() + "/tree/src/";
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        QCOMPARE(shown.compileOutput, "File [" + document->caption() + "] compiled successfully.");
        QVERIFY(shown.compileCloseFocused);
        QCOMPARE(QDir::currentPath(), QDir(root).canonicalPath());
        QVERIFY(QFile::exists(root + "com/acme/Hello.class"));
        QCOMPARE(Messages::takeAsked().size(), 0);
        QCOMPARE(PendingToolAction, int(CompileOnly));
    }

    // What javac says decides what follows: errors stay in the window and nothing else
    // opens; notes and warnings of a successful compile are shown and the next window opens.
    void followUp_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("inWindow"); // a text the compile window shows
        QTest::addColumn<QString>("inBox");    // a text of a message box, "" for none

        QTest::newRow("errors, compile")
            << broken << int(CompileOnly) << QStringList{"frmCompile"} << "error: ';' expected"
            << "";
        QTest::newRow("errors, run")
            << broken << int(RunApplication) << QStringList{"frmCompile"} << "error: ';' expected"
            << "";
        QTest::newRow("errors, applet")
            << broken << int(ViewApplet) << QStringList{"frmCompile"} << "1 error"
            << "";
        QTest::newRow("notes, compile")
            << unchecked << int(CompileOnly) << QStringList{"frmCompile"} << "Note: "
            << "Note: ";
        QTest::newRow("notes, run")
            << unchecked << int(RunApplication) << QStringList{"frmRunApp"} << ""
            << "Note: ";
        QTest::newRow("warnings, compile")
            << applet << int(CompileOnly) << QStringList{"frmCompile"} << "warning: [removal]"
            << "";
        QTest::newRow("warnings, applet")
            << applet << int(ViewApplet) << QStringList{"frmViewApplet"} << ""
            << "warning: [removal]";
        QTest::newRow("silent, run")
            << hello << int(RunApplication) << QStringList{"frmRunApp"} << ""
            << "";
    }
    void followUp()
    {
        QFETCH(QString, source);
        QFETCH(int, action);
        QFETCH(QStringList, windows);
        QFETCH(QString, inWindow);
        QFETCH(QString, inBox);

        openSource(source);
        const Shown shown = runCommand(action);
        QCOMPARE(shown.windows, windows);
        QVERIFY2(shown.compileOutput.contains(inWindow), qPrintable(shown.compileOutput));
        // The window shows javac's lines one to a line.
        QVERIFY(!shown.compileOutput.contains(QLatin1Char('\r')));
        const QList<Messages::Asked> asked = Messages::takeAsked();
        if (inBox.isEmpty()) {
            QCOMPARE(asked.size(), 0);
        } else {
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked.constFirst().text.contains(inBox));
            QCOMPARE(asked.constFirst().icon, Messages::Icon::None);
        }
        if (windows.contains("frmRunApp"))
            QCOMPARE(shown.className, "com.acme.Hello");
    }

    // Before anything is compiled the document must be saved.
    void saveQuestion_data()
    {
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("untitled, No") << true << QMessageBox::No;
        QTest::newRow("changed, No") << false << QMessageBox::No;
        QTest::newRow("untitled, save cancelled") << true << QMessageBox::Yes;
    }
    void saveQuestion()
    {
        QFETCH(bool, untitled);
        QFETCH(QMessageBox::StandardButton, answer);
        EditorWindow *document = untitled ? m_frame->newDocument(hello) : openSource(hello);
        document->document().setModified(!untitled);
        FileDialog::setTestHandler(
            [](const FileDialog &, FileDialog::Mode) { return std::optional<QString>(); });
        Messages::queueAnswer(answer);
        const Shown shown = runCommand(RunApplication);
        FileDialog::setTestHandler({});
        QCOMPARE(shown.windows, QStringList());
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text, "Before you can compile the code, the file must be "
                                          "saved.\r\nSave file now?");
        QCOMPARE(asked.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.constFirst().icon, Messages::Icon::Question);
    }

    // Failures before or at the start of javac end the command with one message.
    void failures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("noJavac");
        QTest::addColumn<bool>("missingRoot");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Messages::Icon>("icon");
        QTest::newRow("javac not found")
            << hello << true << false
            << "javac was not found. Install a JDK, for example the package default-jdk."
            << Messages::Icon::Critical;
        QTest::newRow("package without semicolon")
            << "package com.acme\r\npublic class Hello {\r\n}\r\n"
            << false << false << "Invalid procedure call or argument - Zephlyn - 5"
            << Messages::Icon::None;
        QTest::newRow("root folder gone")
            << hello << false << true << "Path not found - Zephlyn - 76" << Messages::Icon::None;
    }
    void failures()
    {
        QFETCH(QString, source);
        QFETCH(bool, noJavac);
        QFETCH(bool, missingRoot);
        QFETCH(QString, message);
        QFETCH(Messages::Icon, icon);

        EditorWindow *document = openSource(source);
        if (missingRoot)
            QDir(m_env->scratch() + "/tree").removeRecursively();
        if (noJavac)
            qputenv("PATH", m_env->scratch().toUtf8());
        Q_UNUSED(document);
        const Shown shown = runCommand(RunApplication);
        QCOMPARE(shown.windows, QStringList());
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text, message);
        QCOMPARE(asked.constFirst().icon, icon);
    }

    // Paths keep their letter case: a package root with capitals is found as it is.
    void keepsLetterCase()
    {
        EditorWindow *document = openSource(hello, QStringLiteral("Mixed Case"));
        const Shown shown = runCommand(RunApplication, [](frmRunApp &run) {
            run.cmdRun()->click();
            QCOMPARE(run.txtOutput()->text(), "Hello []\n");
        });
        QCOMPARE(shown.windows, QStringList{"frmRunApp"});
        QCOMPARE(QDir::currentPath(), QDir(m_env->scratch() + "/Mixed Case/src").canonicalPath());
        Q_UNUSED(document);
    }

    // Run as often as liked: each run starts on a new line, Clear empties the box, and the
    // buttons are off while a program runs.
    void runWindow()
    {
        openSource(hello);
        QStringList outputs;
        QList<bool> buttonsDuringRun;
        runCommand(RunApplication, [&](frmRunApp &run) {
            connect(run.objDOS(), &DOSOutputs::ReceiveOutputs, &run, [&] {
                for (QPushButton *b :
                     {run.cmdRun(), run.cmdStartCW(), run.cmdClear(), run.cmdClose()})
                    buttonsDuringRun.append(b->isEnabled());
            });
            run.show();
            QVERIFY(run.cmdRun()->isDefault());
            QTest::keyClicks(run.txtArgs(), "a b");
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());
            run.txtArgs()->clear();
            QTest::keyClick(run.txtArgs(), Qt::Key_Return); // Enter runs
            outputs.append(run.txtOutput()->text());
            run.cmdClear()->click();
            outputs.append(run.txtOutput()->text());
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());
            QVERIFY(run.cmdRun()->isEnabled() && run.cmdClose()->isEnabled());
        });
        QCOMPARE(outputs,
                 QStringList({"Hello [a,b]\n", "Hello [a,b]\n\nHello []\n", "", "Hello []\n"}));
        QVERIFY(!buttonsDuringRun.isEmpty());
        QVERIFY(!buttonsDuringRun.contains(true));
    }

    // A source that reads standard input runs here like any other: Run stays the default
    // button. The class name box takes only letters, digits and dots.
    void runWindowLoad()
    {
        frmRunApp run;
        run.load("/nowhere/com/acme/Hello.java",
                 "package com.acme;\r\n// reads System.in\r\npublic class Hello {\r\n}");
        QCOMPARE(run.txtCN()->text(), "com.acme.Hello");
        QCOMPARE(run.txtCN()->cursorPosition(), run.txtCN()->text().size());
        QVERIFY(run.cmdRun()->isEnabled());
        QVERIFY(run.cmdRun()->isDefault());
        QVERIFY(!run.cmdStartCW()->isDefault());
        QVERIFY(run.cmdStartCW()->isEnabled());
        // Nothing runs yet: no Stop, no input.
        QVERIFY(!run.cmdStop()->isEnabled());
        QVERIFY(!run.txtInput()->isEnabled());
        QVERIFY(!run.cmdCloseInput()->isEnabled());
        QCOMPARE(run.windowTitle(), "Run Application");

        run.txtCN()->clear();
        QTest::keyClicks(run.txtCN(), "a b_c$d.E9");
        QCOMPARE(run.txtCN()->text(), "abcd.E9");
        QTest::keyClick(run.txtCN(), Qt::Key_Backspace);
        QCOMPARE(run.txtCN()->text(), "abcd.E");
        QTest::keyClicks(run.txtArgs(), "x_$ y");
        QCOMPARE(run.txtArgs()->text(), "x_$ y");
    }

    // A program that reads its input gets the typed line, shown as a terminal shows it;
    // Stop, Esc and the close box end a program that never ends, and the window stays ready
    // for the next run; the next F6 offers what was run last.
    void runWindowInputAndStop()
    {
        openSource(greeter);
        QStringList outputs;
        QList<bool> stateDuringRun;
        QList<bool> stateAfterRun;
        runCommand(RunApplication, [&](frmRunApp &run) {
            run.show();
            whenShown(run, "Name?", [&] {
                stateDuringRun = {run.cmdRun()->isEnabled(), run.cmdStop()->isEnabled(),
                                  run.txtInput()->isEnabled(), run.cmdClose()->isEnabled(),
                                  run.focusWidget() == run.txtInput()};
                QTest::keyClicks(run.txtInput(), QStringLiteral(u"Ada \u00dc"));
                QTest::keyClick(run.txtInput(), Qt::Key_Return);
            });
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());
            stateAfterRun = {run.cmdRun()->isEnabled(), run.cmdStop()->isEnabled(),
                             run.txtInput()->isEnabled(), run.cmdClose()->isEnabled()};

            run.cmdClear()->click();
            run.txtArgs()->setText("forever");
            whenShown(run, "looping", [&] { run.cmdStop()->click(); });
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());

            run.cmdClear()->click();
            whenShown(run, "looping", [&] { QTest::keyClick(&run, Qt::Key_Escape); });
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());
            QVERIFY(run.isVisible());

            run.cmdClear()->click();
            whenShown(run, "looping", [&] { run.close(); }); // the close box
            run.cmdRun()->click();
            outputs.append(run.txtOutput()->text());
            QVERIFY(run.isVisible());
        });
        QCOMPARE(outputs, QStringList({QStringLiteral(u"Name?\nAda \u00dc\nHello Ada \u00dc\n"),
                                       "looping\n" + StoppedLine() + "\n",
                                       "looping\n" + StoppedLine() + "\n",
                                       "looping\n" + StoppedLine() + "\n"}));
        QCOMPARE(stateDuringRun, QList<bool>({false, true, true, false, true}));
        QCOMPARE(stateAfterRun, QList<bool>({true, false, false, true}));

        QString arguments;
        runCommand(RunApplication, [&](frmRunApp &run) { arguments = run.txtArgs()->text(); });
        QCOMPARE(arguments, "forever");
    }

    // Ending the input gives the program end-of-file; the stack trace it dies with leads,
    // once the run has ended, to the line in the source.
    void runWindowStackTraceLeadsToSource()
    {
        EditorWindow *document = openSource(greeter);
        document->goToLine(1);
        QString output;
        bool closedForIt = false;
        runCommand(RunApplication, [&](frmRunApp &run) {
            run.show();
            run.txtArgs()->clear(); // an earlier test ran this file with arguments
            whenShown(run, "Name?",
                      [&] { QTest::keyClick(run.txtInput(), Qt::Key_D, Qt::ControlModifier); });
            run.cmdRun()->click();
            output = run.txtOutput()->text();
            const QStringList lines = output.split(u'\n');
            const qsizetype frame = lines.indexOf("\tat com.acme.Hello.main(Hello.java:11)");
            QVERIFY2(frame > 0, qPrintable(output));
            run.txtOutput()->moveCaret(run.txtOutput()->store().lineStart(int(frame)));
            QTest::keyClick(run.txtOutput(), Qt::Key_Return);
            closedForIt = run.result() == QDialog::Accepted && run.jumpTarget().has_value();
        });
        QVERIFY(output.contains("java.util.NoSuchElementException"));
        QVERIFY(closedForIt);
        QCOMPARE(document->textBox()->caretLine(), 11);
    }

    // A compiler message leads to its line and to the column of javac's caret.
    void compilerMessageLeadsToSource()
    {
        EditorWindow *document = openSource(broken);
        document->goToLine(1);
        bool closedForIt = false;
        Messages::setModalHandler([&](QDialog &dialog) {
            auto *compile = qobject_cast<frmCompile *>(&dialog);
            if (!compile)
                return int(QDialog::Rejected);
            OutputBox *box = compile->txtOutput();
            box->moveCaret(box->store().lineStart(0));
            QTest::keyClick(box, Qt::Key_Return);
            closedForIt = compile->jumpTarget().has_value();
            return int(QDialog::Accepted);
        });
        ShowCompileWindow(CompileOnly);
        Messages::setModalHandler({});
        QVERIFY(closedForIt);
        QCOMPARE(document->textBox()->caretLine(), 3);
        // javac's caret stands just after "int x = 1".
        const TextBox *text = document->textBox();
        QCOMPARE(text->selStart() - text->lineStartOffset(3),
                 int(QStringLiteral("    int x = 1").size()));
    }

    // While javac runs, the document's status bar says so and offers Stop; the tool
    // commands do nothing meanwhile. A stopped compile shows what javac printed and says
    // it was stopped; nothing follows it.
    void compileInProgress()
    {
        const QString bin = m_env->scratch() + "/bin";
        QDir().mkpath(bin);
        QFile fake(bin + "/javac");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\necho $$ >> \"$0.pids\"\necho compiling\nexec sleep 60\n");
        fake.close();
        fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        EditorWindow *document = openSource(hello);

        QString message;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *stop = document->statusBar()->findChild<QPushButton *>("cmdStopCompile");
            if (!stop || !QFile::exists(bin + "/javac.pids"))
                return;
            poll.stop();
            message = document->statusBar()->currentMessage();
            ShowCompileWindow(RunApplication); // refused: a compile is in progress
            stop->click();
        });
        poll.start(50);
        const Shown shown = runCommand(RunApplication);
        QCOMPARE(message, "Compiling Hello.java...");
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        QCOMPARE(shown.compileOutput, "compiling\n" + StoppedLine() + "\n");
        QCOMPARE(document->statusBar()->currentMessage(), QString());
        QVERIFY(!document->statusBar()->findChild<QPushButton *>("cmdStopCompile"));
        QFile pids(bin + "/javac.pids");
        QVERIFY(pids.open(QIODevice::ReadOnly));
        const QList<QByteArray> started = pids.readAll().trimmed().split('\n');
        QCOMPARE(started.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(started.first().toLongLong()), 2000);
    }

    void javacFailureShowsNoRunWindow()
    {
        // A javac that is there but fails at once without a word.
        const QString bin = m_env->scratch() + "/bin";
        QDir().mkpath(bin);
        QFile fake(bin + "/javac");
        fake.open(QIODevice::WriteOnly);
        fake.write("#!/bin/sh\nexit 2\n");
        fake.close();
        fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        openSource(hello);
        const Shown shown = runCommand(RunApplication);
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        QCOMPARE(shown.compileOutput, QString());
    }
};

QTEST_MAIN(TestCompileWindow)
#include "tst_compilewindow.moc"
