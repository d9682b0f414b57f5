#include "TestSupport.h"
#include "jdk/JdkSettings.h"
#include "settings/Settings.h"
#include "tools/OutputBox.h"
#include "tools/RunMemory.h"
#include "tools/RunWindow.h"
#include "tools/ToolProcess.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

// The Run Application window with the chosen JDK: the classes it proposes for what that JDK
// can launch, and the command line it hands to that JDK's java. The "java" here is a script
// of the test's own, so that what reaches it can be read back.

namespace {

ToolJdk jdkOf(const QString &home, const QString &version)
{
    Jdk jdk;
    jdk.home = home;
    jdk.version = version;
    return {jdk};
}

bool runToEnd(RunWindow &run)
{
    run.runButton()->click();
    return QTest::qWaitFor([&run] { return !run.isRunning(); }, 30000);
}

} // namespace

class TestRunWindowJdk : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    int m_file = 0;

    // A fresh source path, so that no earlier run is remembered for it.
    QString sourcePath(const QString &name)
    {
        const QString path = m_env->scratch() + QStringLiteral("/case%1/").arg(++m_file) + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    // A JDK whose java is `script`.
    ToolJdk fakeJdk(const QByteArray &script)
    {
        const QString home = m_env->scratch() + QStringLiteral("/jdk%1").arg(++m_file);
        writeFile(home + "/bin/java", "#!/bin/sh\n" + script, true);
        return jdkOf(home, "21.0.2");
    }

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    void proposedClasses_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("feature");
        QTest::addColumn<QStringList>("offered"); // the list, the first one in the box
        QTest::addColumn<QString>("said");        // a text of the output, "" for none

        QTest::newRow("record") << "geo/Point.java"
                                << "package geo;\nrecord Point(int x) {\n"
                                   "  public static void main(String[] a) {} }"
                                << 17 << QStringList{"geo.Point"} << "";
        QTest::newRow("enum") << "Day.java"
                              << "enum Day { MON;\n  public static void main(String[] a) {} }" << 17
                              << QStringList{"Day"} << "";
        QTest::newRow("helper class first") << "Square.java"
                                            << "class Helper {}\npublic class Square {\n"
                                               "  public static void main(String[] a) {} }"
                                            << 17 << QStringList{"Square"} << "";
        QTest::newRow("main in a class that is not public")
            << "SplayTree.java"
            << "public class SplayTree {}\nclass SplayTreeRun {\n"
               "  public static void main(String[] a) {} }"
            << 17 << QStringList{"SplayTreeRun"} << "";
        QTest::newRow("several, the public first")
            << "Two.java"
            << "class A { public static void main(String[] a) {} }\n"
               "public class Two { public static void main(String[] a) {} }"
            << 17 << QStringList{"Two", "A"} << "";
        QTest::newRow("compact file, JDK 25") << "Hi.java"
                                              << "void main() {\n    IO.println(\"Hi\");\n}\n"
                                              << 25 << QStringList{"Hi"} << "";
        QTest::newRow("compact file, JDK 17")
            << "Hi.java"
            << "void main() {\n    IO.println(\"Hi\");\n}\n"
            << 17 << QStringList{} << "Hi.java is a compact source file";
        QTest::newRow("instance main, JDK 17")
            << "Inst.java"
            << "class Inst { void main() {} }" << 17 << QStringList{} << "needs JDK 25 or later";
        QTest::newRow("main only in a nested class")
            << "Outer.java"
            << "class Outer { static class In { public static void main(String[] a) {} } }" << 17
            << QStringList{"Outer$In"} << "the nested Outer.In does";
    }
    void proposedClasses()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, source);
        QFETCH(int, feature);
        QFETCH(QStringList, offered);
        QFETCH(QString, said);

        RunWindow run;
        run.load(sourcePath(fileName), source,
                 jdkOf("/nowhere/jdk", QString::number(feature) + ".0.1"));
        QStringList listed;
        for (int i = 0; i < run.classNameList()->count(); ++i)
            listed.append(run.classNameList()->itemText(i));
        QCOMPARE(listed, offered);
        // With none to offer, the class the source declares, and a word why.
        if (!offered.isEmpty())
            QCOMPARE(run.classNameBox()->text(), offered.constFirst());
        const QString output = run.outputBox()->text();
        if (said.isEmpty())
            QVERIFY2(output.isEmpty(), qPrintable(output));
        else
            QVERIFY2(output.contains(said), qPrintable(output));
        QCOMPARE(run.jdkLabel()->text(), "java " + QString::number(feature) + ".0.1");
    }

    // The class typed last for the file is offered again, even one the source does not
    // propose; the proposals stay in the list.
    void rememberedClassComesFirst()
    {
        const QString path = sourcePath("Lab_1.java");
        rememberRun(path, {"Lab_1", "x", {}});
        RunWindow run;
        run.load(path,
                 "public class Lab_1 { public static void main(String[] a) {} }\n"
                 "class Other { public static void main(String[] a) {} }",
                 jdkOf("/nowhere/jdk", "17.0.9"));
        QCOMPARE(run.classNameBox()->text(), "Lab_1");
        QCOMPARE(run.argumentsBox()->text(), "x");
        QCOMPARE(run.classNameList()->count(), 2);
    }

    // The chosen JDK's java gets the class path (package root, lib/ jars, the setting) and
    // the "java options", each an argument of its own however it looks; no shell sees them.
    void commandLine_data()
    {
        QTest::addColumn<QString>("javaOptions");
        QTest::addColumn<QStringList>("optionArguments");
        QTest::newRow("none") << "" << QStringList{};
        QTest::newRow("shell text")
            << "-ea ;rm$(echo x) `id` \"a b\" @opts.txt"
            << QStringList{"-ea", ";rm$(echo", "x)", "`id`", "a b", "@opts.txt"};
    }
    void commandLine()
    {
        QFETCH(QString, javaOptions);
        QFETCH(QStringList, optionArguments);

        const QString root = m_env->scratch() + QStringLiteral("/root%1").arg(++m_file);
        writeFile(root + "/lib/-x.jar", "");
        writeFile(root + "/lib/@opts.jar", "");
        const QString settingFolder = m_env->scratch() + QStringLiteral(u"/Bibliothèk mit Blanks");
        QDir().mkpath(settingFolder);
        Settings::ClassPath.store(" " + settingFolder + " : ");
        Settings::JavaOptions.store(javaOptions);
        const ToolJdk jdk = fakeJdk("printf '[%s]\\n' \"$@\"\n");

        RunWindow run;
        run.load(root + "/Hello.java",
                 "public class Hello { public static void main(String[] a) {} }", jdk);
        run.argumentsBox()->setText("1 \"2 3\"");
        QVERIFY(runToEnd(run));
        Settings::ClassPath.store(QString());
        Settings::JavaOptions.store(QString());

        QStringList arguments = run.outputBox()->text().split('\n', Qt::SkipEmptyParts);
        arguments.removeLast(); // how the run ended
        for (QString &argument : arguments)
            argument = argument.mid(1, argument.size() - 2);
        const QString rootFolder = QDir(root).absolutePath();
        const QString classPath = rootFolder + ":" + rootFolder + "/lib/-x.jar:" + rootFolder +
                                  "/lib/@opts.jar:" + settingFolder;
        const qsizetype at = arguments.indexOf("--class-path");
        QVERIFY2(at >= 0, qPrintable(arguments.join('|')));
        QCOMPARE(arguments.mid(at, 2), QStringList({"--class-path", classPath}));
        QCOMPARE(arguments.mid(at + 2), optionArguments + QStringList({"Hello", "1", "2 3"}));
    }

    // Ctrl+D first sends what was typed without Enter, as a terminal does; the program ends
    // and the keyboard stays in the output, where Enter starts nothing.
    void endOfInputSendsThePendingLine()
    {
        const ToolJdk jdk = fakeJdk("exec cat\n");
        RunWindow run;
        run.load(sourcePath("Average.java"),
                 "public class Average { public static void main(String[] a) {} }", jdk);
        run.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run));
        QSignalSpy started(run.process(), &ToolProcess::started);
        run.runButton()->click();
        QVERIFY(started.wait(10000));
        QTest::keyClicks(run.inputLine(), "10 20");
        QTest::keyClick(run.inputLine(), Qt::Key_Return);
        QTest::keyClicks(run.inputLine(), "30");
        QTest::keyClick(run.inputLine(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&run] { return !run.isRunning(); }, 10000));
        // What was typed is shown once, and cat gives back all of it: "30" arrived. The two
        // may come in either order.
        QStringList lines = run.outputBox()->text().split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.takeLast().startsWith("Ended with exit code 0"));
        lines.sort();
        QCOMPARE(lines, QStringList({"10 20", "10 20", "30", "30"}));
        QVERIFY(run.inputLine()->text().isEmpty());
        QCOMPARE(run.focusWidget(), run.outputBox());

        QSignalSpy again(run.process(), &ToolProcess::started);
        QTest::keyClick(run.outputBox(), Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(again.size(), 0);
        QVERIFY(run.isVisible());
    }

    // A file chosen with Input from File is the program's standard input, remembered for the
    // source; one that cannot be read says why and starts nothing, and a fifo nobody writes
    // to is an empty input rather than a wait.
    void inputFromFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("output"); // what wc -c counts, or "" when nothing ran
        QTest::addColumn<QString>("message");
        QTest::newRow("data file") << "file"
                                   << "8"
                                   << "";
        QTest::newRow("1 GB") << "large"
                              << "1073741824"
                              << "";
        QTest::newRow("fifo") << "fifo"
                              << "0"
                              << "";
        QTest::newRow("missing") << "missing"
                                 << ""
                                 << "No such file or directory";
        QTest::newRow("folder") << "folder"
                                << ""
                                << "Is a directory";
    }
    void inputFromFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, output);
        QFETCH(QString, message);

        const QString input = m_env->scratch() + QStringLiteral("/input%1").arg(++m_file);
        if (kind == "file")
            writeFile(input, "1 2\n3 4\n");
        if (kind == "large") {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
        }
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
        if (kind == "folder")
            QDir().mkpath(input);

        const ToolJdk jdk = fakeJdk("exec wc -c\n");
        const QString source = sourcePath("Average.java");
        const QString text = "public class Average { public static void main(String[] a) {} }";
        FileDialog::setTestHandler(
            [&](const FileDialog &, FileDialog::Mode) { return std::optional<QString>(input); });
        {
            RunWindow run;
            run.load(source, text, jdk);
            run.inputFileButton()->click();
            QCOMPARE(run.inputFile(), input);
            Messages::takeAsked();
            QVERIFY(runToEnd(run));
            const QList<Messages::Asked> asked = Messages::takeAsked();
            if (output.isEmpty()) {
                QCOMPARE(asked.size(), 1);
                QVERIFY2(asked.constFirst().text.contains(message),
                         qPrintable(asked.constFirst().text));
            } else {
                QCOMPARE(asked.size(), 0);
                QCOMPARE(run.outputBox()->text().section('\n', 0, 0).trimmed(), output);
            }
        }
        RunWindow again;
        again.load(source, text, jdk);
        QCOMPARE(again.inputFile(), input);
        // Cancelling the choice goes back to typed input.
        FileDialog::setTestHandler(
            [](const FileDialog &, FileDialog::Mode) { return std::optional<QString>(); });
        again.inputFileButton()->click();
        QCOMPARE(again.inputFile(), QString());
        FileDialog::setTestHandler({});
    }

    // A source whose package does not match its folders runs into "Could not find or load
    // main class": the window says why before the run.
    void packageFolderMismatchIsSaid()
    {
        const QString folder = m_env->scratch() + "/work/mine2";
        QDir().mkpath(folder);
        RunWindow run;
        run.load(folder + "/Wrong.java",
                 "package com.example;\npublic class Wrong {\n"
                 "  public static void main(String[] a) {} }",
                 jdkOf("/nowhere/jdk", "17.0.9"));
        QCOMPARE(run.classNameBox()->text(), "com.example.Wrong");
        QCOMPARE(run.outputBox()->text(), "Wrong.java declares package com.example, but its "
                                          "folder .../work/mine2 does not end in com/example\n");
    }
};

QTEST_MAIN(TestRunWindowJdk)
#include "tst_runwindowjdk.moc"
