#include "ProcessTable.h"
#include "TestSupport.h"
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"
#include "java/MainClasses.h"
#include "jdk/JdkChoice.h"
#include "jdk/Jdks.h"
#include "tools/AppletConsole.h"
#include "tools/CompileWindow.h"
#include "tools/MessagePlaces.h"
#include "tools/OutputBox.h"
#include "tools/RunWindow.h"
#include "tools/ToolActivity.h"
#include "tools/ToolCommands.h"
#include "tools/ToolProcess.h"
#include "tools/ToolTexts.h"
#include "tools/ViewAppletWindow.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Messages::Icon)
Q_DECLARE_METATYPE(ToolAction)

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

// Prints the folder it runs in.
const QString whereAmI =
    QStringLiteral("package com.acme;\r\n"
                   "\r\n"
                   "public class Hello {\r\n"
                   "    public static void main(String[] args) {\r\n"
                   "        System.out.println(new java.io.File(\"\").getAbsolutePath());\r\n"
                   "    }\r\n"
                   "}\r\n");

// Calls `action` once the output box shows `text`.
void whenShown(RunWindow &run, const QString &text, std::function<void()> action)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(run.process(), &ToolProcess::standardOutput, &run, [&run, text, action, done] {
        if (!*done && run.outputBox()->text().contains(text)) {
            *done = true;
            QTimer::singleShot(0, &run, action);
        }
    });
}

// The output of a run without the lines that say how each run ended after how long.
QString withoutEndLines(const QString &output)
{
    static const QRegularExpression endLine(
        QStringLiteral("^Ended (with exit code|by signal) \\d+ after [0-9.]+ s\n"),
        QRegularExpression::MultilineOption);
    return QString(output).remove(endLine);
}

// Starts a run the way `start` does (a click, a key) and waits for its end.
bool runToEnd(RunWindow &run, const std::function<void()> &start)
{
    start();
    return QTest::qWaitFor([&run] { return !run.isRunning(); }, 60000);
}

// What the modal windows of one command showed, recorded by the modal handler.
struct Shown {
    QStringList windows;   // object names, in order
    QString compileOutput; // the compile window's text
    bool compileCloseFocused = false;
    QString className; // the Run Application window's class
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

    // Runs a tool command to its end, the windows it shows answered by the modal handler.
    Shown runCommand(ToolAction action, std::function<void(RunWindow &)> inRunWindow = {})
    {
        Shown shown;
        Messages::setModalHandler([&](QDialog &dialog) {
            shown.windows.append(dialog.objectName());
            if (auto *compile = qobject_cast<CompileWindow *>(&dialog)) {
                shown.compileOutput = compile->outputBox()->text();
                shown.compileCloseFocused = compile->focusWidget() == compile->closeButton();
            }
            if (auto *run = qobject_cast<RunWindow *>(&dialog)) {
                shown.className = run->classNameBox()->text();
                if (inRunWindow)
                    inRunWindow(*run);
            }
            return int(QDialog::Accepted);
        });
        startToolAction(action);
        waitForTheTools();
        Messages::setModalHandler({});
        return shown;
    }

    static void waitForTheTools()
    {
        QVERIFY(QTest::qWaitFor([] { return !ToolActivity::instance().isBusy(); }, 60000));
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
        qputenv("PATH", m_path);
        // No tool ever moves the whole program to another folder.
        QCOMPARE(QDir::currentPath(), m_startDirectory);
    }

    // F5 on a saved source compiles it in its package root and says so.
    void compilesInThePackageRoot()
    {
        EditorWindow *document = openSource(hello);
        const Shown shown = runCommand(ToolAction::Compile);
        const QString root = m_env->scratch() + "/tree/src/";
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        // The first line says which javac ran and with which class path.
        const QStringList lines = shown.compileOutput.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("javac") &&
                     lines[0].endsWith(", class path " + QDir::cleanPath(root)),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], "File [" + document->caption() + "] compiled successfully.");
        QVERIFY(shown.compileCloseFocused);
        QVERIFY(QFile::exists(root + "com/acme/Hello.class"));
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // What javac says decides what follows: errors stay in the window and nothing else
    // opens; notes and warnings of a successful compile are shown and the next window opens.
    void followUp_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<ToolAction>("action");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("inWindow"); // a text the compile window shows
        QTest::addColumn<QString>("inBox");    // a text of a message box, "" for none

        QTest::newRow("errors, compile")
            << broken << ToolAction::Compile << QStringList{"frmCompile"} << "error: ';' expected"
            << "";
        QTest::newRow("errors, run") << broken << ToolAction::RunApplication
                                     << QStringList{"frmCompile"} << "error: ';' expected"
                                     << "";
        QTest::newRow("errors, applet")
            << broken << ToolAction::ViewApplet << QStringList{"frmCompile"} << "1 error"
            << "";
        QTest::newRow("notes, compile")
            << unchecked << ToolAction::Compile << QStringList{"frmCompile"} << "Note: "
            << "";
        QTest::newRow("notes, run")
            << unchecked << ToolAction::RunApplication << QStringList{"frmRunApp"} << ""
            << "";
        QTest::newRow("warnings, compile")
            << applet << ToolAction::Compile << QStringList{"frmCompile"} << "warning: [removal]"
            << "";
        QTest::newRow("warnings, applet")
            << applet << ToolAction::ViewApplet << QStringList{"frmViewApplet"} << ""
            << "";
        QTest::newRow("silent, run")
            << hello << ToolAction::RunApplication << QStringList{"frmRunApp"} << ""
            << "";
    }
    void followUp()
    {
        QFETCH(QString, source);
        QFETCH(ToolAction, action);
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
        const Shown shown = runCommand(ToolAction::RunApplication);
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

        openSource(source);
        if (missingRoot)
            QDir(m_env->scratch() + "/tree").removeRecursively();
        if (noJavac) {
            qputenv("PATH", m_env->scratch().toUtf8());
            // The JDKs in their usual folders are found without the search path.
            if (!findJdks(JdkSearch::fromEnvironment()).isEmpty())
                QSKIP("this machine has a JDK outside the search path");
        }
        const Shown shown = runCommand(ToolAction::RunApplication);
        QCOMPARE(shown.windows, QStringList());
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text, message);
        QCOMPARE(asked.constFirst().icon, icon);
    }

    // The program runs in its package root, found with its letter case and blanks as they
    // are; Zephlyn's own folder stays where it is (checked after every case).
    void runsInThePackageRoot()
    {
        openSource(whereAmI, QStringLiteral("Mixed Case"));
        QString output;
        const Shown shown = runCommand(ToolAction::RunApplication, [&](RunWindow &run) {
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            output = withoutEndLines(run.outputBox()->text());
        });
        QCOMPARE(shown.windows, QStringList{"frmRunApp"});
        QCOMPARE(output, QDir(m_env->scratch() + "/Mixed Case/src").canonicalPath() + "\n");
    }

    // Run as often as liked: each run starts on a new line, Clear empties the box, and the
    // buttons are off while a program runs.
    void runWindow()
    {
        openSource(hello);
        QStringList outputs;
        QList<bool> buttonsDuringRun;
        runCommand(ToolAction::RunApplication, [&](RunWindow &run) {
            connect(run.process(), &ToolProcess::standardOutput, &run, [&] {
                for (QPushButton *b : {run.runButton(), run.commandWindowButton(),
                                       run.clearButton(), run.closeButton()})
                    buttonsDuringRun.append(b->isEnabled());
            });
            run.show();
            QVERIFY(run.runButton()->isDefault());
            QTest::keyClicks(run.argumentsBox(), "a b");
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            run.argumentsBox()->clear();
            // Enter runs.
            QVERIFY(runToEnd(run, [&] { QTest::keyClick(run.argumentsBox(), Qt::Key_Return); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            run.clearButton()->click();
            outputs.append(withoutEndLines(run.outputBox()->text()));
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            QVERIFY(run.runButton()->isEnabled() && run.closeButton()->isEnabled());
        });
        QCOMPARE(outputs,
                 QStringList({"Hello [a,b]\n", "Hello [a,b]\n\nHello []\n", "", "Hello []\n"}));
        QVERIFY(!buttonsDuringRun.isEmpty());
        QVERIFY(!buttonsDuringRun.contains(true));
    }

    // A source that reads standard input runs here like any other: Run stays the default
    // button.
    void runWindowLoad()
    {
        RunWindow run;
        run.load("/nowhere/com/acme/Hello.java",
                 "package com.acme;\r\n// reads System.in\r\npublic class Hello {\r\n}");
        QCOMPARE(run.classNameBox()->text(), "com.acme.Hello");
        QCOMPARE(run.classNameBox()->cursorPosition(), run.classNameBox()->text().size());
        QVERIFY(run.runButton()->isEnabled());
        QVERIFY(run.runButton()->isDefault());
        QVERIFY(!run.commandWindowButton()->isDefault());
        QVERIFY(run.commandWindowButton()->isEnabled());
        // Nothing runs yet: no Stop, no input.
        QVERIFY(!run.stopButton()->isEnabled());
        QVERIFY(!run.inputLine()->isEnabled());
        QVERIFY(!run.endInputButton()->isEnabled());
        QCOMPARE(run.windowTitle(), "Run Application");
        // Tests and accessibility find the controls by the design's names.
        QCOMPARE(run.findChild<QLineEdit *>("txtCN"), run.classNameBox());
        QCOMPARE(run.findChild<QPushButton *>("cmdStartCW"), run.commandWindowButton());

        // Every character of a Java name goes in; blanks and the like do not.
        run.classNameBox()->clear();
        QTest::keyClicks(run.classNameBox(), QStringLiteral(u"a b_c$d.\u00c9 9-@"));
        QCOMPARE(run.classNameBox()->text(), QStringLiteral(u"ab_c$d.\u00c99"));
        QTest::keyClick(run.classNameBox(), Qt::Key_Backspace);
        QCOMPARE(run.classNameBox()->text(), QStringLiteral(u"ab_c$d.\u00c9"));
        QTest::keyClicks(run.argumentsBox(), "x_$ y");
        QCOMPARE(run.argumentsBox()->text(), "x_$ y");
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
        runCommand(ToolAction::RunApplication, [&](RunWindow &run) {
            run.show();
            whenShown(run, "Name?", [&] {
                stateDuringRun = {run.runButton()->isEnabled(), run.stopButton()->isEnabled(),
                                  run.inputLine()->isEnabled(), run.closeButton()->isEnabled(),
                                  run.focusWidget() == run.inputLine()};
                QTest::keyClicks(run.inputLine(), QStringLiteral(u"Ada \u00dc"));
                QTest::keyClick(run.inputLine(), Qt::Key_Return);
            });
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            stateAfterRun = {run.runButton()->isEnabled(), run.stopButton()->isEnabled(),
                             run.inputLine()->isEnabled(), run.closeButton()->isEnabled()};

            run.clearButton()->click();
            run.argumentsBox()->setText("forever");
            whenShown(run, "looping", [&] { run.stopButton()->click(); });
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));

            run.clearButton()->click();
            whenShown(run, "looping", [&] { QTest::keyClick(&run, Qt::Key_Escape); });
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            QVERIFY(run.isVisible());

            run.clearButton()->click();
            whenShown(run, "looping", [&] { run.close(); }); // the close box
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            outputs.append(withoutEndLines(run.outputBox()->text()));
            QVERIFY(run.isVisible());
        });
        QCOMPARE(outputs, QStringList({QStringLiteral(u"Name?\nAda \u00dc\nHello Ada \u00dc\n"),
                                       "looping\n" + stoppedLine() + "\n",
                                       "looping\n" + stoppedLine() + "\n",
                                       "looping\n" + stoppedLine() + "\n"}));
        QCOMPARE(stateDuringRun, QList<bool>({false, true, true, false, true}));
        QCOMPARE(stateAfterRun, QList<bool>({true, false, false, true}));

        QString arguments;
        runCommand(ToolAction::RunApplication,
                   [&](RunWindow &run) { arguments = run.argumentsBox()->text(); });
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
        runCommand(ToolAction::RunApplication, [&](RunWindow &run) {
            run.show();
            run.argumentsBox()->clear(); // an earlier test ran this file with arguments
            whenShown(run, "Name?",
                      [&] { QTest::keyClick(run.inputLine(), Qt::Key_D, Qt::ControlModifier); });
            QVERIFY(runToEnd(run, [&] { run.runButton()->click(); }));
            output = withoutEndLines(run.outputBox()->text());
            const QStringList lines = output.split(u'\n');
            const qsizetype frame = lines.indexOf("\tat com.acme.Hello.main(Hello.java:11)");
            QVERIFY2(frame > 0, qPrintable(output));
            run.outputBox()->moveCaret(run.outputBox()->store().lineStart(int(frame)));
            QTest::keyClick(run.outputBox(), Qt::Key_Return);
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
            auto *compile = qobject_cast<CompileWindow *>(&dialog);
            if (!compile)
                return int(QDialog::Rejected);
            OutputBox *box = compile->outputBox();
            // Line 0 says which javac ran; javac's first message follows.
            box->moveCaret(box->store().lineStart(1));
            QTest::keyClick(box, Qt::Key_Return);
            closedForIt = compile->jumpTarget().has_value();
            return int(QDialog::Accepted);
        });
        startToolAction(ToolAction::Compile);
        waitForTheTools();
        Messages::setModalHandler({});
        QVERIFY(closedForIt);
        QCOMPARE(document->textBox()->caretLine(), 3);
        // javac's caret stands just after "int x = 1".
        const TextBox *text = document->textBox();
        QCOMPARE(text->selStart() - text->lineStartOffset(3),
                 int(QStringLiteral("    int x = 1").size()));
    }

    // While javac runs, the editor stays free and the document's status bar says what goes
    // on and offers Stop; the tool commands do nothing meanwhile, and the tools' state says
    // so from the command to the end. A stopped compile shows what javac printed and says
    // it was stopped; nothing follows it.
    void compileInProgress()
    {
        const QString bin = m_env->scratch() + "/bin";
        writeFile(bin + "/javac",
                  "#!/bin/sh\necho $$ >> \"$0.pids\"\necho compiling\nexec sleep 60\n", true);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        EditorWindow *document = openSource(hello);

        QList<bool> busy;
        const QMetaObject::Connection following =
            connect(&ToolActivity::instance(), &ToolActivity::busyChanged, this,
                    [&](bool now) { busy.append(now); });
        QString message;
        QString typed;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *stop = document->statusBar()->findChild<QPushButton *>("cmdStopCompile");
            if (!stop || !QFile::exists(bin + "/javac.pids"))
                return;
            poll.stop();
            message = document->statusBar()->currentMessage();
            QTest::keyClicks(document->textBox(), "// ");
            typed = document->textBox()->text().left(3);
            startToolAction(ToolAction::RunApplication); // refused: a compile is in progress
            stop->click();
        });
        poll.start(50);
        const Shown shown = runCommand(ToolAction::RunApplication);
        disconnect(following);
        QCOMPARE(message, "Compiling Hello.java...");
        QCOMPARE(typed, "// ");
        QCOMPARE(busy, QList<bool>({true, false}));
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        QCOMPARE(shown.compileOutput.section('\n', 1), "compiling\n" + stoppedLine() + "\n");
        QCOMPARE(document->statusBar()->currentMessage(), QString());
        QVERIFY(!document->statusBar()->findChild<QPushButton *>("cmdStopCompile"));
        const QList<QByteArray> started = readFile(bin + "/javac.pids").trimmed().split('\n');
        QCOMPARE(started.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(started.first().toLongLong()), 2000);
    }

    // The document closed while javac runs: the compile still ends as it should, and no
    // window that needs the document follows.
    void documentClosedDuringCompile()
    {
        const QString bin = m_env->scratch() + "/bin";
        writeFile(bin + "/javac", "#!/bin/sh\nsleep 1\n", true);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        EditorWindow *document = openSource(hello);
        QTimer::singleShot(200, document, [document] { document->closeAgreed(); });
        const Shown shown = runCommand(ToolAction::RunApplication);
        QCOMPARE(shown.windows, QStringList());
    }

    void javacFailureShowsNoRunWindow()
    {
        // A javac that is there but fails at once without a word.
        const QString bin = m_env->scratch() + "/bin";
        writeFile(bin + "/javac", "#!/bin/sh\nexit 2\n", true);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        openSource(hello);
        const Shown shown = runCommand(ToolAction::RunApplication);
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        // Only the line that says which javac ran, the one the search path found.
        QCOMPARE(shown.compileOutput.count('\n'), 1);
        QVERIFY2(shown.compileOutput.startsWith("javac, class path "),
                 qPrintable(shown.compileOutput));
    }

    // A compact source file on a JDK older than 25: javac's errors, then the line that says
    // why, and no Run Application window.
    void compactSourceOnAnOlderJdk()
    {
        if (currentToolJdk().feature() >= InstanceMainFeature)
            QSKIP("the JDK of the search path compiles compact source files");
        openSource("void main() {\r\n    IO.println(\"Hi\");\r\n}\r\n");
        const Shown shown = runCommand(ToolAction::RunApplication);
        QCOMPARE(shown.windows, QStringList{"frmCompile"});
        QVERIFY2(shown.compileOutput.contains("error:"), qPrintable(shown.compileOutput));
        QVERIFY2(shown.compileOutput.endsWith("Hello.java is a compact source file (methods "
                                              "outside any class), which needs JDK 25 or later, "
                                              "and the chosen JDK is " +
                                              QString::number(currentToolJdk().feature()) + ".\n"),
                 qPrintable(shown.compileOutput));
    }

    // F7 with the appletviewer chosen: once View Applet has closed, the viewer runs in the
    // page's folder with its console, and the tools are free again when the console closes.
    void appletViewerAfterCompile()
    {
        // Only the viewer is a stand-in here, javac is the JDK's.
        const QString bin = m_env->scratch() + "/viewer";
        writeFile(bin + "/appletviewer", "#!/bin/sh\necho viewer \"$@\"\npwd\n", true);
        qputenv("PATH", bin.toUtf8() + ":" + m_path);
        openSource(applet);
        Messages::setModalHandler([](QDialog &dialog) {
            auto *view = qobject_cast<ViewAppletWindow *>(&dialog);
            if (!view)
                return int(QDialog::Rejected);
            view->appletViewerOption()->setChecked(true);
            view->okButton()->click();
            return view->result();
        });
        startToolAction(ToolAction::ViewApplet);
        AppletConsole *console = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *shown = qobject_cast<AppletConsole *>(top);
                        shown && shown->isVisible())
                        console = shown;
                }
                return console && !console->isRunning() && console->closeButton()->isEnabled();
            },
            60000));
        Messages::setModalHandler({});
        QVERIFY(console->isModal());
        QVERIFY(console->outputBox()->text().endsWith(
            "Hello.html\n" + QDir(m_env->scratch() + "/tree/src").canonicalPath() + "\n"));
        // javac's warning about the applet API comes before the viewer's output, in no box.
        QVERIFY2(console->outputBox()->text().contains("warning: [removal]"),
                 qPrintable(console->outputBox()->text()));
        QCOMPARE(Messages::takeAsked().size(), 0);
        QVERIFY(ToolActivity::instance().isBusy());
        console->closeButton()->click();
        waitForTheTools();
    }
};

QTEST_MAIN(TestCompileWindow)
#include "tst_compilewindow.moc"
