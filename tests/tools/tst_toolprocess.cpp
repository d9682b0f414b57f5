#include "ProcessTable.h"
#include "TestSupport.h"
#include "tools/ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helper program with its verbs, given as one text split at blanks (a quoted piece is
// one argument).
ToolCommand helper(const QString &arguments)
{
    return {QStringLiteral(TOOL_HELPER), QProcess::splitCommand(arguments)};
}

// Everything a run reports, in order.
struct Recorder {
    explicit Recorder(ToolProcess &process)
        : process(process)
    {
        QObject::connect(&process, &ToolProcess::started, &process, [this] { event("started"); });
        QObject::connect(&process, &ToolProcess::standardOutput, &process,
                         [this](const QString &text) {
                             event("out");
                             output.append(text);
                         });
        QObject::connect(&process, &ToolProcess::standardError, &process,
                         [this](const QString &text) {
                             event("err");
                             error.append(text);
                         });
        QObject::connect(&process, &ToolProcess::finished, &process, [this](const ToolExit &e) {
            event("finished");
            exit = e;
        });
        QObject::connect(&process, &ToolProcess::failedToStart, &process,
                         [this](const QString &message) {
                             event("failed");
                             failure = message;
                         });
    }

    // Starts the process and waits for its end; false when it did not end in time.
    bool run(const ToolCommand &command)
    {
        process.setCommand(command);
        insideStart = true;
        process.start();
        insideStart = false;
        return waitForEnd();
    }
    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return ended(); }, 30000);
    }
    bool ended() const { return events.contains("finished") || events.contains("failed"); }

    void event(const char *name)
    {
        if (insideStart)
            reportedInsideStart = true;
        // Runs of the same event are one entry: how output is cut into pieces is free.
        if (events.isEmpty() || events.constLast() != QLatin1String(name))
            events.append(QLatin1String(name));
    }

    QString outputText() const { return output.join(QString()); }
    QString errorText() const { return error.join(QString()); }

    ToolProcess &process;
    QStringList events;
    QStringList output;
    QStringList error;
    std::optional<ToolExit> exit;
    QString failure;
    bool insideStart = false;
    bool reportedInsideStart = false;
};

// The process ids a helper wrote as "pid N" and "child N".
QList<qint64> writtenPids(const QString &output)
{
    QList<qint64> pids;
    for (const QString &line : output.split(u'\n')) {
        const QStringList words = line.split(u' ');
        if (words.size() == 2 && (words[0] == "pid" || words[0] == "child"))
            pids.append(words[1].toLongLong());
    }
    return pids;
}

ToolExit exited(int code)
{
    ToolExit exit;
    exit.exitCode = code;
    return exit;
}

} // namespace

class TestToolProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // What a run reports: started, the output of each stream apart, then finished with the
    // exit status; each stream's text whole and in order, and nothing from inside start().
    void runs_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("exitStatus");

        QString alphabet;
        for (int k = 0; k < 600; ++k)
            alphabet += QChar(u'a' + k % 26);
        QTest::newRow("600 bytes at once")
            << "burst 600" << alphabet << "" << QStringList{"started", "out", "finished"} << 0;
        QTest::newRow("silent") << "sleep 200"
                                << ""
                                << "" << QStringList{"started", "finished"} << 0;
        QTest::newRow("exit status") << "out bye exit 3"
                                     << "bye\n"
                                     << "" << QStringList{"started", "out", "finished"} << 3;
        QTest::newRow("trickle") << "out one sleep 300 out two sleep 300 out three"
                                 << "one\ntwo\nthree\n"
                                 << "" << QStringList{"started", "out", "finished"} << 0;
        QTest::newRow("standard error apart")
            << "out o1 sleep 100 err e1 sleep 100 out o2 sleep 100 err e2 exit 1"
            << "o1\no2\n"
            << "e1\ne2\n"
            << QStringList{"started", "out", "err", "out", "err", "finished"} << 1;
        QTest::newRow("quoted argument") << "args \"two words\" x"
                                         << "[two words]\n[x]\n"
                                         << "" << QStringList{"started", "out", "finished"} << 0;
        QString lines;
        for (int k = 0; k < 100000 / 80; ++k)
            lines += QString(79, u'x') + u'\n';
        QTest::newRow("large, everything before the end")
            << "lines 100000" << lines << "" << QStringList{"started", "out", "finished"} << 0;
        QTest::newRow("closes its output, goes on on standard error")
            << "out before close-stdout sleep 200 err after"
            << "before\n"
            << "after\n"
            << QStringList{"started", "out", "err", "finished"} << 0;
    }
    void runs()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QFETCH(QStringList, events);
        QFETCH(int, exitStatus);

        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(arguments)));
        QCOMPARE(recorder.events, events);
        QCOMPARE(recorder.outputText(), output);
        QCOMPARE(recorder.errorText(), error);
        QCOMPARE(recorder.exit, std::optional<ToolExit>(exited(exitStatus)));
        QVERIFY(!recorder.output.contains(QString()));
        QVERIFY(!recorder.reportedInsideStart);
        QVERIFY(!process.isRunning());
    }

    // A program ended by a signal says which; one stopped says it was stopped.
    void endedBySignal()
    {
        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(QStringLiteral("out x signal 11"))));
        ToolExit exit;
        exit.signal = 11;
        QCOMPARE(recorder.exit, std::optional<ToolExit>(exit));
    }

    // What cannot be started is reported once, from the event loop, and nothing else is.
    void failures_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << ""
                               << "Command Line empty";
        QTest::newRow("blanks") << "   "
                                << ""
                                << "File or command not found";
        QTest::newRow("no such program") << "zephlyn-no-such-program"
                                         << ""
                                         << "File or command not found";
        QTest::newRow("shell built-in") << "cd"
                                        << ""
                                        << "File or command not found";
        QTest::newRow("not executable") << "/etc/hostname"
                                        << ""
                                        << "File or command not found";
        QTest::newRow("a folder") << "/tmp"
                                  << ""
                                  << "File or command not found";
        QTest::newRow("a command line taken whole") << TOOL_HELPER " out x"
                                                    << ""
                                                    << "File or command not found";
        QTest::newRow("no such folder") << TOOL_HELPER << "/nowhere/at all"
                                        << "Folder not found: /nowhere/at all";
    }
    void failures()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, message);

        ToolProcess process;
        process.setWorkingDirectory(folder);
        Recorder recorder(process);
        QVERIFY(recorder.run({program, {}}));
        QCOMPARE(recorder.events, QStringList{"failed"});
        QCOMPARE(recorder.failure, message);
        QVERIFY(!recorder.reportedInsideStart);
        QVERIFY(!process.isRunning());

        // The object runs again afterwards.
        process.setWorkingDirectory(QString());
        Recorder again(process);
        QVERIFY(again.run(helper(QStringLiteral("out again"))));
        QCOMPARE(again.outputText(), "again\n");
    }

    void pipeThatCannotBeMade()
    {
        // Use up every descriptor the process may open, start, and give them back.
        QList<int> held;
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            held.append(fd);
        }
        ToolProcess process;
        Recorder recorder(process);
        process.setCommand(helper(QStringLiteral("out x")));
        process.start();
        for (int fd : held)
            ::close(fd);
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.events, QStringList{"failed"});
        QCOMPARE(recorder.failure, QStringLiteral("Could not create a pipe. Error #%1 - %2")
                                       .arg(EMFILE)
                                       .arg(QString::fromLocal8Bit(strerror(EMFILE))));
    }

    // The child starts in the working directory it is given, or in this process's own; this
    // process's current directory never changes.
    void workingDirectory()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        ToolProcess process;
        Recorder inFolder(process);
        process.setWorkingDirectory(folder.path());
        QVERIFY(inFolder.run(helper(QStringLiteral("cwd"))));
        QCOMPARE(inFolder.outputText(), QDir(folder.path()).canonicalPath() + QLatin1Char('\n'));
        QCOMPARE(QDir::currentPath(), before);

        ToolProcess here;
        Recorder inOwn(here);
        QVERIFY(inOwn.run(helper(QStringLiteral("cwd"))));
        QCOMPARE(inOwn.outputText(), QDir(before).canonicalPath() + QLatin1Char('\n'));
    }

    // The environment given is the child's.
    void environment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZEPHLYN_TOOL_TEST"), QStringLiteral("set"));
        ToolProcess process;
        process.setEnvironment(environment);
        Recorder recorder(process);
        QVERIFY(recorder.run({QStringLiteral("/usr/bin/env"), {}}));
        QVERIFY(recorder.outputText().contains("\nZEPHLYN_TOOL_TEST=set\n"));
    }

    // Every argument reaches the program as it is: shell characters, quotes, blanks and
    // leading dashes are nobody's business but the program's.
    void argumentsReachTheProgramLiterally()
    {
        const QStringList literal{"a;b",     "$(touch /tmp/zephlyn-injected)",
                                  "`id`",    "x|y",
                                  "\"q\" r", "-J-Dx=1",
                                  "@opts",   "",
                                  "  "};
        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run({TOOL_HELPER, QStringList{"args"} + literal}));
        QString expected;
        for (const QString &argument : literal)
            expected += "[" + argument + "]\n";
        QCOMPARE(recorder.outputText(), expected);
        QVERIFY(!QFile::exists("/tmp/zephlyn-injected"));
    }

    // Output is UTF-8; a character split between two reads arrives whole, and bytes that
    // are no UTF-8 are kept as lone surrogates.
    void decodesAcrossReads()
    {
        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(QStringLiteral("hex 61C3 sleep 300 hex A962FF"))));
        QCOMPARE(recorder.output,
                 QStringList({QStringLiteral("a"), QStringLiteral(u"\u00e9b\xdcff")}));
    }

    // start() during a run does nothing; the run goes on.
    void startWhileRunning()
    {
        ToolProcess process;
        Recorder recorder(process);
        process.setCommand(helper(QStringLiteral("out first sleep 200")));
        process.start();
        QVERIFY(process.isRunning());
        process.setCommand(helper(QStringLiteral("out second")));
        process.start();
        QVERIFY(recorder.waitForEnd());
        QCOMPARE(recorder.outputText(), "first\n");
        QCOMPARE(recorder.events, QStringList({"started", "out", "finished"}));
    }

    // Destroying the object mid-run ends the program and what it started.
    void destroyedDuringRun()
    {
        auto *process = new ToolProcess;
        Recorder recorder(*process);
        process->setCommand(helper(QStringLiteral("pid spawn sleep 60000")));
        process->start();
        QVERIFY(QTest::qWaitFor([&] { return writtenPids(recorder.outputText()).size() == 2; }));
        const QList<qint64> pids = writtenPids(recorder.outputText());
        delete process;
        for (qint64 pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
    }

    // Stop ends the program and everything it started, also what ignores SIGTERM; the run
    // ends, says it was stopped, and no process of it is left.
    void stopEndsEverything_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("processes");
        QTest::newRow("quiet program") << "pid sleep 60000" << 1;
        QTest::newRow("ignores SIGTERM") << "pid ignore-term sleep 60000" << 1;
        QTest::newRow("with a child that ignores SIGTERM") << "pid spawn sleep 60000" << 2;
        QTest::newRow("ignores SIGTERM, with a child") << "pid ignore-term spawn sleep 60000" << 2;
        QTest::newRow("child in a session of its own") << "pid setsid-spawn sleep 60000" << 2;
        QTest::newRow("orphaned grandchild") << "pid double-fork sleep 60000" << 2;
        QTest::newRow("both, program ignores SIGTERM")
            << "pid ignore-term setsid-spawn double-fork sleep 60000" << 3;
        QTest::newRow("floods") << "pid flood" << 1;
    }
    void stopEndsEverything()
    {
        QFETCH(QString, arguments);
        QFETCH(int, processes);
        ToolProcess process;
        Recorder recorder(process);
        QString seen;
        bool stopping = false;
        connect(&process, &ToolProcess::standardOutput, &process, [&](const QString &text) {
            if (seen.size() < 1000)
                seen += text.left(1000);
            if (!stopping && writtenPids(seen).size() == processes) {
                stopping = true;
                QTimer::singleShot(100, &process, &ToolProcess::stop);
            }
        });
        QVERIFY(recorder.run(helper(arguments)));
        QVERIFY(recorder.exit && recorder.exit->stopped);
        QVERIFY(!process.isRunning());
        const QList<qint64> pids = writtenPids(seen);
        QCOMPARE(pids.size(), processes);
        for (qint64 pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
        // A later run is not taken for stopped.
        Recorder again(process);
        QVERIFY(again.run(helper(QStringLiteral("out again"))));
        QCOMPARE(again.exit, std::optional<ToolExit>(exited(0)));
    }

    // A program that ends by itself takes what it left running with it, also a child in a
    // session of its own or an orphaned grandchild; its exit status is its own.
    void programEndEndsEverything_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("exits 0") << "setsid-spawn double-fork exit 0" << 0;
        QTest::newRow("exits 3") << "setsid-spawn double-fork exit 3" << 3;
    }
    void programEndEndsEverything()
    {
        QFETCH(QString, arguments);
        QFETCH(int, exitCode);
        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(arguments)));
        QCOMPARE(recorder.exit, std::optional<ToolExit>(exited(exitCode)));
        const QList<qint64> pids = writtenPids(recorder.outputText());
        QCOMPARE(pids.size(), 2);
        for (qint64 pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
    }

    // Zephlyn ending while a program runs, by a signal it handles or by kill -9, ends every
    // process of the run, also those that left its session or were orphaned.
    void zephlynEndEndsEverything_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("kill -9") << int(SIGKILL);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void zephlynEndEndsEverything()
    {
        QFETCH(int, signal);
        QProcess owner;
        owner.start(QStringLiteral(RUN_UNDER_TOOL_PROCESS),
                    {QStringLiteral(TOOL_HELPER), "pid", "setsid-spawn", "double-fork", "spawn",
                     "sleep", "60000"});
        QString seen;
        QVERIFY(QTest::qWaitFor(
            [&] {
                owner.waitForReadyRead(50);
                seen += QString::fromUtf8(owner.readAllStandardOutput());
                return writtenPids(seen).size() == 4;
            },
            20000));
        const QList<qint64> pids = writtenPids(seen);
        ::kill(pid_t(owner.processId()), signal);
        QVERIFY(owner.waitForFinished(5000));
        for (qint64 pid : pids)
            QTRY_VERIFY2_WITH_TIMEOUT(hasEnded(pid), qPrintable(QString::number(pid)), 3000);
    }

    // Stop straight after start, before the program has done anything, still ends it.
    void stopAtOnce()
    {
        ToolProcess process;
        Recorder recorder(process);
        process.setCommand(helper(QStringLiteral("ignore-term sleep 60000")));
        process.start();
        process.stop();
        QVERIFY(recorder.waitForEnd());
        QVERIFY(recorder.exit && recorder.exit->stopped);
    }

    // Standard input: closed (reads see end-of-file), a pipe the owner writes to and closes,
    // or a file opened for the child.
    void inputClosed()
    {
        ToolProcess process;
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(QStringLiteral("stdin"))));
        QCOMPARE(recorder.outputText(), "stdin: eof\n");
        QVERIFY(!process.writeInput(QStringLiteral("x\n")));
    }

    void inputPipe()
    {
        ToolProcess process;
        process.setInput(ToolProcess::Input::Pipe);
        Recorder recorder(process);
        QList<bool> accepted;
        connect(&process, &ToolProcess::started, &process, [&] {
            QVERIFY(process.isInputOpen());
            accepted.append(process.writeInput(QStringLiteral(u"first line\nzweite Zeile \u00e4")));
            accepted.append(process.writeInput(QStringLiteral("\n")));
            process.closeInput();
            accepted.append(process.writeInput(QStringLiteral("after the end\n")));
        });
        QVERIFY(recorder.run(helper(QStringLiteral("echo-input"))));
        QCOMPARE(recorder.outputText(),
                 QStringLiteral(u"got: first line\ngot: zweite Zeile \u00e4\ninput: end\n"));
        QCOMPARE(accepted, QList<bool>({true, true, false}));
        QVERIFY(!process.writeInput(QStringLiteral("after the run\n")));
        QVERIFY(!process.isInputOpen());

        // A program that ends without reading its input: writing to it harms nothing.
        ToolProcess quick;
        quick.setInput(ToolProcess::Input::Pipe);
        Recorder bye(quick);
        connect(&quick, &ToolProcess::standardOutput, &quick,
                [&] { quick.writeInput(QString(100000, u'x')); });
        QVERIFY(bye.run(helper(QStringLiteral("out bye"))));
        QCOMPARE(bye.outputText(), "bye\n");
    }

    void inputFile_data()
    {
        QTest::addColumn<QString>("name"); // in the scratch folder
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("failure"); // {path} stands for the file's path
        QTest::newRow("a file") << "data.txt"
                                << "got: 10 20\ngot: 30\ninput: end\n"
                                << "";
        QTest::newRow("an empty file") << "empty.txt"
                                       << "input: end\n"
                                       << "";
        QTest::newRow("missing") << "missing.txt"
                                 << ""
                                 << "The input file {path} cannot be read. Error #2 - No such "
                                    "file or directory";
        QTest::newRow("a folder") << "folder"
                                  << ""
                                  << "The input file {path} cannot be read. Error #21 - Is a "
                                     "directory";
    }
    void inputFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(QString, failure);
        const QString scratch = m_env->scratch();
        writeFile(scratch + "/data.txt", "10 20\n30\n");
        writeFile(scratch + "/empty.txt", "");
        QDir().mkpath(scratch + "/folder");
        const QString path = scratch + "/" + name;

        ToolProcess process;
        process.setInput(ToolProcess::Input::File, path);
        Recorder recorder(process);
        QVERIFY(recorder.run(helper(QStringLiteral("echo-input"))));
        QCOMPARE(recorder.outputText(), output);
        QCOMPARE(recorder.failure, QString(failure).replace("{path}", path));
        QVERIFY(!process.isInputOpen());
    }

    // A fifo as input never holds Zephlyn up: with nobody writing to it the program reads
    // end-of-file; with a writer it gets what is written, until the writer closes it.
    void inputFifo()
    {
        const QString fifo = m_env->scratch() + "/fifo";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ToolProcess process;
        process.setInput(ToolProcess::Input::File, fifo);
        Recorder nobody(process);
        QVERIFY(nobody.run(helper(QStringLiteral("echo-input"))));
        QCOMPARE(nobody.outputText(), "input: end\n");

        const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(writer >= 0);
        Recorder written(process);
        process.setCommand(helper(QStringLiteral("echo-input")));
        process.start();
        QTest::qWait(200);
        QVERIFY(process.isRunning());
        QCOMPARE(::write(writer, "line\n", 5), 5);
        ::close(writer);
        QVERIFY(written.waitForEnd());
        QCOMPARE(written.outputText(), "got: line\ninput: end\n");
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestToolProcess)
#include "tst_toolprocess.moc"
