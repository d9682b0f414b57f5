/*
 * Checks the test-case functions mostly through QtTest data tables: each `_data` slot adds named
 * rows and its partner slot fetches one row at a time and compares. Name lists, byte arrays and
 * CaseRun values go straight into the pure functions. discoverTestCases, readExpectedOutput,
 * readArgumentsLine and saveTestCase run against files in a QTemporaryDir, which is removed with
 * its contents when the slot returns. The `described` helpers turn discovered cases into short
 * strings, so a whole discovery result, order included, compares as one QStringList.
 */
#include "testcases/OutputComparison.h"
#include "testcases/TestCaseFiles.h"
#include "testcases/TestCaseResult.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A program's test cases: the files that make them, the comparison of outputs, the results,
// and a new case written.

Q_DECLARE_METATYPE(CaseRun)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

using Outcome = CaseResult::Outcome;
using End = CaseRun::End;

// A case as the table writes it: its name and which of .in, .out and .args it has.
QString described(const TestCase &testCase)
{
    // Starts with "name:" and adds " in" only when the input path is exactly /p/A.tests/NAME.in,
    // or " in?" when it points anywhere else, so a path that does not follow from the name shows
    // up in a failed comparison. For example, name "f.in" with expected file /p/A.tests/f.in.out
    // gives "f.in: out".
    QString text = testCase.name + u':';
    // This must be the folder that discovery() passes to testCasesFromNames; with any other folder
    // every present file would read as "in?", "out?" or "args?".
    const QDir folder(QStringLiteral("/p/A.tests"));
    if (!testCase.inputFile.isEmpty())
        text += testCase.inputFile == folder.filePath(testCase.name + ".in") ? " in" : " in?";
    if (!testCase.expectedFile.isEmpty())
        text += testCase.expectedFile == folder.filePath(testCase.name + ".out") ? " out" : " out?";
    if (!testCase.argumentsFile.isEmpty())
        text +=
            testCase.argumentsFile == folder.filePath(testCase.name + ".args") ? " args" : " args?";
    return text;
}

// Keeps the cases in the order given, so comparing these lists also checks the order discovery
// produced.
QStringList described(const QList<TestCase> &cases)
{
    QStringList texts;
    for (const TestCase &testCase : cases)
        texts.append(described(testCase));
    return texts;
}

} // namespace

class TestTestCases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderOfSource()
    {
        // Only the file's own last suffix becomes ".tests"; the dot and blank in "my lab.v2" stay,
        // and the folder sits beside the source.
        QCOMPARE(testFolderFor("/home/me/java/Average.java"), "/home/me/java/Average.tests");
        QCOMPARE(testFolderFor("/home/me/my lab.v2/Lab_1.java"), "/home/me/my lab.v2/Lab_1.tests");
    }

    void discovery_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("cases");

        // Numbers compare by value (2 before 10) and letters without regard to case, yet "Case1"
        // and "case1" stay two cases, since names that differ only in case are different names.
        QTest::newRow("pairs, in the order of their numbers")
            << QStringList{"case10.in", "case10.out", "case2.out",
                           "case2.in",  "Case1.in",   "case1.out"}
            << QStringList{"Case1: in", "case1: out", "case2: in out", "case10: in out"};
        QTest::newRow("an input without expected output")
            << QStringList{"only.in"} << QStringList{"only: in"};
        QTest::newRow("expected output without input")
            << QStringList{"hello.out"} << QStringList{"hello: out"};
        // An .args file joins the case with the same name; with neither .in nor .out beside it, no
        // case is made.
        QTest::newRow("arguments go with their case, alone they make none")
            << QStringList{"a.in", "a.out", "a.args", "lonely.args"}
            << QStringList{"a: in out args"};
        // The expected order puts the quote and "-" names before the letters, and the non-ASCII
        // names last.
        QTest::newRow("names with blanks, quotes, a leading \"-\" and other letters")
            << QStringList{"two words.in",
                           "\"quoted\".in",
                           "-rf.in",
                           "-rf.out",
                           QStringLiteral(u"\u00fcber.out"),
                           QStringLiteral(u"\u6570\u5b57.in")}
            << QStringList{"\"quoted\": in", "-rf: in out", "two words: in",
                           QStringLiteral(u"\u00fcber: out"), QStringLiteral(u"\u6570\u5b57: in")};
        // Only the exact lowercase suffixes ".in" and ".out" count, after a non-empty name that
        // does not start with "."; only the last suffix is split off, so "f.in.out" is the case
        // "f.in" with an output and no input.
        QTest::newRow("other files, hidden files, bare suffixes and other cases of them")
            << QStringList{"README",    "Average.class", ".in",     ".out", ".hidden.in",
                           ".#lock.in", "a.in.swp",      "b.in~",   "C.IN", "d.Out",
                           "e.input",   "f.in",          "f.in.out"}
            << QStringList{"f: in", "f.in: out"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void discovery()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, cases);
        // Each row's file names go in unsorted; the expected list also fixes the order of the
        // cases.
        QCOMPARE(described(testCasesFromNames("/p/A.tests", files)), cases);
    }

    // The folder as it is on disk: files only; none when it is missing.
    void discoveryOnDisk()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        writeFile(folder.filePath("b.in"), "1 2\n");
        writeFile(folder.filePath("b.out"), "3\n");
        // A folder whose name ends in ".in" must not become a case.
        QVERIFY(folder.mkpath("sub.in"));
        writeFile(folder.filePath("a.out"), "x\n");
        // "a" comes back before "b" although it was written after them, so the result is sorted by
        // name rather than left in the order the directory lists it.
        const QList<TestCase> cases = discoverTestCases(dir.path());
        QCOMPARE(cases.size(), 2);
        // The fields are the name, then the input, expected and arguments paths; a file that is
        // absent leaves its path empty.
        QCOMPARE(cases.at(0), (TestCase{"a", {}, folder.filePath("a.out"), {}}));
        QCOMPARE(cases.at(1),
                 (TestCase{"b", folder.filePath("b.in"), folder.filePath("b.out"), {}}));
        // A folder that does not exist gives an empty list rather than a failure.
        QCOMPARE(discoverTestCases(folder.filePath("missing")), QList<TestCase>());
    }

    void nameOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // As text "t1…" would sort before "t9"; by value 9 comes before 10.
        QTest::newRow("numbers by value") << "t9"
                                          << "t10";
        // Leading zeros do not make a number larger: 7 before 8.
        QTest::newRow("leading zeros") << "t007"
                                       << "t8";
        QTest::newRow("letters without regard to case") << "apple"
                                                        << "Banana";
        QTest::newRow("a prefix first") << "case"
                                        << "case1";
        // Names equal but for case still get a strict order, upper case first, so the order of
        // cases never depends on chance.
        QTest::newRow("equal but for case") << "A"
                                            << "a";
    }
    void nameOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Checking both directions makes sure the order is strict: a before b and never b before
        // a.
        QVERIFY(testCaseNameLess(a, b));
        QVERIFY(!testCaseNameLess(b, a));
    }

    void comparison_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("actual");
        // A line number here counts from 1.
        QTest::addColumn<int>("firstDifferentLine"); // 0: equal

        QTest::newRow("equal") << QByteArray("Average is 15.0\n") << QByteArray("Average is 15.0\n")
                               << 0;
        // Carriage returns before line feeds are ignored.
        QTest::newRow("CR-LF expected, LF printed")
            << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << 0;
        // Blanks and tabs at the end of a line are ignored.
        QTest::newRow("blanks at the ends of lines")
            << QByteArray("a b\nc\n") << QByteArray("a b  \nc\t\n") << 0;
        // Blank lines at the end and a missing final line break are ignored: "a\n\n\n" equals "a".
        QTest::newRow("blank lines and no line break at the end")
            << QByteArray("a\n\n\n") << QByteArray("a") << 0;
        QTest::newRow("blanks at the start count")
            << QByteArray("a\n b\n") << QByteArray("a\nb\n") << 2;
        QTest::newRow("blanks inside count") << QByteArray("a b\n") << QByteArray("a  b\n") << 1;
        QTest::newRow("a blank line inside counts")
            << QByteArray("a\n\nb\n") << QByteArray("a\nb\n") << 2;
        QTest::newRow("the third line differs")
            << QByteArray("1\n2\n3\n4\n") << QByteArray("1\n2\nthree\n4\n") << 3;
        // When the output ends early, the first line it lacks is the one reported.
        QTest::newRow("output too short") << QByteArray("1\n2\n3\n") << QByteArray("1\n2\n") << 3;
        QTest::newRow("output too long") << QByteArray("1\n") << QByteArray("1\n2\n") << 2;
        QTest::newRow("case counts") << QByteArray("Yes\n") << QByteArray("yes\n") << 1;
        QTest::newRow("nothing expected, something printed")
            << QByteArray() << QByteArray("x") << 1;
        // "\n" is one blank line at the end, which is dropped, leaving both sides empty.
        QTest::newRow("both empty") << QByteArray("\n") << QByteArray() << 0;
        QTest::newRow("bytes that are not UTF-8 compare as they are")
            << QByteArray("caf\xe9\n") << QByteArray("caf\xe9\n") << 0;
        QTest::newRow("and differ as they are")
            << QByteArray("caf\xe9\n") << QByteArray("caf\xc3\xa9\n") << 1;
    }
    void comparison()
    {
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, actual);
        QFETCH(int, firstDifferentLine);
        QCOMPARE(compareOutputs(expected, actual),
                 (OutputComparison{firstDifferentLine == 0, firstDifferentLine}));
    }

    void results_data()
    {
        QTest::addColumn<CaseRun>("run");
        QTest::addColumn<std::optional<QByteArray>>("expected");
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QString>("problem");
        // The Outcome value is stored as an int and compared as one in results().
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");

        const std::optional<QByteArray> three("3\n");
        // "3\r\n" passes against "3\n" because the carriage return is ignored, as in the
        // comparison rows.
        QTest::newRow("passed") << CaseRun{End::Exited, 0} << three << QByteArray("3\r\n") << ""
                                << int(Outcome::Passed) << "passed";
        QTest::newRow("wrong output")
            << CaseRun{End::Exited, 0} << std::optional<QByteArray>("1\n2\n3\n")
            << QByteArray("1\n2\n4\n") << "" << int(Outcome::WrongOutput)
            << "wrong output (line 3)";
        // A nonzero exit status is judged before the output, so matching output does not save the
        // case.
        QTest::newRow("an exception: exit status 1, whatever the output")
            << CaseRun{End::Exited, 1} << three << QByteArray("3\n") << ""
            << int(Outcome::RuntimeError) << "runtime error (exit status 1)";
        // For a signal the text gives the signal's number rather than an exit status.
        QTest::newRow("a crash") << CaseRun{End::Signalled, 11} << three << QByteArray() << ""
                                 << int(Outcome::RuntimeError) << "runtime error (signal 11)";
        // The "10 s" comes from the time limit that results() passes to caseResultText, not from
        // the run.
        QTest::newRow("time limit") << CaseRun{End::TimeLimit, 0} << three << QByteArray("3\n")
                                    << "" << int(Outcome::TimeLimit) << "time limit (10 s)";
        // The "16 MB" likewise comes from the output limit passed to caseResultText.
        QTest::newRow("output without end")
            << CaseRun{End::OutputLimit, 0} << three << QByteArray("yyyy") << ""
            << int(Outcome::OutputLimit) << "output limit (16 MB)";
        QTest::newRow("stopped comes first") << CaseRun{End::Stopped, 0} << three << QByteArray()
                                             << "" << int(Outcome::Stopped) << "stopped";
        QTest::newRow("no expected output")
            << CaseRun{End::Exited, 0} << std::optional<QByteArray>() << QByteArray("3\n") << ""
            << int(Outcome::NoExpectedOutput) << "no expected output";
        // Same run and output as the row above, but a non-empty problem turns the case into
        // BadCase, and the problem text is shown unchanged.
        QTest::newRow("expected output that cannot be used")
            << CaseRun{End::Exited, 0} << std::optional<QByteArray>() << QByteArray("3\n")
            << "big.out is larger than a case's output may be (16 MB)." << int(Outcome::BadCase)
            << "big.out is larger than a case's output may be (16 MB).";
    }
    void results()
    {
        QFETCH(CaseRun, run);
        QFETCH(std::optional<QByteArray>, expected);
        QFETCH(QByteArray, actual);
        QFETCH(QString, problem);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        // judgeCase takes a view; it points into `expected`, which lives until the slot ends.
        std::optional<QByteArrayView> expectedView;
        if (expected)
            expectedView = *expected;
        const CaseResult result = judgeCase(run, expectedView, actual, problem);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.run, run);
        // 10 and 16 are the time limit in seconds and the output limit in MB that appear in the
        // expected texts.
        QCOMPARE(caseResultText(result, 10, 16), text);
    }

    // Expected output is read as bytes, up to the limit; arguments are one line.
    void caseFiles()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // Bytes that are not UTF-8 and a CR-LF ending must come back exactly, with no decoding and
        // no change of line breaks.
        const QByteArray legacy("Caf\xe9 \x93quoted\x94\r\n");
        writeFile(folder.filePath("legacy.out"), legacy);
        QCOMPARE(readExpectedOutput(folder.filePath("legacy.out"), 100).bytes, legacy);
        QCOMPARE(readExpectedOutput(folder.filePath("legacy.out"), 100).problem, QString());

        // 3 << 20 is 3 MiB of output against a limit of 2 << 20, 2 MiB: over the limit, so no
        // bytes are kept and the problem names the file and the limit in MB.
        writeFile(folder.filePath("big.out"), QByteArray(3 << 20, 'x'));
        const ExpectedOutput big = readExpectedOutput(folder.filePath("big.out"), 2 << 20);
        QCOMPARE(big.bytes, QByteArray());
        QCOMPARE(big.problem, "big.out is larger than a case's output may be (2 MB).");
        // Only the start of the message is fixed; the reason that follows is not checked.
        QVERIFY(readExpectedOutput(folder.filePath("missing.out"), 100)
                    .problem.startsWith("missing.out cannot be read: "));

        // Only the first line counts, without its CR-LF, and it is decoded as UTF-8 so "ü"
        // survives.
        writeFile(folder.filePath("a.args"),
                  QStringLiteral(u"-n 3 \"two words\" \u00fcber\r\nsecond line\n").toUtf8());
        QCOMPARE(readArgumentsLine(folder.filePath("a.args")),
                 QStringLiteral(u"-n 3 \"two words\" \u00fcber"));
        // A missing arguments file gives an empty line, not a problem.
        QCOMPARE(readArgumentsLine(folder.filePath("none.args")), QString());
    }

    void nameProblems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // An empty problem means the name is accepted.
        QTest::newRow("fine") << "case 1"
                              << "";
        QTest::newRow("quotes, a leading minus, other letters")
            << QStringLiteral(u"-\"dr\u00fcben\"") << "";
        QTest::newRow("empty") << ""
                               << "Please give the test case a name.";
        // A name of blanks alone counts as empty.
        QTest::newRow("blanks only") << "   "
                                     << "Please give the test case a name.";
        QTest::newRow("a blank at the end") << "case "
                                            << "A test case name cannot begin or end with a blank.";
        QTest::newRow("hidden") << ".case"
                                << "A test case name cannot begin with \".\".";
        QTest::newRow("a folder") << "a/b"
                                  << "A test case name cannot contain \"/\".";
        QTest::newRow("a line break")
            << "a\nb"
            << "A test case name cannot contain line breaks or control characters.";
        // 0xdc80 is a lone UTF-16 surrogate, which is not valid text.
        QTest::newRow("a lone surrogate") << QString(QChar(0xdc80))
                                          << "A test case name cannot contain characters that are "
                                             "not text.";
        // 200 characters of U+00E9 take 2 UTF-8 bytes each, 400 bytes in all, over 250, so the
        // limit counts encoded bytes rather than characters.
        QTest::newRow("too long") << QString(200, QChar(0xe9))
                                  << "A test case name can be at most 250 bytes long.";
    }
    void nameProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(testCaseNameProblem(name), problem);
    }

    // A new case is written whole and found again; an existing one is replaced only when the
    // caller says so.
    void saveCase()
    {
        QTemporaryDir dir;
        // Average.tests does not exist yet; the save has to create it.
        const QString folder = QDir(dir.path()).filePath("Average.tests");
        const QDir tests(folder);
        const QString name = QStringLiteral(u"-two \"w\u00f6rds\"");
        // The fields are the name, the input text, an input file to copy (empty here), the
        // expected output and the optional arguments line.
        const NewTestCase first{name, "10 20\n30\n", {}, "Average is 20.0\n", QString("-v")};
        QCOMPARE(int(saveTestCase(folder, first, false).status),
                 int(SaveCaseResult::Status::Saved));
        QCOMPARE(readFile(tests.filePath(name + ".in")), "10 20\n30\n");
        QCOMPARE(readFile(tests.filePath(name + ".out")), "Average is 20.0\n");
        // The arguments line is saved with a line feed added.
        QCOMPARE(readFile(tests.filePath(name + ".args")), "-v\n");
        QCOMPARE(discoverTestCases(folder).size(), 1);
        QCOMPARE(discoverTestCases(folder).first().name, name);

        const NewTestCase second{name, "1\n", {}, "Average is 1.0\n", std::nullopt};
        // Without the replace flag an existing case is reported as Exists and its files are left
        // as they were.
        const SaveCaseResult refused = saveTestCase(folder, second, false);
        QCOMPARE(int(refused.status), int(SaveCaseResult::Status::Exists));
        QCOMPARE(readFile(tests.filePath(name + ".in")), "10 20\n30\n");

        QCOMPARE(int(saveTestCase(folder, second, true).status),
                 int(SaveCaseResult::Status::Saved));
        QCOMPARE(readFile(tests.filePath(name + ".in")), "1\n");
        QCOMPARE(readFile(tests.filePath(name + ".out")), "Average is 1.0\n");
        // Replacing with no arguments removes the old .args file rather than leaving it behind.
        QVERIFY(!QFileInfo::exists(tests.filePath(name + ".args")));
        // Hidden files are counted too, so no leftover or temporary files may remain beside the
        // two the case has.
        QCOMPARE(tests.entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Input copied from a run's input file; a bad name or a folder that cannot be made
    // writes nothing and says why.
    void saveCaseOtherwise()
    {
        QTemporaryDir dir;
        const QDir scratch(dir.path());
        // 3 MiB of input, larger than a single small write, must be copied whole.
        writeFile(scratch.filePath("data.txt"), QByteArray(3 << 20, '7'));
        const QString folder = scratch.filePath("P.tests");
        // With no input text and an input file given, the .in file takes that file's bytes.
        QCOMPARE(int(saveTestCase(folder,
                                  {"from file", {}, scratch.filePath("data.txt"), "x\n", {}}, false)
                         .status),
                 int(SaveCaseResult::Status::Saved));
        QCOMPARE(readFile(QDir(folder).filePath("from file.in")), QByteArray(3 << 20, '7'));

        // The name is checked before anything is written, with the same message
        // testCaseNameProblem gives.
        const SaveCaseResult invalid = saveTestCase(folder, {"a/b", "1", {}, "2", {}}, false);
        QCOMPARE(int(invalid.status), int(SaveCaseResult::Status::Invalid));
        QCOMPARE(invalid.message, "A test case name cannot contain \"/\".");

        // An input file that cannot be read makes the save fail with a message about the .in file
        // it could not write.
        const SaveCaseResult missingInput =
            saveTestCase(folder, {"gone", {}, scratch.filePath("missing.txt"), "2", {}}, false);
        QCOMPARE(int(missingInput.status), int(SaveCaseResult::Status::Failed));
        QVERIFY2(missingInput.message.startsWith("gone.in cannot be written: "),
                 qPrintable(missingInput.message));

        // A plain file where a folder is needed means "file/Q.tests" cannot be created.
        writeFile(scratch.filePath("file"), "not a folder");
        const SaveCaseResult noFolder =
            saveTestCase(scratch.filePath("file/Q.tests"), {"a", "1", {}, "2", {}}, false);
        QCOMPARE(int(noFolder.status), int(SaveCaseResult::Status::Failed));
        // Neither the bad name nor the missing input left anything in P.tests: only the first
        // case's two files are there.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"from file.in", "from file.out"}));
    }
};

// Runs the slots with a QCoreApplication; no widgets are needed here.
QTEST_GUILESS_MAIN(TestTestCases)
#include "tst_testcases.moc"
