// Zephlyn ending while a tool runs: each case quits the application, which no later case
// of the same process could survive, so CTest runs each function in a process of its own.
// A test has no running main event loop, where quit() does nothing: the tests quit with
// exit(0), which is what quit() does in the running program.
#include "ProcessTable.h"
#include "TestSupport.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "tools/DOSOutputs.h"
#include "tools/ToolCommands.h"
#include "tools/ToolTexts.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

struct EndedRun {
    QList<qint64> pids; // the helper's and its child's
    bool stopped = false;
};

// Runs the helper that writes its own and its child's process id and does `end` once both
// are known.
EndedRun runAndEnd(const std::function<void()> &end)
{
    DOSOutputs dos;
    QString seen;
    QList<qint64> pids;
    QObject::connect(&dos, &DOSOutputs::ReceiveOutputs, &dos, [&](const QString &chunk) {
        seen += chunk;
        if (pids.isEmpty() && seen.count(u'\n') >= 2) {
            for (const QString &line : seen.split(u'\n', Qt::SkipEmptyParts))
                pids.append(line.section(u' ', 1).toLongLong());
            QTimer::singleShot(100, end);
        }
    });
    dos.setCommand(
        {QStringLiteral(TOOL_HELPER), {"pid", "ignore-term", "spawn", "sleep", "60000"}});
    dos.ExecuteCommand();
    return {pids, dos.wasStopped()};
}

} // namespace

class TestToolQuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // Quitting during a run ends the program and its child and the run returns: the wait
    // for output does not go on after the quit.
    void quitDuringRun()
    {
        const EndedRun run = runAndEnd([] { QCoreApplication::exit(0); });
        QVERIFY(run.stopped);
        QCOMPARE(run.pids.size(), 2);
        for (qint64 pid : run.pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
    }

    // Quitting during a compile ends javac, and nothing follows the compile.
    void quitDuringCompile()
    {
        const QString bin = m_env->scratch() + "/bin";
        QDir().mkpath(bin);
        QFile fake(bin + "/javac");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n");
        fake.close();
        fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");

        const QString folder = m_env->scratch() + "/src";
        QDir().mkpath(folder);
        QFile source(folder + "/Hello.java");
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("public class Hello {\n}\n");
        source.close();
        TestFrame frame;
        frame.newDocument("public class Hello {\r\n}\r\n", source.fileName());

        QFile pidFile(bin + "/javac.pid");
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (pidFile.exists() && pidFile.size() > 0)
                QCoreApplication::exit(0);
        });
        poll.start(50);
        QStringList windows;
        Messages::setModalHandler([&](QDialog &dialog) {
            windows.append(dialog.objectName());
            return 0;
        });
        ShowCompileWindow(RunApplication);
        Messages::setModalHandler({});
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
        // The compile window may show what there is; no run follows.
        QVERIFY(!windows.contains("frmRunApp"));
        for (EditorWindow *window : DocumentTable::openWindows())
            window->closeAgreed();
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestToolQuit)
#include "tst_toolquit.moc"
