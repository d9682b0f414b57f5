#include "TestSupport.h"
#include "tools/DOSOutputs.h"
#include "tools/OutputBox.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString helper(const QString &arguments)
{
    return QStringLiteral("\"" TOOL_HELPER "\" ") + arguments;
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
        dos.setCommandLine(helper(arguments));
        const QString returned = dos.ExecuteCommand();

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
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Command Line empty";
        QTest::newRow("blanks") << "   "
                                << "File or command not found";
        QTest::newRow("no such program") << "zephlyn-no-such-program -x"
                                         << "File or command not found";
        QTest::newRow("shell built-in") << "cd /"
                                        << "File or command not found";
        QTest::newRow("not executable") << "/etc/hostname"
                                        << "File or command not found";
        QTest::newRow("a folder") << "/tmp"
                                  << "File or command not found";
    }
    void failures()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, message);

        DOSOutputs dos;
        dos.ExecuteCommand(helper(QStringLiteral("out before")));
        QCOMPARE(dos.Outputs(), QStringLiteral("before\n"));
        dos.setCommandLine(QString());

        Recorder recorder(dos);
        QCOMPARE(dos.ExecuteCommand(commandLine), QString());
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
        const QString returned = dos.ExecuteCommand(helper(QStringLiteral("out x")));
        const QString failure = dos.failure();
        for (int fd : held)
            ::close(fd);
        QCOMPARE(returned, QString());
        QCOMPARE(failure, QStringLiteral("CreatePipe failed. Error: %1").arg(EMFILE));
    }

    // The argument replaces the command line; an empty argument runs the stored one; the
    // child starts in the current directory.
    void commandLineAndDirectory()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        DOSOutputs dos;
        dos.setCommandLine(helper(QStringLiteral("out stored")));
        const QString argumentRun = dos.ExecuteCommand(helper(QStringLiteral("cwd")));
        const QString storedRun = dos.ExecuteCommand();
        QDir::setCurrent(before);
        QCOMPARE(argumentRun, QDir(folder.path()).canonicalPath() + QLatin1Char('\n'));
        QCOMPARE(dos.CommandLine(), helper(QStringLiteral("cwd")));
        QCOMPARE(storedRun, argumentRun);
    }

    // Output is UTF-8; a character split between two reads arrives whole, and bytes that
    // are no UTF-8 are kept as lone surrogates.
    void decodesAcrossReads()
    {
        DOSOutputs dos;
        Recorder recorder(dos);
        dos.ExecuteCommand(helper(QStringLiteral("hex 61C3 sleep 300 hex A962FF")));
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
        dos.ExecuteCommand(helper(QStringLiteral("sleep 600")));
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
                nested.append(dos.ExecuteCommand(helper(QStringLiteral("out other"))));
        });
        QCOMPARE(dos.ExecuteCommand(helper(QStringLiteral("out first"))), "first\n");
        QCOMPARE(nested, QStringList{QString()});
        QCOMPARE(dos.CommandLine(), helper(QStringLiteral("out first")));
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
        dos->ExecuteCommand(helper(QStringLiteral("out one sleep 3000 out two")));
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
        dos.ExecuteCommand(helper(QStringLiteral("burst 5000")));
        QCOMPARE(box.text(), dos.Outputs());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestDOSOutputs)
#include "tst_dosoutputs.moc"
