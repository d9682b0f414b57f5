#include "ProcessTable.h"
#include "TestSupport.h"
#include "tools/DOSOutputs.h"
#include "tools/OutputBox.h"
#include "tools/ToolTexts.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The helper program with its verbs, given as one text split at blanks (a quoted piece is
// one argument).
ToolCommand helper(const QString &arguments)
{
    return {QStringLiteral(TOOL_HELPER), QProcess::splitCommand(arguments)};
}

QString runOnce(DOSOutputs &dos, const ToolCommand &command)
{
    dos.setCommand(command);
    return dos.ExecuteCommand();
}

// Every piece a run hands on, in order.
struct Recorder {
    explicit Recorder(DOSOutputs &dos)
    {
        QObject::connect(&dos, &DOSOutputs::ReceiveOutputs, &dos,
                         [this](const QString &chunk) { chunks.append(chunk); });
    }
    QStringList chunks;
    QList<int> lengths() const
    {
        QList<int> result;
        for (const QString &c : chunks)
            result.append(int(c.size()));
        return result;
    }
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

} // namespace

class TestDOSOutputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // The pieces of a run: at most 256 characters each, never empty but the last, which is,
    // and all of them together make the whole output.
    void pieces_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QList<int>>("lengths"); // empty: only the rules above are checked
        QTest::addColumn<QString>("output");     // empty: not checked
        QTest::addColumn<int>("exitStatus");

        QString alphabet;
        for (int k = 0; k < 600; ++k)
            alphabet += QChar(u'a' + k % 26);
        QTest::newRow("600 bytes at once")
            << "burst 600" << QList<int>{256, 256, 88, 0} << alphabet << 0;
        QTest::newRow("silent") << "sleep 200" << QList<int>{0} << QString() << 0;
        QTest::newRow("exit status") << "out bye exit 3" << QList<int>{4, 0} << "bye\n" << 3;
        QTest::newRow("trickle") << "out one sleep 300 out two sleep 300 out three"
                                 << QList<int>{4, 4, 6, 0} << "one\ntwo\nthree\n"
                                 << 0;
        QTest::newRow("stderr in the order written")
            << "out o1 sleep 20 err e1 sleep 20 out o2 err e2 exit 1" << QList<int>{}
            << "o1\ne1\no2\ne2\n"
            << 1;
        QTest::newRow("no standard input") << "stdin" << QList<int>{} << "stdin: eof\n" << 0;
        QTest::newRow("quoted argument")
            << "args \"two words\" x" << QList<int>{} << "[two words]\n[x]\n"
            << 0;
        QTest::newRow("large") << "lines 100000" << QList<int>{} << QString() << 0;
    }
    void pieces()
    {
        QFETCH(QString, arguments);
        QFETCH(QList<int>, lengths);
        QFETCH(QString, output);
        QFETCH(int, exitStatus);

        DOSOutputs dos;
        Recorder recorder(dos);
        const QString returned = runOnce(dos, helper(arguments));

        QVERIFY2(dos.started(), qPrintable(dos.failure()));
        QCOMPARE(dos.exitStatus(), std::optional<int>(exitStatus));
        if (!lengths.isEmpty())
            QCOMPARE(recorder.lengths(), lengths);
        QVERIFY(!recorder.chunks.isEmpty());
        QCOMPARE(recorder.chunks.constLast(), QString());
        for (qsizetype i = 0; i + 1 < recorder.chunks.size(); ++i) {
            QVERIFY(!recorder.chunks.at(i).isEmpty());
            QVERIFY(recorder.chunks.at(i).size() <= DOSOutputs::ChunkSize);
        }
        QCOMPARE(recorder.chunks.join(QString()), returned);
        QCOMPARE(dos.Outputs(), returned);
        if (!output.isEmpty())
            QCOMPARE(returned, output);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!dos.isRunning());
    }

    // What cannot be started is reported for the owner to show; nothing is raised, and the
    // previous run's output stays.
    void failures_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Command Line empty";
        QTest::newRow("blanks") << "   "
                                << "File or command not found";
        QTest::newRow("no such program") << "zephlyn-no-such-program"
                                         << "File or command not found";
        QTest::newRow("shell built-in") << "cd"
                                        << "File or command not found";
        QTest::newRow("not executable") << "/etc/hostname"
                                        << "File or command not found";
        QTest::newRow("a folder") << "/tmp"
                                  << "File or command not found";
        QTest::newRow("a command line taken whole") << TOOL_HELPER " out x"
                                                    << "File or command not found";
    }
    void failures()
    {
        QFETCH(QString, program);
        QFETCH(QString, message);

        DOSOutputs dos;
        runOnce(dos, helper(QStringLiteral("out before")));
        QCOMPARE(dos.Outputs(), QStringLiteral("before\n"));

        Recorder recorder(dos);
        QCOMPARE(runOnce(dos, {program, {}}), QString());
        QCOMPARE(dos.failure(), message);
        QVERIFY(!dos.started());
        QCOMPARE(dos.exitStatus(), std::nullopt);
        QVERIFY(recorder.chunks.isEmpty());
        QCOMPARE(dos.Outputs(), QStringLiteral("before\n"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void pipeThatCannotBeMade()
    {
        // Use up every descriptor the process may open, run, and give them back.
        QList<int> held;
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            held.append(fd);
        }
        DOSOutputs dos;
        const QString returned = runOnce(dos, helper(QStringLiteral("out x")));
        const QString failure = dos.failure();
        for (int fd : held)
            ::close(fd);
        QCOMPARE(returned, QString());
        QCOMPARE(failure, QStringLiteral("CreatePipe failed. Error: %1").arg(EMFILE));
    }

    // The child starts in the current directory; the command stays for the next run.
    void directoryAndCommand()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        DOSOutputs dos;
        const QString first = runOnce(dos, helper(QStringLiteral("cwd")));
        const QString again = dos.ExecuteCommand();
        QDir::setCurrent(before);
        QCOMPARE(first, QDir(folder.path()).canonicalPath() + QLatin1Char('\n'));
        QCOMPARE(dos.command(), helper(QStringLiteral("cwd")));
        QCOMPARE(again, first);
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
        DOSOutputs dos;
        const QString output = runOnce(dos, {TOOL_HELPER, QStringList{"args"} + literal});
        QString expected;
        for (const QString &argument : literal)
            expected += "[" + argument + "]\n";
        QCOMPARE(output, expected);
        QVERIFY(!QFile::exists("/tmp/zephlyn-injected"));
    }

    // Output is UTF-8; a character split between two reads arrives whole, and bytes that
    // are no UTF-8 are kept as lone surrogates.
    void decodesAcrossReads()
    {
        DOSOutputs dos;
        Recorder recorder(dos);
        runOnce(dos, helper(QStringLiteral("hex 61C3 sleep 300 hex A962FF")));
        QCOMPARE(recorder.chunks,
                 QStringList({QStringLiteral("a"), QStringLiteral(u"\u00e9b\xdcff"), QString()}));
    }

    // While a silent child runs, the user interface goes on: timers fire and the busy
    // pointer is up; afterwards it is down again.
    void staysResponsive()
    {
        DOSOutputs dos;
        bool firedDuringRun = false;
        Qt::CursorShape pointer = Qt::ArrowCursor;
        QTimer::singleShot(20, &dos, [&] {
            firedDuringRun = dos.isRunning();
            if (QGuiApplication::overrideCursor())
                pointer = QGuiApplication::overrideCursor()->shape();
        });
        runOnce(dos, helper(QStringLiteral("sleep 600")));
        QVERIFY(firedDuringRun);
        QCOMPARE(pointer, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A second call in the middle of a run is refused and leaves the run alone.
    void secondCallWhileRunning()
    {
        DOSOutputs dos;
        QStringList nested;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &dos, [&](const QString &chunk) {
            if (!chunk.isEmpty())
                nested.append(dos.ExecuteCommand());
        });
        QCOMPARE(runOnce(dos, helper(QStringLiteral("out first"))), "first\n");
        QCOMPARE(nested, QStringList{QString()});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Whatever destroys the runner mid-run (its window, say) ends the run: the call returns
    // without touching it again and the busy pointer goes down.
    void destroyedDuringRun()
    {
        auto *dos = new DOSOutputs;
        Recorder recorder(*dos);
        QTimer::singleShot(100, [dos] { delete dos; });
        QPointer<DOSOutputs> alive(dos);
        runOnce(*dos, helper(QStringLiteral("out one sleep 3000 out two")));
        QVERIFY(!alive);
        QCOMPARE(recorder.chunks, QStringList{QStringLiteral("one\n")});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The output box gathers pieces and inserts them together; reading it, clearing it and
    // the caret behave as if each piece had gone in at once.
    void outputBox()
    {
        OutputBox box;
        box.appendText("one\n");
        box.appendText(QString());
        box.appendText("two");
        QVERIFY(!box.isEmpty());
        QCOMPARE(box.text(), "one\ntwo");
        box.appendText("\r\nthree");
        QCoreApplication::processEvents();
        QCOMPARE(box.plainText(), "one\ntwo\nthree");
        QCOMPARE(box.position(), box.store().length());
        QVERIFY(!box.isUndoAvailable());

        box.appendText("lost");
        box.clear();
        QVERIFY(box.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(box.text(), QString());

        DOSOutputs dos;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &box, &OutputBox::appendText);
        runOnce(dos, helper(QStringLiteral("burst 5000")));
        QCOMPARE(box.text(), dos.Outputs());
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
        QTest::newRow("floods") << "pid flood" << 1;
    }
    void stopEndsEverything()
    {
        QFETCH(QString, arguments);
        QFETCH(int, processes);
        DOSOutputs dos;
        OutputBox box;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &box, &OutputBox::appendText);
        QString seen;
        bool stopping = false;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &dos, [&](const QString &chunk) {
            if (seen.size() < 1000)
                seen += chunk;
            if (!stopping && writtenPids(seen).size() == processes) {
                stopping = true;
                QTimer::singleShot(100, &dos, &DOSOutputs::stop);
            }
        });
        runOnce(dos, helper(arguments));
        QVERIFY(dos.wasStopped());
        QVERIFY(!dos.isRunning());
        const QList<qint64> pids = writtenPids(seen);
        QCOMPARE(pids.size(), processes);
        for (qint64 pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
        QVERIFY(!QGuiApplication::overrideCursor());
        // A later run is not taken for stopped.
        runOnce(dos, helper(QStringLiteral("out again")));
        QVERIFY(!dos.wasStopped());
        QCOMPARE(dos.Outputs(), "again\n");
    }

    // With an input pipe, what the owner writes is the program's standard input; closing it
    // gives the program end-of-file. Writing after the run ended, or without a pipe, is
    // refused and harms nothing.
    void input()
    {
        DOSOutputs dos;
        dos.setInputEnabled(true);
        QList<bool> accepted;
        connect(&dos, &DOSOutputs::runStarted, &dos, [&] {
            QVERIFY(dos.isInputOpen());
            accepted.append(dos.writeInput(QStringLiteral(u"first line\nzweite Zeile \u00e4")));
            accepted.append(dos.writeInput(QStringLiteral("\n")));
            dos.closeInput();
            accepted.append(dos.writeInput(QStringLiteral("after the end\n")));
        });
        const QString output = runOnce(dos, helper(QStringLiteral("echo-input")));
        QCOMPARE(output,
                 QStringLiteral(u"got: first line\ngot: zweite Zeile \u00e4\ninput: end\n"));
        QCOMPARE(accepted, QList<bool>({true, true, false}));
        QVERIFY(!dos.writeInput(QStringLiteral("after the run\n")));
        QVERIFY(!dos.isInputOpen());

        // A program that ends without reading its input: writing to it harms nothing.
        connect(&dos, &DOSOutputs::ReceiveOutputs, &dos, [&](const QString &chunk) {
            if (!chunk.isEmpty())
                dos.writeInput(QString(100000, u'x'));
        });
        QCOMPARE(runOnce(dos, helper(QStringLiteral("out bye"))), "bye\n");

        DOSOutputs noPipe;
        connect(&noPipe, &DOSOutputs::runStarted, &noPipe,
                [&] { accepted.append(noPipe.writeInput(QStringLiteral("x\n"))); });
        QCOMPARE(runOnce(noPipe, helper(QStringLiteral("stdin"))), "stdin: eof\n");
        QCOMPARE(accepted.constLast(), false);
    }

    // A program that closes its standard output goes on writing to standard error, and its
    // end is the run's end.
    void programClosesItsOutput()
    {
        DOSOutputs dos;
        const QString output =
            runOnce(dos, helper(QStringLiteral("out before close-stdout sleep 200 err after")));
        QCOMPARE(output, "before\nafter\n");
        QCOMPARE(dos.exitStatus(), std::optional<int>(0));
    }

    // A flood is held as a bounded tail: the box keeps the newest lines, says that earlier
    // output was dropped, and the output kept for the owner is bounded too.
    void floodIsBounded()
    {
        DOSOutputs dos;
        OutputBox box;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &box, &OutputBox::appendText);
        qint64 received = 0;
        connect(&dos, &DOSOutputs::ReceiveOutputs, &dos, [&](const QString &chunk) {
            received += chunk.size();
            if (received > 3 * OutputBox::MaxCharacters)
                dos.stop();
        });
        runOnce(dos, helper(QStringLiteral("flood")));
        QVERIFY(dos.wasStopped());
        QVERIFY(dos.Outputs().size() <= DOSOutputs::OutputsLimit);
        box.appendLine(StoppedLine());
        const QString text = box.text();
        QVERIFY(text.startsWith(OutputBox::droppedNotice() + "\n"));
        QVERIFY(text.endsWith("\n" + StoppedLine() + "\n"));
        QVERIFY(box.store().length() <= OutputBox::MaxCharacters);
        QVERIFY(box.store().lineCount() <= OutputBox::MaxLines + 1);
        // Whole lines of the program's follow the notice.
        QCOMPARE(box.store().lineLength(1), 79);
    }

    // Many short lines hit the line limit before the character limit.
    void lineLimit()
    {
        OutputBox box;
        for (int k = 0; k < OutputBox::MaxLines + 10; ++k)
            box.appendText(QString::number(k) + "\n");
        QCoreApplication::processEvents();
        const QStringList lines = box.text().split(u'\n');
        QCOMPARE(lines.first(), OutputBox::droppedNotice());
        QCOMPARE(lines.at(lines.size() - 2), QString::number(OutputBox::MaxLines + 9));
        QVERIFY(lines.size() <= OutputBox::MaxLines + 1);
        // The lines kept are the newest, in order.
        QCOMPARE(lines.at(1).toInt() + lines.size() - 3, OutputBox::MaxLines + 9);
    }

    // appendLine puts its line on a line of its own.
    void appendLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << ""
                               << "[x]\n";
        QTest::newRow("after a line break") << "a\n"
                                            << "a\n[x]\n";
        QTest::newRow("in the middle of a line") << "a"
                                                 << "a\n[x]\n";
    }
    void appendLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        OutputBox box;
        box.appendText(before);
        box.appendLine("[x]");
        QCOMPARE(box.text(), after);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestDOSOutputs)
#include "tst_dosoutputs.moc"
