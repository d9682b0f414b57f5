#include "TestSupport.h"
#include "tools/OutputBox.h"
#include "tools/ToolProcess.h"
#include "tools/ToolTexts.h"

#include <QCoreApplication>
#include <QTest>

// The tool windows' output box: pieces gathered and inserted together, line breaks as a
// console shows them, and a bounded tail of the output.
class TestOutputBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // A piece goes in at once when the box has taken nothing in for a frame; small pieces
    // within the frame wait for its end, a large one does not. Reading the box, clearing it
    // and the caret behave as if each piece had gone in at once.
    void gathersPieces()
    {
        OutputBox box;
        box.appendText("one\n");
        QCOMPARE(box.plainText(), "one\n");
        box.appendText(QString());
        box.appendText("two");
        QCOMPARE(box.plainText(), "one\n");
        QVERIFY(!box.isEmpty());
        QCOMPARE(box.text(), "one\ntwo");
        box.appendText("\r\nthree");
        QTRY_COMPARE(box.plainText(), "one\ntwo\nthree");
        QCOMPARE(box.position(), box.store().length());
        QVERIFY(!box.isUndoAvailable());

        box.appendText("\n");
        const QString many(100000, u'x');
        box.appendText(many);
        QCOMPARE(box.plainText(), "one\ntwo\nthree\n" + many);

        box.appendText("lost");
        box.clear();
        QVERIFY(box.isEmpty());
        QTest::qWait(50);
        QCOMPARE(box.text(), QString());
    }

    // A CR-LF split between two pieces is one line break; a lone CR breaks the line too.
    void lineBreaksAcrossPieces()
    {
        OutputBox box;
        box.appendText("a\r");
        QCOMPARE(box.text(), "a\n");
        box.appendText("\nb\rc\n");
        QCOMPARE(box.text(), "a\nb\nc\n");
    }

    // A flood from a program is held as a bounded tail: the box keeps the newest lines and
    // says that earlier output was dropped.
    void floodIsBounded()
    {
        ToolProcess process;
        OutputBox box;
        connect(&process, &ToolProcess::standardOutput, &box, &OutputBox::appendText);
        qint64 received = 0;
        connect(&process, &ToolProcess::standardOutput, &process, [&](const QString &text) {
            received += text.size();
            if (received > 3 * OutputBox::MaxCharacters)
                process.stop();
        });
        bool stopped = false;
        connect(&process, &ToolProcess::finished, &process,
                [&](const ToolExit &exit) { stopped = exit.stopped; });
        process.setCommand({QStringLiteral(TOOL_HELPER), {QStringLiteral("flood")}});
        process.start();
        QVERIFY(QTest::qWaitFor([&] { return !process.isRunning(); }, 60000));
        QVERIFY(stopped);
        box.appendLine(stoppedLine());
        const QString text = box.text();
        QVERIFY(text.startsWith(OutputBox::droppedNotice() + "\n"));
        QVERIFY(text.endsWith("\n" + stoppedLine() + "\n"));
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

    // Standard error and the compiler's warnings keep their own colours, also when they come
    // within one frame between pieces of standard output and when a CR-LF joins two streams.
    void streamsKeepTheirColours()
    {
        using Stream = OutputBox::Stream;
        OutputBox box;
        box.appendWarning("Note: w\n");
        box.appendText("out ");
        box.appendError("err\r");
        box.appendError("\nagain\n");
        box.appendText("more\n");
        const QString text = box.text();
        QCOMPARE(text, "Note: w\nout err\nagain\nmore\n");
        QString streams;
        for (qsizetype at = 0; at < text.size(); ++at)
            streams += QString::number(int(box.streamAt(at)));
        const QString w = QString::number(int(Stream::Warning));
        const QString e = QString::number(int(Stream::Error));
        QCOMPARE(streams, w.repeated(8) + QString("0").repeated(4) + e.repeated(10) +
                              QString("0").repeated(5));
        QVERIFY(OutputBox::colourOf(Stream::Error) != OutputBox::colourOf(Stream::Output));
        QVERIFY(OutputBox::colourOf(Stream::Warning) != OutputBox::colourOf(Stream::Error));
        box.clear();
        box.appendText("x");
        QCOMPARE(box.streamAt(0), Stream::Output);
    }

    // When the oldest lines go, the colours move with the lines kept.
    void coloursFollowDroppedLines()
    {
        OutputBox box;
        for (int k = 0; k < OutputBox::MaxLines; ++k)
            box.appendText(QString::number(k) + "\n");
        box.appendError("error line\n");
        for (int k = 0; k < OutputBox::MaxLines / 2; ++k)
            box.appendText("x\n");
        const QString text = box.text();
        QVERIFY(text.startsWith(OutputBox::droppedNotice()));
        const qsizetype error = text.indexOf("error line");
        QVERIFY(error > 0);
        QCOMPARE(box.streamAt(error - 1), OutputBox::Stream::Output);
        QCOMPARE(box.streamAt(error), OutputBox::Stream::Error);
        QCOMPARE(box.streamAt(error + 10), OutputBox::Stream::Error); // its line break
        QCOMPARE(box.streamAt(error + 11), OutputBox::Stream::Output);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestOutputBox)
#include "tst_outputbox.moc"
