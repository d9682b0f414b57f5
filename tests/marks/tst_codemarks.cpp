#include "TestSupport.h"
#include "checking/CheckerLaunch.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "marks/CodeMarks.h"
#include "marks/WindowMarks.h"
#include "ui/Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <utime.h>

namespace {

// "line:column" of each mark shown, in order.
QStringList places(const EditorWindow &window)
{
    QStringList result;
    for (const TextMark &mark : window.textBox()->textMarks())
        result.append(QStringLiteral("%1:%2").arg(mark.line).arg(mark.column));
    return result;
}

QString caretPlace(const EditorWindow &window)
{
    const TextBox &text = *window.textBox();
    const int line = text.store().lineOfPosition(text.position());
    return QStringLiteral("%1:%2").arg(line + 1).arg(text.position() -
                                                     text.store().lineStart(line) + 1);
}

void putCaret(TextBox &text, int line, int column)
{
    text.moveCaret(text.store().lineStart(line - 1) + column - 1);
}

// The marks of a check as the user typed.
const Marks &typingMarks(const EditorWindow &window)
{
    return CodeMarks::instance().marksOf(window)->typingMarks();
}

// Our checker run by the java of the search path; empty when either is missing.
std::optional<CheckerCommand> realChecker()
{
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (java.isEmpty() || !QFileInfo::exists(QStringLiteral(CHECKER_JAR)))
        return std::nullopt;
    return CheckerLaunch::command(java, QStringLiteral(CHECKER_JAR));
}

// The stand-in checker, whose starts follow `scripts` in turn (see fake_checker.cpp).
CheckerCommand fakeChecker(const QString &folder, const QStringList &scripts)
{
    QStringList arguments{QDir(folder).filePath(QStringLiteral("starts"))};
    for (const QString &script : scripts) {
        if (arguments.size() > 1)
            arguments.append(QStringLiteral("--"));
        arguments.append(script.split(u' '));
    }
    return {QStringLiteral(FAKE_CHECKER), arguments, {}};
}

} // namespace

class TestCodeMarks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<TestFrame> m_frame;

    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = QDir(m_environment->scratch()).filePath(name);
        writeFile(path, text);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_environment = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        CodeMarks::install();
    }
    void cleanupTestCase()
    {
        m_frame.reset();
        m_environment.reset();
    }
    void cleanup()
    {
        for (EditorWindow *window : DocumentTable::openWindows())
            window->closeAgreed();
        CodeMarks::instance().setCheckerCommand(std::nullopt);
        CodeMarks::markCompileOutput(QString(), QString());
    }

    // javac's output names files relative to the folder it ran in: each open window gets
    // those of its file; a file opened later gets its own, unless it changed since.
    void marksAfterCompile()
    {
        const QString folder = m_environment->scratch();
        const QString a =
            write(QStringLiteral("A.java"),
                  "class A {\n    int x = y;\n    void f() {\n        g()\n    }\n}\n");
        const QString b = write(QStringLiteral("B.java"), "class B {\n    int y = z;\n}\n");
        const QString c = write(QStringLiteral("C.java"), "class C {\n    int q = r;\n}\n");
        EditorWindow *windowA = openDocumentFile(a);
        QVERIFY(windowA);
        const QString output = QStringLiteral("A.java:2: error: cannot find symbol\n"
                                              "    int x = y;\n"
                                              "            ^\n"
                                              "  symbol:   variable y\n"
                                              "  location: class A\n"
                                              "A.java:4: error: ';' expected\n"
                                              "        g()\n"
                                              "           ^\n"
                                              "B.java:2: warning: [cast] redundant cast\n"
                                              "    int y = z;\n"
                                              "        ^\n"
                                              "C.java:2: error: cannot find symbol\n"
                                              "    int q = r;\n"
                                              "            ^\n"
                                              "3 errors\n"
                                              "1 warning\n");
        CodeMarks::markCompileOutput(output, folder);
        QCOMPARE(places(*windowA), (QStringList{"2:13", "4:12"}));
        const TextMark &missing = windowA->textBox()->textMarks().at(1);
        QCOMPARE(missing.endColumn, 13);
        QCOMPARE(missing.message, QStringLiteral("';' expected"));
        QVERIFY(windowA->textBox()->textMarks().at(0).message.contains(u"variable y"));

        EditorWindow *windowB = openDocumentFile(b);
        QCOMPARE(places(*windowB), QStringList{"2:9"});
        QCOMPARE(windowB->textBox()->textMarks().at(0).severity, TextMark::Severity::Warning);

        // C changed on disk after the compile: its marks would sit on the wrong text.
        writeFile(c, "class C {\n\n    int q = r;\n}\n");
        const qint64 later = QFileInfo(c).lastModified().toSecsSinceEpoch() + 5;
        const utimbuf times{later, later};
        QCOMPARE(utime(QFile::encodeName(c).constData(), &times), 0);
        EditorWindow *windowC = openDocumentFile(c);
        QVERIFY(places(*windowC).isEmpty());

        // A window changed since its save: javac read another text than it shows.
        QTest::keyClick(windowB->textBox(), Qt::Key_Return);
        CodeMarks::markCompileOutput(output, folder);
        QVERIFY(places(*windowB).isEmpty());
        QCOMPARE(places(*windowA), (QStringList{"2:13", "4:12"}));
        windowB->textBox()->undo();
        QVERIFY(!windowB->document().isModified());

        // The next compile replaces every mark, in every window.
        CodeMarks::markCompileOutput(QStringLiteral("B.java:1: error: x\nclass B {\n^\n"), folder);
        QVERIFY(places(*windowA).isEmpty());
        QCOMPARE(places(*windowB), QStringList{"1:1"});
    }

    // Next Error walks the marks of every window in the order of the windows, and round;
    // Previous Error walks back.
    void nextErrorThroughTwoWindows()
    {
        const QString folder = m_environment->scratch();
        const QString a = write(QStringLiteral("A.java"), "class A {\n x;\n\n y;\n}\n");
        const QString b = write(QStringLiteral("B.java"), "class B {\n\n z;\n}\n");
        EditorWindow *windowA = openDocumentFile(a);
        EditorWindow *windowB = openDocumentFile(b);
        CodeMarks::markCompileOutput(QStringLiteral("A.java:2: error: a2\n x;\n ^\n"
                                                    "A.java:4: error: a4\n y;\n ^\n"
                                                    "B.java:3: error: b3\n z;\n ^\n"),
                                     folder);
        windowA->subWindow()->mdiArea()->setActiveSubWindow(windowA->subWindow());
        putCaret(*windowA->textBox(), 1, 1);
        const QList<std::pair<bool, QString>> steps{
            {true, "A 2:2"},  {true, "A 4:2"},  {true, "B 3:2"},  {true, "A 2:2"},
            {false, "B 3:2"}, {false, "A 4:2"}, {false, "A 2:2"},
        };
        for (const auto &[forward, expected] : steps) {
            forward ? CodeMarks::goToNextMark() : CodeMarks::goToPreviousMark();
            EditorWindow *active = activeEditorWindow();
            QVERIFY(active == windowA || active == windowB);
            const QString where =
                (active == windowA ? QStringLiteral("A ") : QStringLiteral("B ")) +
                caretPlace(*active);
            QCOMPARE(where, expected);
        }
        QCOMPARE(windowA->statusBar()->currentMessage(), QStringLiteral("a2"));
    }

    // Our checker, on the JDK of the search path, marks the window's text as it stands a
    // moment after typing pauses, and takes a mark away once its error is fixed.
    void marksAsYouType_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("fixLine"); // a line whose error the test then fixes, or 0
        QTest::addColumn<QString>("fixed");

        QTest::newRow("two errors on two lines")
            << QByteArray("public class Two {\n    void f() {\n        int a = \"x\";\n"
                          "        b = 1;\n    }\n}\n")
            << QStringList{"3:17", "4:9"} << 4 << "        int b = 1;";
        QTest::newRow("not Java at all")
            << QByteArray("this is not Java at all {{ ~~\n") << QStringList{"1:1"} << 0 << "";
    }
    void marksAsYouType()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QFETCH(int, fixLine);
        QFETCH(QString, fixed);
        const std::optional<CheckerCommand> checker = realChecker();
        if (!checker)
            QSKIP("No java on the search path, or the checker was not built");
        CodeMarks::instance().setCheckerCommand(checker);
        const QString name = QStringLiteral("Two.java");
        EditorWindow *window = openDocumentFile(write(name, text));
        TextBox &box = *window->textBox();
        putCaret(box, 1, 1);
        QTest::keyClick(&box, Qt::Key_Space);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(!typingMarks(*window).isEmpty(), 60000);
        QCOMPARE(places(*window), expected);
        if (fixLine == 0)
            return;
        const int start = box.store().lineStart(fixLine - 1);
        EditorView &view = box;
        view.setSelection(start, start + box.store().lineLength(fixLine - 1));
        view.replaceSelection(fixed);
        // The line edited loses its mark at once; the check then confirms the rest.
        QVERIFY(!places(*window).contains(expected.last()));
        QTRY_COMPARE_WITH_TIMEOUT(places(*window), expected.mid(0, expected.size() - 1), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(typingMarks(*window).size() == expected.size() - 1, 20000);
    }

    // A checker that dies half-way through an answer, or writes garbage, is started again;
    // the marks stay as they were until a good answer replaces them.
    void brokenCheckerLeavesMarks_data()
    {
        QTest::addColumn<QString>("firstStart");
        QTest::newRow("crash mid-answer") << "ready answer half";
        QTest::newRow("garbage") << "ready answer garbage";
    }
    void brokenCheckerLeavesMarks()
    {
        QFETCH(QString, firstStart);
        QTemporaryDir folder;
        CodeMarks::instance().setCheckerCommand(
            fakeChecker(folder.path(), {firstStart, QStringLiteral("ready answer")}));
        EditorWindow *window = openDocumentFile(write(QStringLiteral("F.java"), "class F {}\n"));
        TextBox &box = *window->textBox();
        putCaret(box, 1, 11);
        QTest::keyClicks(&box, QStringLiteral("a"));
        // The stand-in answers with one error on line 1 whose message is the text's first line.
        QTRY_COMPARE_WITH_TIMEOUT(places(*window), QStringList{"1:1"}, 20000);
        QCOMPARE(box.textMarks().at(0).message, QStringLiteral("class F {}a"));
        const qint64 first = CodeMarks::instance().checker().processId();

        // A line above: the mark moves down with its line, and stays there until the new
        // answer, which the restarted checker gives.
        putCaret(box, 1, 1);
        QTest::keyClick(&box, Qt::Key_Return);
        putCaret(box, 1, 1);
        QTest::keyClicks(&box, QStringLiteral("b"));
        QElapsedTimer waited;
        waited.start();
        while (places(*window) != QStringList{"1:1"}) {
            QVERIFY2(waited.elapsed() < 20000, "no answer after the checker broke");
            QCOMPARE(places(*window), QStringList{"2:1"});
            QTest::qWait(5);
        }
        QCOMPARE(box.textMarks().at(0).message, QStringLiteral("b\nclass F {}a"));
        QVERIFY(CodeMarks::instance().checker().processId() != first);
    }

    // Without a checker the status bar says why, and a compile's marks still show.
    void unavailableCheckerSaysWhy()
    {
        CodeMarks::instance().setCheckerCommand(
            CheckerLaunch::command(QString(), QStringLiteral(CHECKER_JAR)));
        EditorWindow *window = openDocumentFile(write(QStringLiteral("U.java"), "class U {\n"));
        QTest::keyClicks(window->textBox(), QStringLiteral(" "));
        QTRY_COMPARE_WITH_TIMEOUT(window->statusBar()->currentMessage(),
                                  CheckerLaunch::notMarked(QStringLiteral("no JDK was found.")),
                                  5000);
        window->textBox()->undo(); // as saved: the compile's marks fit
        CodeMarks::markCompileOutput(
            QStringLiteral("U.java:1: error: reached end of file while parsing\nclass U {\n"
                           "         ^\n"),
            m_environment->scratch());
        QCOMPARE(places(*window), QStringList{"1:10"});
    }

    // A text too large to check is left alone, and the status bar says so once.
    void largeFileNotChecked()
    {
        QTemporaryDir folder;
        CodeMarks::instance().setCheckerCommand(
            fakeChecker(folder.path(), {QStringLiteral("ready answer")}));
        QByteArray text = "class L {\n";
        while (text.size() <= CheckerClient::MaxTextLength)
            text += "    // a comment line that makes the file larger than checks take\n";
        text += "}\n";
        EditorWindow *window = openDocumentFile(write(QStringLiteral("L.java"), text));
        QVERIFY(window);
        QTest::keyClicks(window->textBox(), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(
            window->statusBar()->currentMessage().contains(u"is not checked as you type"), 5000);
        QVERIFY(typingMarks(*window).isEmpty());
    }
};

QTEST_MAIN(TestCodeMarks)
#include "tst_codemarks.moc"
