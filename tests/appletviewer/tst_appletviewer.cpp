/*
 * Tests how View Applet builds its viewer command, where the viewer's jar is looked for, and what
 * the viewer jar prints for pages it cannot show. command() checks the program, the arguments that
 * must end the argument list, and that every option before them asks for UTF-8. viewerJar() lays
 * files under a temporary prefix and compares OwnAppletViewer::viewerJar's pick with the expected
 * relative path. The last case runs the real jar from VIEWER_JAR with DISPLAY removed and checks
 * the start of its merged output and its exit status.
 */
#include "appletviewer/AppletViewerCommand.h"
#include "tools/ToolProcess.h"
#include "tools/ToolTexts.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// How View Applet starts a viewer, and our viewer's answers to pages it cannot show (the
// applet on screen is the end-to-end test's).

class TestAppletViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program and, after its JVM options, the arguments that show the page.
    void command_data()
    {
        // onPath says whether an appletviewer program counts as found; jar is the viewer jar as
        // found, empty for none; command is the program followed by the arguments that must end
        // the argument list.
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<QString>("jar");
        QTest::addColumn<QStringList>("command");
        // The jar is given here too, yet the expected program is appletviewer, so onPath outranks
        // an existing jar.
        QTest::newRow("the JDK's appletviewer comes first")
            << true << "/usr/share/zephlyn/zephlyn-appletviewer.jar"
            << QStringList{"appletviewer", "Greeter.html"};
        QTest::newRow("no appletviewer: our viewer")
            << false << "/usr/share/zephlyn/zephlyn-appletviewer.jar"
            << QStringList{"java", "-cp", "/usr/share/zephlyn/zephlyn-appletviewer.jar",
                           "ZephlynAppletViewer", "Greeter.html"};
        // The path travels as one list element, so it must come through unchanged, with no quoting
        // added and no splitting at the blanks.
        QTest::newRow("a jar path with blanks and quotes stays one argument")
            << false << "/home/me/my \"best\" apps/zephlyn-appletviewer.jar"
            << QStringList{"java", "-cp", "/home/me/my \"best\" apps/zephlyn-appletviewer.jar",
                           "ZephlynAppletViewer", "Greeter.html"};
        // Even with no jar and nothing on the path, the command names appletviewer, so the failure
        // to find it surfaces when the program is run.
        QTest::newRow("neither: the appletviewer, which the runner reports missing")
            << false << "" << QStringList{"appletviewer", "Greeter.html"};
    }
    void command()
    {
        QFETCH(bool, onPath);
        QFETCH(QString, jar);
        QFETCH(QStringList, command);
        const ToolCommand tool = appletViewerCommand(QStringLiteral("Greeter.html"),
                                                     OwnAppletViewer::jarToUse(onPath, jar));
        QCOMPARE(tool.program, command.first());
        const QStringList arguments = command.mid(1);
        // Only the tail is compared. In the second row that is the last four elements: -cp, the
        // jar, the viewer class and Greeter.html. Everything in front of them counts as JVM
        // options.
        QCOMPARE(tool.arguments.mid(tool.arguments.size() - arguments.size()), arguments);
        // Each leading option must carry encoding=UTF-8. When no options come before the tail, as
        // in the appletviewer rows, the loop checks nothing.
        for (const QString &option :
             tool.arguments.mid(0, tool.arguments.size() - arguments.size()))
            QVERIFY2(option.contains(QLatin1String("encoding=UTF-8")), qPrintable(option));
    }

    // Beside the program in a build tree, in the data folder of an installed one.
    void viewerJar_data()
    {
        // Both columns are relative to the temporary prefix; an empty expected value means no jar
        // is found.
        QTest::addColumn<QStringList>("jars"); // where jars are, below a scratch prefix
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed") << QStringList{"share/zephlyn/zephlyn-appletviewer.jar"}
                                   << "share/zephlyn/zephlyn-appletviewer.jar";
        QTest::newRow("build tree")
            << QStringList{"bin/zephlyn-appletviewer.jar"} << "bin/zephlyn-appletviewer.jar";
        QTest::newRow("beside the program first")
            << QStringList{"bin/zephlyn-appletviewer.jar", "share/zephlyn/zephlyn-appletviewer.jar"}
            << "bin/zephlyn-appletviewer.jar";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("another folder does not count")
            << QStringList{"lib/zephlyn-appletviewer.jar"} << "";
    }
    void viewerJar()
    {
        QFETCH(QStringList, jars);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        // bin is created even when no jar is put in it, because it is the program folder handed to
        // viewerJar.
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        for (const QString &jar : jars)
            writeFile(prefix.filePath(jar), "PK");
        // An empty expected value becomes a null QString, not a path inside the prefix.
        QCOMPARE(OwnAppletViewer::viewerJar(prefix.filePath(QStringLiteral("bin"))),
                 expected.isEmpty() ? QString() : prefix.filePath(expected));
    }

    // Our viewer, run as View Applet runs it, on pages it cannot show: one line that says why,
    // on its standard output, and a failure status.
    void viewerExplainsWhatItCannotShow_data()
    {
        QTest::addColumn<QByteArray>("page"); // "-": no page file at all
        QTest::addColumn<QString>("message");
        // The placeholders {page} and {folder} are replaced with the real temporary paths at run
        // time.
        QTest::newRow("no page") << QByteArray("-") << "cannot read {page}";
        QTest::newRow("no applet tag") << QByteArray("<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")
                                       << "{page} has no APPLET tag with a CODE attribute";
        // The expected message drops the .class suffix and names the page's folder as a file: URL
        // ending in a slash.
        QTest::newRow("class not compiled")
            << QByteArray("<HTML>\r\n<APPLET CODE=\"com.acme.Clock.class\" WIDTH=\"300\" "
                          "HEIGHT=\"200\">\r\n</APPLET>\r\n</HTML>\r\n")
            << "class com.acme.Clock not found in file:{folder}/";
        QTest::newRow("not an applet")
            << QByteArray("<applet code=java.lang.String width=10 height=10></applet>")
            << "java.lang.String is not an applet";
        // This page is a proper applet; the failure comes only from DISPLAY being removed below.
        QTest::newRow("no display")
            << QByteArray("<applet code='java.applet.Applet' width=10></applet>") << "no display";
    }
    void viewerExplainsWhatItCannotShow()
    {
#ifndef VIEWER_JAR
        // VIEWER_JAR is defined only when the viewer jar was built; otherwise the case is skipped.
        QSKIP("the applet viewer is not built (no JDK)");
#else
        QFETCH(QByteArray, page);
        QFETCH(QString, message);
        if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
            QSKIP("needs java");
        QTemporaryDir folder;
        const QString pagePath = folder.filePath(QStringLiteral("Page.html"));
        // For "-" nothing is written, so the viewer meets a missing file.
        if (page != "-")
            writeFile(pagePath, page);
        message.replace(QStringLiteral("{page}"), pagePath)
            .replace(QStringLiteral("{folder}"), folder.path());

        QProcess viewer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY the last row must fail with "no display" instead of opening a window.
        environment.remove(QStringLiteral("DISPLAY"));
        viewer.setProcessEnvironment(environment);
        viewer.setWorkingDirectory(folder.path());
        // With the channels merged, readAll sees the message whichever stream it was written to.
        viewer.setProcessChannelMode(QProcess::MergedChannels);
        const ToolCommand command =
            appletViewerCommand(QStringLiteral("Page.html"), QStringLiteral(VIEWER_JAR));
        viewer.start(command.program, command.arguments);
        QVERIFY(viewer.waitForFinished(60000));
        const QString output = QString::fromUtf8(viewer.readAll());
        // Only the start is checked, so a line feed or further detail after the message is
        // allowed.
        QVERIFY2(output.startsWith(QStringLiteral("Zephlyn applet viewer: ") + message),
                 qPrintable(output));
        QCOMPARE(viewer.exitCode(), 1);
#endif
    }
};

QTEST_MAIN(TestAppletViewer)
#include "tst_appletviewer.moc"
