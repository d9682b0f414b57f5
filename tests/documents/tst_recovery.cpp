#include "TestSupport.h"

#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/Recovery.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

QStringList recoveryFiles()
{
    return QDir(Recovery::folder()).entryList(QDir::Files);
}

// The id of a process that has ended, as a crashed run's is.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return process.processId() ? process.processId() : 999999;
}

void writeLeftOver(qint64 pid, const Recovery::Entry &entry)
{
    QDir().mkpath(Recovery::folder());
    QFile file(Recovery::folder() + QStringLiteral("/%1-1.recovery").arg(pid));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Recovery::format(entry));
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        Messages::takeAsked();
    }
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    void formatRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("untitled") << QString() << QStringLiteral("class A {\n}");
        QTest::newRow("path with a line break and a percent")
            << QStringLiteral("/src/odd\nname 100%.java") << QStringLiteral("x");
        QTest::newRow("bytes that are not UTF-8 and non-ASCII text")
            << QStringLiteral("/src/Gr\u00f6\u00dfe.java")
            << QString(QChar(0xDC93)) + QStringLiteral("\u00e4\n\n");
        QTest::newRow("empty text") << QStringLiteral("/src/E.java") << QString();
    }
    void formatRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        const std::optional<Recovery::Entry> entry =
            Recovery::parse(Recovery::format({path, text}));
        QVERIFY(entry);
        QCOMPARE(entry->path, path);
        QCOMPARE(entry->text, text);
        QVERIFY(!Recovery::parse("class A {}\n"));
    }

    // Typing leaves a private copy once it pauses; a save, or closing the window, removes it.
    void keptWhileUnsaved()
    {
        const QString path = m_env->scratchFile(QStringLiteral("Kept.java"));
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Kept {}"), path);
        QTest::keyClicks(window->textBox(), "// note");
        QTest::keyClick(window->textBox(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles().size(), 1, 5000);
        const QString file = Recovery::folder() + u'/' + recoveryFiles().constFirst();
        QCOMPARE(QFile::permissions(file) & 0x0077, QFileDevice::Permissions()); // owner only
        QFile copy(file);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const auto entry = Recovery::parse(copy.readAll());
        QVERIFY(entry);
        QCOMPARE(entry->path, path);
        QCOMPARE(entry->text, QStringLiteral("// note\nclass Kept {}"));

        window->document().setModified(false); // as a save does
        QCOMPARE(recoveryFiles(), QStringList());

        QTest::keyClicks(window->textBox(), "x");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles().size(), 1, 5000);
        Messages::queueAnswer(QMessageBox::No);
        window->subWindow()->close();
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // A run that ended without closing its windows left files: each is offered; a taken one
    // comes back unsaved under its path, and every offered file is gone afterwards.
    void leftOversOffered_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("restored") << int(QMessageBox::Yes);
        QTest::newRow("given up") << int(QMessageBox::No);
    }
    void leftOversOffered()
    {
        QFETCH(int, answer);
        const QString path = m_env->scratch() + QStringLiteral("/Lost.java");
        writeLeftOver(endedProcessId(), {path, QStringLiteral("class Lost {\n}")});
        // This run's own file is never offered.
        writeLeftOver(QCoreApplication::applicationPid(), {QString(), QStringLiteral("mine")});
        QCOMPARE(Recovery::leftOver().size(), 1);

        Messages::queueAnswer(QMessageBox::StandardButton(answer));
        Recovery::offerLeftOvers();
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Zephlyn ended without saving the changes to [") +
                                    path + QStringLiteral("].\r\nDo you want to restore them?"));
        QCOMPARE(Recovery::leftOver(), QStringList());
        if (answer == QMessageBox::No) {
            QVERIFY(!DocumentTable::anyDocumentOpen());
            return;
        }
        EditorWindow *window = m_frame->frame().activeDocument();
        QVERIFY(window);
        QCOMPARE(window->caption(), path);
        QCOMPARE(window->textBox()->text(), QStringLiteral("class Lost {\r\n}"));
        QVERIFY(window->document().isModified());
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
