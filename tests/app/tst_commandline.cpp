/*
 * Checks the command-line handling from two sides. The parse rows feed arguments and a list of
 * existing paths through CommandLine::parse, whose existence callback answers from that list, so
 * the joining of unquoted paths is tested without touching the disk. The texts test fixes the
 * version, usage and unknown-option messages word for word. The last test starts the built program
 * itself with every display variable removed and reads only the first line of each output stream,
 * to show that help, version and option errors are answered before any display or stored setting
 * is needed.
 */
#include "app/CommandLine.h"

#include <QProcess>
#include <QTest>

using CommandLine::Action;
using CommandLine::Request;

// Request is a data column of the parse rows, which needs it registered as a metatype.
Q_DECLARE_METATYPE(Request)

// The arguments a start is given, turned into what it does; files named in `existing` exist.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<Request>("expected");
        const QStringList none;
        QTest::newRow("nothing") << none << none << Request{};
        QTest::newRow("one file") << QStringList{"A.java"} << none
                                  << Request{Action::Open, {"A.java"}, {}};
        QTest::newRow("two files, in order")
            << QStringList{"/src/B.java", "A.java"} << QStringList{"/src/B.java", "A.java"}
            << Request{Action::Open, {"/src/B.java", "A.java"}, {}};
        // Two arguments are joined with a blank when the joined text names an existing file, here
        // "/home/me/My Files/A.java"; the next row gives the same arguments with nothing existing
        // and expects them kept apart.
        QTest::newRow("a path with blanks passed unquoted stays one path")
            << QStringList{"/home/me/My", "Files/A.java"} << QStringList{"/home/me/My Files/A.java"}
            << Request{Action::Open, {"/home/me/My Files/A.java"}, {}};
        QTest::newRow("joined text that names no file: several files")
            << QStringList{"/home/me/My", "Files/A.java"} << none
            << Request{Action::Open, {"/home/me/My", "Files/A.java"}, {}};
        QTest::newRow("a file that does not exist is still named")
            << QStringList{"Gone.java"} << none << Request{Action::Open, {"Gone.java"}, {}};
        QTest::newRow("--help") << QStringList{"--help"} << none << Request{Action::Help, {}, {}};
        QTest::newRow("-h") << QStringList{"-h"} << none << Request{Action::Help, {}, {}};
        QTest::newRow("--version")
            << QStringList{"--version"} << none << Request{Action::Version, {}, {}};
        QTest::newRow("-v") << QStringList{"-v"} << none << Request{Action::Version, {}, {}};
        // Help or version overrides everything else on the line, even files and an unknown option
        // met before it, and the file list then comes back empty.
        QTest::newRow("help after files and an unknown option")
            << QStringList{"A.java", "--bogus", "--help"} << none << Request{Action::Help, {}, {}};
        QTest::newRow("the first of help and version wins")
            << QStringList{"--version", "--help"} << none << Request{Action::Version, {}, {}};
        // With no help or version on the line, the first unknown option is reported and the files
        // are dropped; "-x" after it is not named.
        QTest::newRow("unknown option, the first one named")
            << QStringList{"A.java", "--bogus", "-x"} << none
            << Request{Action::UnknownOption, {}, "--bogus"};
        // "-platform" takes the next argument "xcb" as its value and "-style=fusion" carries its
        // value inline, so only "A.java" is left as a file.
        QTest::newRow("Qt's options and their values are no files")
            << QStringList{"-platform", "xcb", "-style=fusion", "--reverse", "A.java"} << none
            << Request{Action::Open, {"A.java"}, {}};
        QTest::newRow("a Qt option's name as a prefix is still unknown")
            << QStringList{"-platforms"} << none
            << Request{Action::UnknownOption, {}, "-platforms"};
        // A bare "--" ends option parsing: "--help" after it is opened as a file instead of
        // showing help.
        QTest::newRow("after -- everything is a file")
            << QStringList{"--", "--help", "-x.java"} << none
            << Request{Action::Open, {"--help", "-x.java"}, {}};
        QTest::newRow("a lone dash is a file name")
            << QStringList{"-"} << none << Request{Action::Open, {"-"}, {}};
        // An empty argument is kept as a file name rather than dropped.
        QTest::newRow("empty argument")
            << QStringList{""} << none << Request{Action::Open, {""}, {}};
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, existing);
        QFETCH(Request, expected);
        // The callback answers from the row's list, so parse never looks at the real file system
        // here.
        const Request request = CommandLine::parse(
            arguments, [&](const QString &path) { return existing.contains(path); });
        QCOMPARE(int(request.action), int(expected.action));
        QCOMPARE(request.files, expected.files);
        QCOMPARE(request.unknownOption, expected.unknownOption);
    }

    void texts()
    {
        QCOMPARE(CommandLine::versionText(), QStringLiteral("Zephlyn 2.53"));
        const QString usage = CommandLine::usage();
        QVERIFY(usage.startsWith(
            QStringLiteral("Usage: zephlyn [OPTION]... [FILE.java[:LINE[:COLUMN]]]...\n")));
        // Each name is also the failure message, so a missing part is named in the output.
        for (const char *part : {"--help", "--version", "Zephlyn.ini", "XDG_CONFIG_HOME"})
            QVERIFY2(usage.contains(QLatin1String(part)), part);
        QCOMPARE(CommandLine::unknownOptionText(QStringLiteral("--x")),
                 QStringLiteral("zephlyn: unknown option '--x'\nTry 'zephlyn --help' for more "
                                "information.\n"));
    }

    // The real program answers --help and --version with no display at all, and never reaches
    // a running instance: it has no settings store to read.
    void programAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the first line expected on stdout
        QTest::addColumn<QString>("error");  // the first line expected on stderr
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Zephlyn 2.53"
                                 << "";
        QTest::newRow("help") << QStringList{"-platform", "xcb", "A.java", "--help"} << 0
                              << "Usage: zephlyn [OPTION]... [FILE.java[:LINE[:COLUMN]]]..."
                              << "";
        // Exit status 2 for a usage error, as the man page says, display or not.
        QTest::newRow("unknown option") << QStringList{"--bogus", "A.java"} << 2 << ""
                                        << "zephlyn: unknown option '--bogus'";
        QTest::newRow("no display for a file")
            << QStringList{"A.java"} << 1 << ""
            << "zephlyn: no display found; start it on a desktop, or without one as: xvfb-run "
               "-a zephlyn [file.java]";
    }
    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess program;
        // Starts from the caller's environment and strips the three variables through which a
        // display platform could be found, so the program has to answer without one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // Points the settings folder at a path that does not exist, so the run has no stored
        // settings to read.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZEPHLYN_PROGRAM), arguments);
        // Twenty seconds at most, so a hanging program fails the row instead of blocking the
        // suite.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Only the first line of each stream is compared, so the rest of the usage text can change
        // without breaking these rows.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()).section(u'\n', 0, 0),
                 output);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()).section(u'\n', 0, 0),
                 error);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
