// Zephlyn ending while a tool runs: each case quits the application, which no later case
// of the same process could survive, so CTest runs each function in a process of its own.
// Each case runs the application's event loop, as the program does, and quits it.
#include "ProcessTable.h"
#include "TestSupport.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "tools/ToolActivity.h"
#include "tools/ToolCommands.h"
#include "tools/ToolProcess.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

class TestToolQuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // Quitting during a run ends the program and its child, also when they ignore SIGTERM,
    // and the run says it was stopped.
    void quitDuringRun()
    {
        ToolProcess process;
        QString seen;
        QList<qint64> pids;
        connect(&process, &ToolProcess::standardOutput, &process, [&](const QString &text) {
            seen += text;
            if (pids.isEmpty() && seen.count(u'\n') >= 2) {
                for (const QString &line : seen.split(u'\n', Qt::SkipEmptyParts))
                    pids.append(line.section(u' ', 1).toLongLong());
                QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
            }
        });
        std::optional<ToolExit> exit;
        connect(&process, &ToolProcess::finished, &process, [&](const ToolExit &e) { exit = e; });
        process.setCommand(
            {QStringLiteral(TOOL_HELPER), {"pid", "ignore-term", "spawn", "sleep", "60000"}});
        process.start();
        QCoreApplication::exec();
        QCOMPARE(pids.size(), 2);
        for (qint64 pid : pids)
            QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
        QTRY_VERIFY(exit.has_value());
        QVERIFY(exit->stopped);
    }

    // Quitting during a compile ends javac, and nothing follows the compile.
    void quitDuringCompile()
    {
        const QString bin = m_env->scratch() + "/bin";
        writeFile(bin + "/javac", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n", true);
        qputenv("PATH", bin.toUtf8() + ":/usr/bin:/bin");
        const QString source = m_env->scratch() + "/src/Hello.java";
        writeFile(source, "public class Hello {\n}\n");
        TestFrame frame;
        frame.newDocument("public class Hello {\r\n}\r\n", source);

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
        startToolAction(ToolAction::RunApplication);
        QCoreApplication::exec();
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(pid), 2000);
        QTest::qWait(300);
        Messages::setModalHandler({});
        QCOMPARE(windows, QStringList());
        QVERIFY(!ToolActivity::instance().isBusy());
        for (EditorWindow *window : DocumentTable::openWindows())
            window->closeAgreed();
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestToolQuit)
#include "tst_toolquit.moc"
