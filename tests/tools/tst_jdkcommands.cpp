/*
 * Tests the builders that turn a user's option text, class path, source path and program arguments
 * into program-and-argument lists for javac, java and an applet viewer, and checks by launching
 * real JDKs that those lists compile and run sources. runIn starts a ToolCommand in a folder and
 * collects its merged output, and findJdk picks a JDK from the environment's search. compileAndRun
 * writes a source, asks for the proposed main class, derives its package root and class path, then
 * compiles and runs it through the same builders. For a source in a package, buildJar first
 * supplies library jars whose names look like options. Each data-driven slot reads the rows of its
 * _data slot through QFETCH.
 */
#include "TestSupport.h"
#include "java/MainClasses.h"
#include "java/SourceIntrospection.h"
#include "jdk/ClassPath.h"
#include "jdk/Jdks.h"
#include "tools/JdkCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The launcher properties the run command must start with; the compile command carries the same
// three prefixed with -J so that javac's own JVM gets them.
const QStringList utf8Launcher{"-Dfile.encoding=UTF-8", "-Dstdout.encoding=UTF-8",
                               "-Dstderr.encoding=UTF-8"};

// A default-constructed Finished (exit -1, empty output) is what a timed-out run returns, so the
// caller's exit-code check fails.
struct Finished {
    int exitCode = -1;
    QString output;
};

// Standard input comes from the null device so a program that reads input sees end of file instead
// of blocking the test; merged channels put compiler errors and program output in the one text
// that failures print.
Finished runIn(const QString &folder, const ToolCommand &command)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(command.program, command.arguments);
    // 180000 ms is three minutes for a compile, jar or run.
    if (!process.waitForFinished(180000))
        return {};
    // A crashed process reports -1 rather than an exit code that would mean nothing.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Returns the first JDK, in findJdks's order, for which wanted is true; the slots pass captureless
// lambdas, which convert to this function pointer.
std::optional<Jdk> findJdk(bool (*wanted)(const Jdk &))
{
    const QList<Jdk> jdks = findJdks(JdkSearch::fromEnvironment());
    const auto found = std::find_if(jdks.begin(), jdks.end(), wanted);
    return found == jdks.end() ? std::nullopt : std::optional<Jdk>(*found);
}

} // namespace

class TestJdkCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The user's option texts become arguments by the run arguments' rules: nothing in them
    // reaches a shell, an "@file" stays the user's, and the class path is one argument.
    void commands_data()
    {
        // options is the raw text a user types, split the arguments it must become, in order.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("split");
        QTest::newRow("none") << "" << QStringList{};
        QTest::newRow("lint and release") << "-Xlint:unchecked  --release 17"
                                          << QStringList{"-Xlint:unchecked", "--release", "17"};
        // Shell characters stay literal: the text is split only at blanks, so "-g;" and "~" arrive
        // as they are.
        QTest::newRow("semicolon") << "-g; rm -rf ~" << QStringList{"-g;", "rm", "-rf", "~"};
        QTest::newRow("command substitution")
            << "-Dx=$(touch /tmp/owned) `id`" << QStringList{"-Dx=$(touch", "/tmp/owned)", "`id`"};
        QTest::newRow("argument file")
            << "@build options.txt" << QStringList{"@build", "options.txt"};
        // Double quotes group blanks into one argument and are themselves removed.
        QTest::newRow("quoted blanks")
            << "\"-Dgreeting=two words\" -ea" << QStringList{"-Dgreeting=two words", "-ea"};
    }
    void commands()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, split);
        // Entries named "-x.jar" and "@opts.jar" must stay inside the single argument after
        // --class-path, where neither can be read as an option or an argument file.
        const QString classPath = "/w/src:/w/src/lib/-x.jar:/w/lib/@opts.jar";
        // Expected order: encoding, JVM properties, class path, user options, then the source,
        // which gets a "./" prefix so that its leading dash is not taken as an option.
        QCOMPARE(jdkCompileCommand("/jvm/25/bin/javac", options, classPath, "-odd/Hello.java"),
                 (ToolCommand{"/jvm/25/bin/javac",
                              QStringList{"-encoding", "UTF-8", "-J-Dfile.encoding=UTF-8",
                                          "-J-Dstdout.encoding=UTF-8", "-J-Dstderr.encoding=UTF-8",
                                          "--class-path", classPath} +
                                  split + QStringList{"./-odd/Hello.java"}}));
        // The program arguments follow the class name with quotes honoured: "a \"b c\" -ea" gives
        // a, b c and -ea, the last being the program's argument rather than java's.
        QCOMPARE(jdkRunCommand("/jvm/25/bin/java", options, classPath, "com.acme.Hello",
                               "a \"b c\" -ea"),
                 (ToolCommand{"/jvm/25/bin/java",
                              utf8Launcher + QStringList{"--class-path", classPath} + split +
                                  QStringList{"com.acme.Hello", "a", "b c", "-ea"}}));
    }

    void noClassPath()
    {
        // An empty class path leaves out the --class-path pair altogether, and empty options add
        // nothing.
        QCOMPARE(jdkRunCommand("/jvm/java", "", "", "Hello", "").arguments,
                 utf8Launcher + QStringList{"Hello"});
    }

    // Each source compiles and starts under the JDK of the search path with the class
    // proposed for it, its libraries found in lib/.
    void launches_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("output");
        QTest::newRow("record") << "Point.java"
                                << "public record Point(int x, int y) {\n"
                                   "    public static void main(String[] args) {\n"
                                   "        System.out.println(new Point(1, 2));\n    }\n}\n"
                                << ""
                                << "Point[x=1, y=2]\n";
        QTest::newRow("enum") << "Color.java"
                              << "enum Color {\n    RED, GREEN;\n"
                                 "    public static void main(String... args) {\n"
                                 "        System.out.println(GREEN);\n    }\n}\n"
                              << ""
                              << "GREEN\n";
        QTest::newRow("helper class first")
            << "Shapes.java"
            << "class Square {\n    static int area(int side) { return side * side; }\n}\n"
               "public class Shapes {\n    public static void main(String[] args) {\n"
               "        System.out.println(Square.area(3));\n    }\n}\n"
            << ""
            << "9\n";
        QTest::newRow("main in a class after the public one")
            << "SplayTree.java"
            << "public class SplayTree<T extends Comparable<T>> {\n    T root;\n}\n"
               "class SplayTreeRun {\n    public static void main(String[] args) {\n"
               "        System.out.println(\"run\");\n    }\n}\n"
            << ""
            << "run\n";
        QTest::newRow("main only in a nested class")
            << "Outer.java"
            << "public class Outer {\n    static class Inner {\n"
               "        public static void main(String[] args) {\n"
               "            System.out.println(\"inner\");\n        }\n    }\n}\n"
            << ""
            << "inner\n";
        // Only this row's file has a '/', which makes launches build the two jars; its arguments
        // $(id) and ;x must reach the program verbatim, as the "|"-joined output shows.
        QTest::newRow("package, jars named like options in lib/")
            << "com/acme/Hello.java"
            << "package com.acme;\n\nimport lib.Farewell;\nimport lib.Greeter;\n\n"
               "public class Hello {\n    public static void main(String[] args) {\n"
               "        System.out.println(Greeter.greet() + \" \" + String.join(\"|\", args) + "
               "\" \" + Farewell.bye());\n    }\n}\n"
            << "\"two words\" $(id) ;x"
            << "Hello two words|$(id)|;x Bye\n";
    }
    void launches()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, arguments);
        QFETCH(QString, output);
        // These rows need a javac on the search path; without one the row is skipped rather than
        // failed.
        const std::optional<Jdk> jdk = findJdk([](const Jdk &jdk) { return jdk.onSearchPath; });
        if (!jdk)
            QSKIP("no javac on the search path");
        QTemporaryDir dir;
        // The canonical path has no symbolic links, so the package root derived later matches the
        // folders the files are written to.
        const QString root = QFileInfo(dir.path()).canonicalFilePath() + "/course/src";
        if (file.contains('/')) {
            // Greeter returns "Hello" from src/lib/-x.jar; Farewell returns "Bye" from
            // course/lib/@opts.jar, outside src.
            buildJar(*jdk, dir.path(), "Greeter", "Hello", root + "/lib/-x.jar");
            buildJar(*jdk, dir.path(), "Farewell", "Bye", root + "/../lib/@opts.jar");
            // A failed QVERIFY in buildJar returns only from buildJar, so the failure is checked
            // here before compiling against missing jars.
            if (QTest::currentTestFailed())
                return;
        }
        compileAndRun(*jdk, root, file, source, arguments, output);
    }

    // Today's Java on the newest JDK of the machine: a compact source file and an instance
    // main, which JDK 17 cannot launch.
    void launchesOnJdk25_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::newRow("compact source file")
            << "Hello.java"
            << "void main() {\n    IO.println(\"Hi \" + Runtime.version().feature());\n}\n";
        QTest::newRow("instance main") << "Hi.java"
                                       << "class Hi {\n    void main() {\n"
                                          "        IO.println(\"Hi \" + "
                                          "Runtime.version().feature());\n    }\n}\n";
    }
    void launchesOnJdk25()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        // Needs a JDK of feature 25 or above; the search-path flag plays no part here.
        const std::optional<Jdk> jdk = findJdk([](const Jdk &jdk) { return jdk.feature() >= 25; });
        if (!jdk)
            QSKIP("no JDK 25 or later on this machine");
        QTemporaryDir dir;
        // The expected line carries the JDK's own feature number, e.g. "Hi 25\n" on JDK 25.
        compileAndRun(*jdk, QFileInfo(dir.path()).canonicalFilePath(), file, source, "",
                      QString("Hi %1\n").arg(jdk->feature()));
    }

private:
    // A jar at `jarPath` holding the class lib.`name` whose greet() or bye() returns `text`.
    void buildJar(const Jdk &jdk, const QString &scratch, const QString &name, const QString &text,
                  const QString &jarPath)
    {
        // The jar's sources are compiled under scratch/jar-<name>, apart from the course tree
        // under test.
        const QString sources = scratch + "/jar-" + name;
        // Any name other than "Greeter" gets the method bye.
        const QString method = name == "Greeter" ? "greet" : "bye";
        writeFile(sources + "/lib/" + name + ".java",
                  QString("package lib;\npublic class %1 {\n    public static String %2() { "
                          "return \"%3\"; }\n}\n")
                      .arg(name, method, text)
                      .toUtf8());
        const Finished compiled =
            runIn(sources, {jdk.javac(), {"-d", "classes", "lib/" + name + ".java"}});
        QVERIFY2(compiled.exitCode == 0, qPrintable(compiled.output));
        const Finished packed =
            runIn(sources, {jdk.home + "/bin/jar", {"cf", "plain.jar", "-C", "classes", "."}});
        QVERIFY2(packed.exitCode == 0, qPrintable(packed.output));
        // The target folder may not exist yet (course/lib for the second jar), so it is created
        // before the rename.
        QDir().mkpath(QFileInfo(jarPath).path());
        QVERIFY(QFile::rename(sources + "/plain.jar", jarPath));
    }

    void compileAndRun(const Jdk &jdk, const QString &root, const QString &file,
                       const QString &source, const QString &arguments, const QString &output)
    {
        const QString path = root + '/' + file;
        writeFile(path, source.toUtf8());
        // An empty proposal fails the test with the proposal's message, which says why no class
        // can be launched.
        const MainClassProposal proposal = proposeMainClasses(source, path, jdk.feature());
        QVERIFY2(!proposal.classes.isEmpty(), qPrintable(proposal.message));
        // The name java is given, package included, built from the source's package and the first
        // proposed class.
        const QString className = *packageFromSource(source, true) + proposal.classes.first();
        const QString packageRoot = classRootDirectory(className, path);
        // The class path is assembled the same way as a real run's: package root, its library
        // jars, two empty entries and the home folder.
        const QString classPath = classPathText(
            classPathEntries({packageRoot, libraryJars(packageRoot), "", "", QDir::homePath()}));

        // The compile runs in the package root with the source given by its path after that root;
        // -Xlint:all warnings only reach the output, as only the exit code is checked.
        const Finished compiled =
            runIn(packageRoot, jdkCompileCommand(jdk.javac(), "-Xlint:all", classPath,
                                                 path.mid(packageRoot.size())));
        QVERIFY2(compiled.exitCode == 0, qPrintable(compiled.output));
        const Finished ran =
            runIn(packageRoot, jdkRunCommand(jdk.java(), "-ea", classPath, className, arguments));
        // Output is compared before the exit code, so a failing run shows what it printed.
        QCOMPARE(ran.output, output);
        QCOMPARE(ran.exitCode, 0);
    }

    // Which applet viewer a JDK shows an applet with.
    void appletViewer_data()
    {
        // jdk chooses the kind of fake JDK, viewerOnPath whether a viewer path is passed, jar
        // whether the own viewer jar is passed.
        QTest::addColumn<QString>("jdk"); // "", "own viewer", "search path", "chosen"
        QTest::addColumn<bool>("viewerOnPath");
        QTest::addColumn<bool>("jar");
        QTest::addColumn<QString>("program"); // "{home}" stands for the JDK's folder
        QTest::newRow("no JDK") << "" << false << true << "appletviewer";
        QTest::newRow("the JDK's own") << "own viewer" << true << true << "{home}/bin/appletviewer";
        QTest::newRow("search path JDK, viewer on the path")
            << "search path" << true << true << "appletviewer";
        QTest::newRow("search path JDK, our viewer")
            << "search path" << false << true << "{home}/bin/java";
        QTest::newRow("chosen JDK, another's viewer on the path")
            << "chosen" << true << true << "{home}/bin/java";
        // Without the viewer jar the JDK's java is not used, and the plain appletviewer name is
        // expected even with no viewer on the path.
        QTest::newRow("chosen JDK, no jar") << "chosen" << false << false << "appletviewer";
    }
    void appletViewer()
    {
        QFETCH(QString, jdk);
        QFETCH(bool, viewerOnPath);
        QFETCH(bool, jar);
        QFETCH(QString, program);

        QTemporaryDir home;
        ToolJdk tools;
        // An empty jdk leaves tools without a JDK.
        if (!jdk.isEmpty()) {
            Jdk found;
            found.home = home.path();
            found.onSearchPath = jdk == "search path";
            tools.jdk = found;
            // An empty executable file at bin/appletviewer is enough for the JDK to count as
            // having its own viewer.
            if (jdk == "own viewer") {
                QDir().mkpath(home.path() + "/bin");
                QFile viewer(home.path() + "/bin/appletviewer");
                QVERIFY(viewer.open(QIODevice::WriteOnly));
                viewer.setPermissions(viewer.permissions() | QFile::ExeOwner);
            }
        }
        // The jar path is only passed as text; no file is created for it.
        const QString ownJar = jar ? QStringLiteral("/usr/share/zephlyn/viewer.jar") : QString();
        const ToolCommand command = jdkAppletViewerCommand(
            tools, "Clock.html", ownJar,
            viewerOnPath ? QStringLiteral("/usr/bin/appletviewer") : QString());
        QCOMPARE(command.program, QString(program).replace("{home}", home.path()));
        QCOMPARE(command.arguments.constLast(), "Clock.html");
        // The jar appears among the arguments exactly when the program is the JDK's java: "search
        // path JDK, our viewer" expects both, "no JDK" neither.
        QCOMPARE(command.arguments.contains(ownJar) && jar, command.program.endsWith("/bin/java"));
    }
};

// The tests run under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestJdkCommands)
#include "tst_jdkcommands.moc"
