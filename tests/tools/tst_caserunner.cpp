/*
 * Runs CaseRunner, RunTestsWindow and the Run Tests command against real child processes. Each
 * case's program is a /bin/sh script, so every test sets how input is read, what is printed, how
 * the program exits and how long it takes without compiling anything. Case folders are written
 * into TestEnvironment's scratch folder and found again with discoverTestCases. runAll gathers
 * caseFinished outcomes by index until allFinished, while the last slot needs javac and drives the
 * whole command through startToolAction and the Messages handlers.
 */
#include "settings/Settings.h"
#include "tools/CaseRunner.h"
#include "tools/OutputBox.h"
#include "tools/RunTestsWindow.h"
#include "tools/ToolActivity.h"
#include "tools/ToolCommands.h"
#include "ui/Messages.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

namespace {

// A program of the test's own as a shell script: the runner runs any command.
ToolCommand script(const QString &text)
{
    // With "sh -c TEXT sh" the last "sh" becomes $0, so "$@" in the script holds exactly the
    // arguments the runner appends.
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), text, QStringLiteral("sh")}};
}

// A test folder holding the given files (name, contents).
QString writeCases(const QString &folder, const QList<std::pair<const char *, QByteArray>> &files)
{
    // mkpath also makes missing parent folders; the folder is returned so a call can be passed on
    // as an argument.
    QDir().mkpath(folder);
    for (const auto &[name, bytes] : files)
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), bytes);
    return folder;
}

// Runs `cases` and waits for the end; the outcomes in case order.
QList<CaseRunner::Outcome> runAll(CaseRunner &runner, const ToolCommand &command,
                                  const QString &folder, const QList<TestCase> &cases,
                                  CaseRunner::Limits limits = {})
{
    // Sized to the number of cases and filled by index, so outcomes come back in case order; a
    // case that never reports keeps a default Outcome.
    QList<CaseRunner::Outcome> outcomes(cases.size());
    QObject::connect(
        &runner, &CaseRunner::caseFinished, &runner,
        [&](int index, const CaseRunner::Outcome &outcome) { outcomes[index] = outcome; });
    // The spy exists before start() so an allFinished signal is caught even if it comes early.
    QSignalSpy done(&runner, &CaseRunner::allFinished);
    runner.start(command, folder, cases, limits);
    // QVERIFY returns from its function on failure, which only compiles in a void function, so it
    // runs inside a lambda; on a timeout the test is marked failed and the outcomes so far are
    // returned.
    [&] { QVERIFY(done.wait(30000)); }();
    return outcomes;
}

} // namespace

class TestCaseRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case's input reaches the program, its arguments follow the command, and each
    // result is judged: passed, wrong output at its line, no expected output, a runtime error.
    void judgesEveryCase()
    {
        TestEnvironment env;
        const QString folder = env.scratch() + QStringLiteral("/Echo.tests");
        writeCases(folder, {{"a.in", "1\n2\n"},
                            {"a.out", "args:\n1\n2  \n\n"},
                            {"b.in", "1\n2\n"},
                            {"b.out", "args:\n1\n3\n"},
                            {"c.in", "x\n"},
                            {"d.args", "\"two words\" -x @file\n"},
                            {"d.out", "args:two words|-x|@file|\n"},
                            {"e.in", "fail\n"},
                            {"e.out", "\n"}});
        CaseRunner runner;
        const auto outcomes = runAll(
            runner,
            script(QStringLiteral("printf 'args:'; for a in \"$@\"; do printf '%s|' \"$a\"; done; "
                                  "echo; while read l; do [ \"$l\" = fail ] && exit 3; "
                                  "echo \"$l\"; done")),
            env.scratch(), discoverTestCases(folder));
        // Five cases, a to e; d exists through its .args and .out alone.
        QCOMPARE(outcomes.size(), 5);
        using Outcome = CaseResult::Outcome;
        QCOMPARE(outcomes[0].result.outcome, Outcome::Passed);
        QCOMPARE(outcomes[1].result.outcome, Outcome::WrongOutput);
        QCOMPARE(outcomes[1].result.firstDifferentLine, 3);
        QCOMPARE(outcomes[2].result.outcome, Outcome::NoExpectedOutput);
        // Output is kept even when there is nothing to compare it with.
        QCOMPARE(outcomes[2].output, QByteArray("args:\nx\n"));
        QCOMPARE(outcomes[3].result.outcome, Outcome::Passed); // no input: end of input at once
        QCOMPARE(outcomes[4].result.outcome, Outcome::RuntimeError);
        QCOMPARE(outcomes[4].result.run.exitStatus, 3);
    }

    // The runner ends a case at its time limit and at its output limit, and goes on.
    void limits()
    {
        TestEnvironment env;
        const QString folder = env.scratch() + QStringLiteral("/Slow.tests");
        writeCases(folder, {{"1-sleeps.in", "sleep\n"},
                            {"2-floods.in", "flood\n"},
                            {"3-quick.in", "quick\n"},
                            {"3-quick.out", "quick\n"}});
        CaseRunner runner;
        CaseRunner::Limits limits;
        // One second, well under the 60 s that "sleep" waits.
        limits.timeSeconds = 1;
        // 64 KiB, which "yes" passes at once.
        limits.outputBytes = 64 * 1024;
        const auto outcomes =
            runAll(runner,
                   script(QStringLiteral("read l; case $l in sleep) exec sleep 60;; "
                                         "flood) exec yes;; *) echo $l;; esac")),
                   env.scratch(), discoverTestCases(folder), limits);
        QCOMPARE(outcomes[0].result.outcome, CaseResult::Outcome::TimeLimit);
        QCOMPARE(outcomes[1].result.outcome, CaseResult::Outcome::OutputLimit);
        // The kept output is cut at exactly the limit.
        QCOMPARE(outcomes[1].output.size(), limits.outputBytes);
        // The runner goes on after a case that hit a limit.
        QCOMPARE(outcomes[2].result.outcome, CaseResult::Outcome::Passed);
    }

    // Stop ends the case that runs and gives the rest up.
    void stopEndsTheRest()
    {
        TestEnvironment env;
        const QString folder = env.scratch() + QStringLiteral("/Stop.tests");
        writeCases(folder, {{"a.in", "x\n"}, {"b.in", "x\n"}, {"c.in", "x\n"}});
        CaseRunner runner;
        // Filled by index from caseFinished; a case that never reports keeps the default value and
        // fails the comparison.
        QList<CaseResult::Outcome> ends(3);
        connect(&runner, &CaseRunner::caseFinished, &runner,
                [&](int index, const CaseRunner::Outcome &outcome) {
                    ends[index] = outcome.result.outcome;
                });
        QSignalSpy started(&runner, &CaseRunner::caseStarted);
        QSignalSpy done(&runner, &CaseRunner::allFinished);
        runner.start(script(QStringLiteral("exec sleep 60")), env.scratch(),
                     discoverTestCases(folder), {});
        // The first case may already have started before the spy waits, so a count of one is
        // accepted.
        QVERIFY(started.count() == 1 || started.wait());
        runner.stop();
        QVERIFY(done.wait(10000));
        // The running case and the two that never began all end as Stopped.
        QCOMPARE(ends, QList<CaseResult::Outcome>(3, CaseResult::Outcome::Stopped));
        // Stop came while the first case was running, so no later case was started.
        QCOMPARE(started.count(), 1);
    }

    // The window: a row per case with its result, the summary, and a failed case's outputs
    // side by side.
    void window()
    {
        TestEnvironment env;
        // The test folder Upper.tests sits beside this source.
        const QString source = env.scratchFile(QStringLiteral("Upper.java"));
        const QString folder = env.scratch() + QStringLiteral("/Upper.tests");
        writeCases(folder, {{"one.in", "ab\n"},
                            {"one.out", "AB\n"},
                            {"two.in", "cd\nef\n"},
                            {"two.out", "CD\nXY\n"}});
        // The script upper-cases its input and writes "oops" to standard error; the test calls
        // nothing to start the run and only waits for the window to stop running.
        RunTestsWindow window(source, script(QStringLiteral("tr a-z A-Z; echo oops >&2")),
                              env.scratch());
        // A current row is chosen before the run ends, so the check below shows the window still
        // moves to the first failed case.
        window.table()->setCurrentCell(0, 0); // as the table's focus does on screen
        QTRY_VERIFY_WITH_TIMEOUT(!window.isRunning(), 20000);
        QCOMPARE(window.table()->item(0, 1)->text(), QStringLiteral("passed"));
        QCOMPARE(window.table()->item(1, 1)->text(), QStringLiteral("wrong output (line 2)"));
        QCOMPARE(window.summary()->text(), QStringLiteral("1 passed, 1 wrong output"));
        QCOMPARE(window.table()->currentRow(), 1); // the first case that failed
        QCOMPARE(window.expectedBox()->text(), QStringLiteral("CD\nXY\n"));
        QCOMPARE(window.actualBox()->text(), QStringLiteral("CD\nEF\n"));
        // In the actual output the differing line is selected.
        QCOMPARE(window.actualBox()->selectedText(), QStringLiteral("EF"));
        // Standard error shown is that of the selected case.
        QCOMPARE(window.errorBox()->text(), QStringLiteral("oops\n"));
    }

    // Run Tests on the active document: compiled with the JDK as F6 does, then each case run
    // with the class Run Application would propose; without cases, a message says where they go.
    void runTestsCommand()
    {
        // Compiling the Java source needs javac; without it the slot is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("javac")).isEmpty())
            QSKIP("no javac on the search path");
        TestEnvironment env;
        const QString source = env.scratch() + QStringLiteral("/Doubler.java");
        const QByteArray program =
            "import java.util.Scanner;\n"
            "public class Doubler {\n"
            "    public static void main(String[] args) {\n"
            "        Scanner in = new Scanner(System.in);\n"
            "        while (in.hasNextInt()) System.out.println(2 * in.nextInt());\n"
            "    }\n"
            "}\n";
        writeFile(source, program);
        TestFrame frame;
        frame.newDocument(QString::fromUtf8(program).replace(u'\n', QStringLiteral("\r\n")),
                          source);

        // The first run comes before Doubler.tests exists, so it ends with the message about where
        // cases go.
        startToolAction(ToolAction::RunTests);
        QTRY_VERIFY_WITH_TIMEOUT(!ToolActivity::instance().isBusy(), 60000);
        // value(0) gives an empty message when nothing was asked, so a missing message fails the
        // comparison instead of crashing.
        QCOMPARE(Messages::takeAsked().value(0).text, noTestCasesText(source));

        const QString folder = env.scratch() + QStringLiteral("/Doubler.tests");
        // "one" doubles 1 and 2 into 2 and 4 and passes; "two" prints 10 where 11 is expected.
        writeCases(
            folder,
            {{"one.in", "1 2\n"}, {"one.out", "2\n4\n"}, {"two.in", "5\n"}, {"two.out", "11\n"}});
        QString summary;
        // The results window is shown modally, so the handler polls until its run ends, for at
        // most 60 s, reads the summary, and returns 0; any other dialog also gets 0 at once.
        Messages::setModalHandler([&](QDialog &dialog) {
            auto *window = qobject_cast<RunTestsWindow *>(&dialog);
            if (!window)
                return 0;
            QElapsedTimer waited;
            waited.start();
            while (window->isRunning() && waited.elapsed() < 60000)
                QTest::qWait(50);
            summary = window->summary()->text();
            return 0;
        });
        startToolAction(ToolAction::RunTests);
        QTRY_VERIFY_WITH_TIMEOUT(!summary.isEmpty(), 60000);
        // The empty handler replaces this one once the summary has been read.
        Messages::setModalHandler({});
        QCOMPARE(summary, QStringLiteral("1 passed, 1 wrong output"));
        // The command's activity must end before the slot returns.
        QTRY_VERIFY_WITH_TIMEOUT(!ToolActivity::instance().isBusy(), 10000);
    }
};

// A full application object is needed, since this test makes widgets.
QTEST_MAIN(TestCaseRunner)
#include "tst_caserunner.moc"
