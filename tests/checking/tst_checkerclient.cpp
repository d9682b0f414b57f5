/*
 * Runs CheckerClient against the real checker jar on installed JDKs, and against the scripted
 * FAKE_CHECKER program, which misbehaves when its script says so. Each case gives the client a
 * CheckerCommand, sends check requests under document ids, and watches the checked, skipped and
 * unavailable signals with QSignalSpy. lastChecked picks the newest result for one id. The fake
 * appends a line to a counter file on every start, so starts() tells how often the client launched
 * it. The real-JDK cases skip themselves when their JDK is not executable.
 */
#include "checking/CheckerClient.h"
#include "checking/JavacOutput.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The client with our checker on a real JDK, and with a stand-in that misbehaves on purpose.

Q_DECLARE_METATYPE(CheckerClient::DocumentId)
Q_DECLARE_METATYPE(CheckerCommand)

namespace {

using CheckRequest = CheckerClient::CheckRequest;
// 120000 ms, used as the wait for every real checker answer and for each javac or jar run.
constexpr int JdkWaitMs = 120 * 1000; // a JVM's start and first compile on a loaded machine

// A fixed install location; the cases for it skip when no executable is there.
const QString jdk25 = QStringLiteral("/usr/lib/jvm/temurin-25-jdk-amd64/bin/java");

// This is whichever java comes first on the search path, or empty when there is none; realChecker
// expects its version to start with 17.
QString jdk17()
{
    return QStandardPaths::findExecutable(QStringLiteral("java"));
}

const char twoErrors[] = "public class Two {\n"
                         "\tpublic static void main(String[] args) {\n"
                         "\t\tint total = 0;\n"
                         "\t\tSystem.out.printn(total);\n"
                         "\t\tString s = 1.5;\n"
                         "\t}\n"
                         "}\n";

// The diagnostics of the last checked() for `document`.
Diagnostics lastChecked(const QSignalSpy &spy, CheckerClient::DocumentId document)
{
    // The search walks backwards so that the newest emission for the id wins over earlier ones.
    for (qsizetype i = spy.size() - 1; i >= 0; --i) {
        if (spy.at(i).at(0).value<CheckerClient::DocumentId>() == document)
            return spy.at(i).at(1).value<Diagnostics>();
    }
    // An id never emitted gives an empty list, which the caller cannot tell from a check with no
    // findings.
    return {};
}

} // namespace

class TestCheckerClient : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run. It serves as package root and class path, and request files
    // need not exist in it, because the text travels in the request.
    QTemporaryDir m_scratch;
    // Numbers the counter files (starts1, starts2, ...), so each fake() command counts its starts
    // from zero.
    int m_fakes = 0;

    // A request for the file `name` of the scratch folder, which is its package root.
    CheckRequest request(const QString &name, const QByteArray &text) const
    {
        // Fields in order: the file, its text, the package root, the class path (the same folder),
        // and no extra options.
        return CheckRequest{QDir(m_scratch.path()).filePath(name),
                            QString::fromUtf8(text),
                            {m_scratch.path()},
                            {m_scratch.path()},
                            {}};
    }

    // The stand-in checker, with its scripts for its first, second, ... start.
    CheckerCommand fake(const QStringList &scripts)
    {
        const QString counter =
            QDir(m_scratch.path()).filePath(QStringLiteral("starts%1").arg(++m_fakes));
        // The counter file comes first, as the fake expects; the empty third field means no reason
        // for being unavailable.
        return {QStringLiteral(FAKE_CHECKER), QStringList{counter} + scripts, {}};
    }

    static int starts(const CheckerCommand &command)
    {
        // The fake appends one line per launch, so counting line feeds counts starts. The skipped
        // case expects 0 before any launch.
        return int(readFile(command.arguments.first()).count('\n'));
    }

    static CheckerCommand real(const QString &java)
    {
        return CheckerLaunch::command(java, QStringLiteral(CHECKER_JAR));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_scratch.isValid()); }

    // Both errors, where javac puts them, in its own words; the checker goes on serving after
    // a text that is not Java at all, and after a garbled request.
    void realChecker_data()
    {
        QTest::addColumn<QString>("java");
        QTest::newRow("JDK 17") << jdk17();
        QTest::newRow("JDK 25") << jdk25;
    }
    void realChecker()
    {
        QFETCH(QString, java);
        if (java.isEmpty() || !QFileInfo(java).isExecutable())
            QSKIP("This JDK is not installed here");
        CheckerClient client;
        client.setCommand(real(java));
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy skipped(&client, &CheckerClient::skipped);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);

        client.check(1, request(QStringLiteral("Two.java"), twoErrors));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        const QString file = QDir(m_scratch.path()).filePath(QStringLiteral("Two.java"));
        const Diagnostics found = lastChecked(checked, 1);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0), (Diagnostic{file, 4, 13, 4, 20, DiagnosticKind::Error,
                                          "cannot find symbol\n"
                                          "  symbol:   method printn(int)\n"
                                          "  location: variable out of type PrintStream"}));
        QCOMPARE(found.at(1), (Diagnostic{file, 5, 14, 5, 17, DiagnosticKind::Error,
                                          "incompatible types: double cannot be converted to "
                                          "String"}));
        // javaVersion() is filled from the checker's ready message and must start with the JDK's
        // major version.
        QVERIFY(client.javaVersion().startsWith(java == jdk25 ? "25" : "17"));

        client.check(2, request(QStringLiteral("Notes.java"), "\x01\xff This is not Java {{{"));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 2, JdkWaitMs);
        const Diagnostics notJava = lastChecked(checked, 2);
        QVERIFY(!notJava.isEmpty());
        QCOMPARE(notJava.first().line, 1);
        QCOMPARE(notJava.first().kind, DiagnosticKind::Error);

        // A clean text for id 1 still produces a checked signal, with an empty list, so earlier
        // marks can be cleared.
        client.check(1, request(QStringLiteral("Two.java"), "public class Two {}\n"));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 3, JdkWaitMs);
        QCOMPARE(lastChecked(checked, 1), Diagnostics());
        QCOMPARE(skipped.size(), 0);
        QCOMPARE(unavailable.size(), 0);
    }

    // Requests that cannot be served are answered as failed, and the checker goes on: text
    // that is no request, an unknown request, a key without its value, an unknown key, a
    // check without a text, a path the system cannot have.
    void checkerAnswersGarbage()
    {
        if (jdk17().isEmpty())
            QSKIP("No JDK on the search path");
        using CheckerProtocol::encode;
        const CheckerCommand command = real(jdk17());
        QProcess checker;
        checker.start(command.program, command.arguments);
        QVERIFY(checker.waitForStarted());
        const QByteArray good =
            CheckerProtocol::encodeCheck("9", request(QStringLiteral("A.java"), "class A {}"));
        // Expected answers in the same order: the plain line gives a failure with an empty id;
        // then come ids 1 to 5 as failures; the well-formed check with id 9 is answered last.
        checker.write(
            "Picked up garbage\n" + encode({"compile", "1"}) + encode({"check", "2", "file"}) +
            encode({"check", "3", "file", "/a/A.java", "colour", "red"}) +
            encode({"check", "4", "file", "/a/A.java"}) +
            encode({"check", "5", "file", QByteArray("/a/\0.java", 9), "text", "x"}) + good);
        // Closing input ends the session, so waitForFinished returns once every answer is written.
        checker.closeWriteChannel();
        QVERIFY(checker.waitForFinished(JdkWaitMs));
        CheckerProtocol::MessageReader reader;
        reader.append(checker.readAllStandardOutput());
        QStringList answers;
        while (const std::optional<QList<QByteArray>> message = reader.next())
            answers << QString::fromUtf8(message->join('|'));
        // 8 = the ready message, six failures and one diagnostics answer.
        QCOMPARE(answers.size(), 8);
        QVERIFY(answers.at(0).startsWith(u"ready|1|17"));
        QCOMPARE(answers.mid(1, 5),
                 (QStringList{"failed||Not a request", "failed|1|Unknown request",
                              "failed|2|A key without a value", "failed|3|Unknown key: colour",
                              "failed|4|A check needs a file and a text"}));
        QVERIFY2(answers.at(6).startsWith(u"failed|5|Not a path: "), qPrintable(answers.at(6)));
        // Nothing follows the id: class A {} has no findings.
        QCOMPARE(answers.at(7), "diagnostics|9");
        QCOMPARE(checker.exitCode(), 0);
        // Not broken means every byte of output formed complete messages.
        QVERIFY(!reader.isBroken());
    }

    // A compact source file (no class around main) is Java from JDK 25 on, and not before.
    void compactSourceFile_data()
    {
        QTest::addColumn<QString>("java");
        QTest::addColumn<int>("errors");
        QTest::newRow("JDK 17") << jdk17() << 2;
        QTest::newRow("JDK 25") << jdk25 << 0;
    }
    void compactSourceFile()
    {
        QFETCH(QString, java);
        QFETCH(int, errors);
        if (java.isEmpty() || !QFileInfo(java).isExecutable())
            QSKIP("This JDK is not installed here");
        CheckerClient client;
        client.setCommand(real(java));
        QSignalSpy checked(&client, &CheckerClient::checked);
        client.check(1, request(QStringLiteral("Hello.java"),
                                "void main() {\n    IO.println(\"Hi\");\n}\n"));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        QCOMPARE(lastChecked(checked, 1).size(), errors);
    }

    // The checker's jar is found beside the program or in its data folder, and is one
    // argument whatever its path holds.
    void launch()
    {
        QTemporaryDir prefix;
        const QDir dir(prefix.path());
        QVERIFY(dir.mkpath(QStringLiteral("bin")));
        // Only an empty bin exists, so no jar is found and the result is a null QString.
        QCOMPARE(CheckerLaunch::checkerJar(dir.filePath(QStringLiteral("bin"))), QString());
        writeFile(dir.filePath(QStringLiteral("share/zephlyn/zephlyn-checker.jar")), "PK");
        QCOMPARE(CheckerLaunch::checkerJar(dir.filePath(QStringLiteral("bin"))),
                 dir.filePath(QStringLiteral("share/zephlyn/zephlyn-checker.jar")));

        // The blank, the quotes, a literal -jar, a semicolon and $(x) must all stay inside one
        // argument; none of them may split it or be interpreted.
        const QString jar = QStringLiteral("/home/me/my \"odd\" -jar; $(x)/zephlyn-checker.jar");
        const CheckerCommand command =
            CheckerLaunch::command(QStringLiteral("/opt/jdk 25/bin/java"), jar);
        QCOMPARE(command.program, "/opt/jdk 25/bin/java");
        // Only the last two elements are fixed; any JVM options before them are not checked here.
        QCOMPARE(command.arguments.mid(command.arguments.size() - 2),
                 (QStringList{QStringLiteral("-jar"), jar}));
        // With both java and jar given there is no reason to be unavailable. Compare the "no JDK"
        // and "no jar" rows of cannotStart.
        QCOMPARE(command.unavailable, QString());
    }

    // The marks while typing and those after a compile say the same: javac's command-line
    // messages, read back, match the checker's diagnostics place for place and word for word.
    void agreesWithCommandLine_data() { realChecker_data(); }
    void agreesWithCommandLine()
    {
        QFETCH(QString, java);
        if (java.isEmpty() || !QFileInfo(java).isExecutable())
            QSKIP("This JDK is not installed here");
        // The text has a raw ArrayList for -Xlint:all to warn about, plus several errors. At least
        // five findings must agree.
        const QByteArray text = "import java.util.*;\n"
                                "public class Agree {\n"
                                "\tvoid f() {\n"
                                "\t\tList raw = new ArrayList();\n"
                                "\t\traw.add(\"x\");\n"
                                "\t\tint n = 1.5;\n"
                                "\t\tStrin s = \"a\";\n"
                                "\t\tSystem.out.printn(n);\n"
                                "\t}\n"
                                "\tint g() { }\n"
                                "}\n";
        // Classes go to a separate folder, so javac writes nothing beside the source.
        QTemporaryDir folder;
        QTemporaryDir classes;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("Agree.java"));
        writeFile(file, text);
        QProcess javac;
        javac.setWorkingDirectory(folder.path());
        javac.setProcessChannelMode(QProcess::MergedChannels);
        // javac is taken from the same bin folder as the java under test, so both sides use one
        // JDK.
        javac.start(QFileInfo(java).dir().filePath(QStringLiteral("javac")),
                    {QStringLiteral("-Xlint:all"), QStringLiteral("-d"), classes.path(),
                     QStringLiteral("Agree.java")});
        QVERIFY(javac.waitForFinished(JdkWaitMs));
        // javac was given the relative name Agree.java, so its output is read against the source
        // folder.
        const Diagnostics commandLine =
            parseJavacOutput(QString::fromUtf8(javac.readAll()), folder.path());

        CheckerClient client;
        client.setCommand(real(java));
        QSignalSpy checked(&client, &CheckerClient::checked);
        // The client gets the same -Xlint:all and an empty class path, so both sides apply the
        // same checks.
        client.check(1, CheckRequest{file,
                                     QString::fromUtf8(text),
                                     {folder.path()},
                                     {},
                                     {QStringLiteral("-Xlint:all")}});
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        const Diagnostics typing = lastChecked(checked, 1);

        QCOMPARE(typing.size(), commandLine.size());
        QVERIFY(typing.size() >= 5);
        // Findings are compared index by index, so their order must match too.
        for (qsizetype i = 0; i < typing.size(); ++i) {
            // End positions are copied from the command-line side, so only file, start, kind and
            // message must agree.
            Diagnostic withoutEnd = typing.at(i);
            withoutEnd.endLine = commandLine.at(i).endLine;
            withoutEnd.endColumn = commandLine.at(i).endColumn;
            QCOMPARE(withoutEnd, commandLine.at(i));
        }
    }

    // The window's text stands for its file: other files of the package root and jars on the
    // class path are found, the saved copy of the file itself is not read, and the user's
    // options apply but nothing is ever written.
    void realCheckerPaths()
    {
        if (jdk17().isEmpty())
            QSKIP("No JDK on the search path");
        QTemporaryDir root;
        const QDir dir(root.path());
        writeFile(dir.filePath(QStringLiteral("shapes/Square.java")),
                  "package shapes;\npublic class Square { public static int side() { return 2; "
                  "} }\n");
        // The saved Main.java is broken; no error from it in the result shows that the request's
        // text is checked instead.
        writeFile(dir.filePath(QStringLiteral("app/Main.java")),
                  "package app;\npublic class Main { broken on disk }\n");
        // A library jar, made elsewhere.
        QTemporaryDir library;
        // The jar lies under the root while Helper's source stays outside it, so tools.Helper can
        // only be found through the jar.
        const QString lib = dir.filePath(QStringLiteral("lib/tools.jar"));
        QVERIFY(dir.mkpath(QStringLiteral("lib")));
        const QString helper = QDir(library.path()).filePath(QStringLiteral("Helper.java"));
        writeFile(helper, "package tools;\n"
                          "public class Helper { public static int help() { return 1; } }\n");
        // javac and jar are looked up on the search path, and each must exit with 0 for the setup
        // to hold.
        for (const QStringList &command :
             {QStringList{"javac", "-d", library.path(), helper},
              QStringList{"jar", "--create", "--file", lib, "-C", library.path(), "tools"}}) {
            QProcess tool;
            tool.start(command.first(), command.mid(1));
            QVERIFY(tool.waitForFinished(JdkWaitMs));
            QCOMPARE(tool.exitCode(), 0);
        }

        // The recursive listing, hidden entries included, is compared before and after the check
        // to show that nothing was written.
        const auto listing = [&dir] {
            QStringList files;
            QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
            return files;
        };
        const QStringList before = listing();

        CheckerClient client;
        client.setCommand(real(jdk17()));
        QSignalSpy checked(&client, &CheckerClient::checked);
        const QString text = "package app;\n"
                             "import java.util.*;\n"
                             "public class Main {\n"
                             "    int area() { return shapes.Square.side() * tools.Helper.help(); "
                             "}\n"
                             "    List<String> names() { List raw = new ArrayList(); return raw; "
                             "}\n"
                             "}\n";
        // The -d into app and -implicit:class would make javac write class files; the unchanged
        // listing at the end shows that none appear.
        client.check(1, CheckRequest{dir.filePath(QStringLiteral("app/Main.java")),
                                     text,
                                     {root.path()},
                                     {root.path(), lib},
                                     {QStringLiteral("-Xlint:unchecked"), QStringLiteral("-d"),
                                      dir.filePath(QStringLiteral("app")),
                                      QStringLiteral("-implicit:class")}});
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        const Diagnostics found = lastChecked(checked, 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().kind, DiagnosticKind::Warning);
        QCOMPARE(found.first().line, 5);
        QVERIFY2(found.first().message.startsWith(u"[unchecked] unchecked conversion"),
                 qPrintable(found.first().message));
        QCOMPARE(listing(), before);

        // A package made between two checks is found by the second.
        const CheckRequest usesLater{dir.filePath(QStringLiteral("app/Main.java")),
                                     "package app;\n"
                                     "public class Main { int n = later.Thing.N; }\n",
                                     {root.path()},
                                     {root.path(), lib},
                                     {}};
        client.check(1, usesLater);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 2, JdkWaitMs);
        // later.Thing does not exist yet, so the first check reports one problem.
        QCOMPARE(lastChecked(checked, 1).size(), 1);
        writeFile(dir.filePath(QStringLiteral("later/Thing.java")),
                  "package later;\npublic class Thing { public static final int N = 1; }\n");
        client.check(1, usesLater);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 3, JdkWaitMs);
        // The second check finds the newly written package, so nothing about missing packages is
        // kept between checks.
        QCOMPARE(lastChecked(checked, 1), Diagnostics());
    }

    // A request superseded while the checker has it gets no answer; the newest text does.
    void newestTextWins()
    {
        if (jdk17().isEmpty())
            QSKIP("No JDK on the search path");
        CheckerClient client;
        client.setCommand(real(jdk17()));
        QSignalSpy checked(&client, &CheckerClient::checked);
        client.check(1, request(QStringLiteral("Two.java"), twoErrors));
        client.check(2, request(QStringLiteral("Gone.java"), "class Gone { int x = ; }\n"));
        client.check(1,
                     request(QStringLiteral("Two.java"), "public class Two { int y = \"\"; }\n"));
        // Id 1 was sent twice and id 2 is forgotten, so of the three requests only the newest text
        // for id 1 may be answered.
        client.forget(2);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        // The extra wait gives a late answer to a superseded request time to show up and fail the
        // count.
        QTest::qWait(300);
        QCOMPARE(checked.size(), 1);
        const Diagnostics found = lastChecked(checked, 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().line, 1);
        QCOMPARE(found.first().message, "incompatible types: String cannot be converted to int");
    }

    // The checker killed in the middle of a check is started again, and the check answered.
    void realCheckerKilled()
    {
        if (jdk17().isEmpty())
            QSKIP("No JDK on the search path");
        CheckerClient client;
        client.setCommand(real(jdk17()));
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);
        QByteArray big = "public class Big {\n";
        for (int i = 0; i < 3000; ++i)
            big += "    int f" + QByteArray::number(i) + "(int a) { return a * " +
                   QByteArray::number(i) + " + g(a); }\n";
        big += "    int g(int a) { return a; }\n    String wrong = 1;\n}\n";
        client.check(1, request(QStringLiteral("Big.java"), big));
        // The process already exists right after check(), so its id can be taken before it is
        // ready.
        const qint64 first = client.processId();
        QVERIFY(first > 0);
        // Killed while it works: after it said it is ready, it compiles a first file of its
        // own and then this one.
        QTRY_VERIFY_WITH_TIMEOUT(!client.javaVersion().isEmpty(), JdkWaitMs);
        ::kill(pid_t(first), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, JdkWaitMs);
        // A different process id shows that the answer came from a restarted checker.
        QVERIFY(client.processId() != first);
        QCOMPARE(lastChecked(checked, 1).size(), 1);
        QCOMPARE(lastChecked(checked, 1).first().line, 3003);
        QCOMPARE(unavailable.size(), 0);
    }

    // A checker that answers garbage, or dies half way through an answer, is started again
    // and the request sent once more.
    void restartedAfterFault_data()
    {
        // In every row the first script misbehaves after saying it is ready, and the second script
        // answers properly.
        QTest::addColumn<QStringList>("scripts");
        QTest::newRow("garbage") << QStringList{"ready", "garbage", "--", "ready", "answer"};
        QTest::newRow("half an answer") << QStringList{"ready", "half", "--", "ready", "answer"};
        QTest::newRow("an answer to another request")
            << QStringList{"ready", "wrongid", "--", "ready", "answer"};
        QTest::newRow("dies without a word")
            << QStringList{"ready", "read", "exit", "1", "--", "ready", "answer"};
        // The 60000 ms sleep far exceeds the 1000 ms answer timeout set below.
        QTest::newRow("no answer in time")
            << QStringList{"ready", "read", "sleep", "60000", "--", "ready", "answer"};
    }
    void restartedAfterFault()
    {
        QFETCH(QStringList, scripts);
        CheckerClient client;
        const CheckerCommand command = fake(scripts);
        client.setCommand(command);
        // The first value is the answer timeout, lowered so the no-answer row restarts after a
        // second.
        client.setTimeouts(1000, CheckerClient::IdleEndMs);
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy skipped(&client, &CheckerClient::skipped);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);
        client.check(7, request(QStringLiteral("A.java"), "the text"));
        // QTRY_COMPARE waits up to its default of five seconds.
        QTRY_COMPARE(checked.size(), 1);
        const Diagnostics found = lastChecked(checked, 7);
        QCOMPARE(found.size(), 1);
        // The fake echoes the request's text as the message, so "the text" shows the same request
        // was sent again.
        QCOMPARE(found.first().message, "the text");
        // Two starts: the faulty one and the one that answered.
        QCOMPARE(starts(command), 2);
        QCOMPARE(skipped.size(), 0);
        QCOMPARE(unavailable.size(), 0);
    }

    // A request the checker dies on twice is skipped; three deaths in a row make it
    // unavailable, said once, and nothing more is sent.
    void givesUp()
    {
        CheckerClient client;
        // A single script, so every start runs it and dies halfway through its answer.
        const CheckerCommand command = fake({"ready", "half"});
        client.setCommand(command);
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy skipped(&client, &CheckerClient::skipped);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);
        client.check(1, request(QStringLiteral("Crash.java"), "x"));
        QTRY_COMPARE(skipped.size(), 1);
        QCOMPARE(skipped.first().at(1).toString(),
                 "Crash.java is not checked as you type: the checker stopped while checking it.");
        // The first request killed two checkers before it was skipped.
        QCOMPARE(starts(command), 2);
        // The third death in a row makes the checker unavailable; after that, "z" is never sent
        // and the start count stays at 3.
        client.check(1, request(QStringLiteral("Crash.java"), "y"));
        QTRY_COMPARE(unavailable.size(), 1);
        QCOMPARE(unavailable.first().first().toString(),
                 "Errors are not marked as you type: the checker stopped 3 times in a row.");
        client.check(1, request(QStringLiteral("Crash.java"), "z"));
        QTest::qWait(200);
        QCOMPARE(starts(command), 3);
        QCOMPARE(unavailable.size(), 1);
        QCOMPARE(checked.size(), 0);
        QVERIFY(!client.isRunning());
    }

    // Why the checker cannot start is said once; a new command tries again.
    void cannotStart_data()
    {
        QTest::addColumn<bool>("useFake");
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<CheckerCommand>("command");
        QTest::addColumn<QString>("reason");
        // CheckerCommand() in the fake rows is only a placeholder, replaced by fake(scripts) in
        // the test.
        QTest::newRow("no JDK") << false << QStringList() << CheckerLaunch::command({}, "/x.jar")
                                << "Errors are not marked as you type: no JDK was found.";
        QTest::newRow("no jar") << false << QStringList() << CheckerLaunch::command("java", {})
                                << "Errors are not marked as you type: the checker "
                                   "(zephlyn-checker.jar) is not installed.";
        // The reason quotes the error from the failed process start.
        QTest::newRow("no such program")
            << false << QStringList()
            << CheckerCommand{"/nonexistent/bin/java", {"-jar", "x.jar"}, {}}
            << "Errors are not marked as you type: /nonexistent/bin/java could not be started "
               "(execvp: No such file or directory).";
        // What the checker wrote to standard error goes into the reason; a silent exit reports its
        // status instead, as in the next row.
        QTest::newRow("ends at once")
            << true << QStringList{"stderr", "Error: Unable to access jarfile /x.jar", "exit", "1"}
            << CheckerCommand()
            << "Errors are not marked as you type: the checker ended at once "
               "(Error: Unable to access jarfile /x.jar).";
        QTest::newRow("ends at once, silently")
            << true << QStringList{"exit", "3"} << CheckerCommand()
            << "Errors are not marked as you type: the checker ended at once (exit status 3).";
        // The fake's "no compiler here" becomes the reason word for word.
        QTest::newRow("a Java without a compiler")
            << true << QStringList{"unavailable"} << CheckerCommand()
            << "Errors are not marked as you type: no compiler here.";
    }
    void cannotStart()
    {
        QFETCH(bool, useFake);
        QFETCH(QStringList, scripts);
        QFETCH(CheckerCommand, command);
        QFETCH(QString, reason);
        if (useFake)
            command = fake(scripts);
        CheckerClient client;
        client.setCommand(command);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);
        client.check(1, request(QStringLiteral("A.java"), "a"));
        // Two checks, yet the reason must be emitted only once.
        client.check(2, request(QStringLiteral("B.java"), "b"));
        QTRY_COMPARE(unavailable.size(), 1);
        QCOMPARE(unavailable.first().first().toString(), reason);
        client.check(1, request(QStringLiteral("A.java"), "c"));
        // Neither a further check nor prepare() retries the start or repeats the signal.
        client.prepare();
        QTest::qWait(200);
        QCOMPARE(unavailable.size(), 1);
        QVERIFY(!client.isRunning());

        QSignalSpy checked(&client, &CheckerClient::checked);
        // Setting a new command clears the unavailable state, so the next check starts the checker
        // again.
        client.setCommand(fake({"ready", "answer"}));
        client.check(1, request(QStringLiteral("A.java"), "d"));
        QTRY_COMPARE(checked.size(), 1);
    }

    // A text over the limit is skipped with the reason, without starting the checker; a
    // failed check is skipped with the checker's reason.
    void skipped()
    {
        CheckerClient client;
        const CheckerCommand command = fake({"ready", "fail", "answer"});
        client.setCommand(command);
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy skipped(&client, &CheckerClient::skipped);
        // A text one character over the limit is refused before any start, so the counter stays at
        // 0.
        client.check(1, request(QStringLiteral("Huge.java"),
                                QByteArray(CheckerClient::MaxTextLength + 1, 'x')));
        QTRY_COMPARE(skipped.size(), 1);
        QCOMPARE(skipped.first().at(1).toString(),
                 "Huge.java is not checked as you type: it is larger than 1,000,000 characters.");
        QVERIFY(!client.isRunning());
        QCOMPARE(starts(command), 0);

        // The first start answers "fail", so the skip carries the checker's own text after the
        // file name.
        client.check(2, request(QStringLiteral("Odd.java"), "odd"));
        QTRY_COMPARE(skipped.size(), 2);
        QCOMPARE(skipped.at(1).at(1).toString(),
                 "Odd.java is not checked as you type: javac failed");
        // The same process serves the next step of its script, so there is still only one start.
        client.check(2, request(QStringLiteral("Odd.java"), "fine"));
        QTRY_COMPARE(checked.size(), 1);
        QCOMPARE(starts(command), 1);
    }

    // Without work the checker ends (its input closed); the next check starts it again.
    void endsWhenIdle()
    {
        CheckerClient client;
        const CheckerCommand command = fake({"ready", "answer", "answer"});
        client.setCommand(command);
        // An idle end of 300 ms lets the checker stop between the two checks.
        client.setTimeouts(CheckerClient::AnswerTimeoutMs, 300);
        QSignalSpy checked(&client, &CheckerClient::checked);
        QSignalSpy unavailable(&client, &CheckerClient::unavailable);
        // prepare() starts the checker before any check, so it is running at once.
        client.prepare();
        QVERIFY(client.isRunning());
        client.check(1, request(QStringLiteral("A.java"), "one"));
        QTRY_COMPARE(checked.size(), 1);
        // The idle end closes the checker's input; the fake then reads end of input and exits.
        QTRY_VERIFY(!client.isRunning());
        client.check(1, request(QStringLiteral("A.java"), "two"));
        QTRY_COMPARE(checked.size(), 2);
        QCOMPARE(lastChecked(checked, 1).first().message, "two");
        // Each start runs the same single script, so the second check needed a second start.
        QCOMPARE(starts(command), 2);
        QCOMPARE(unavailable.size(), 0);
    }
};

// The GUI-less main runs without widgets, which this client's tests do not need.
QTEST_GUILESS_MAIN(TestCheckerClient)
#include "tst_checkerclient.moc"
