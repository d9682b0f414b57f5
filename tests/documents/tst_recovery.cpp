#include "TestSupport.h"

#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/Recovery.h"
#include "documents/RecoverySchedule.h"
#include "documents/TextBox.h"
#include "documents/TextCodec.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif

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

QByteArray recoveryBytes(const Recovery::Entry &entry)
{
    return Recovery::headerOf(entry.path) + TextCodec::encode(entry.text);
}

// The path of a left-over file of the ended process `pid`, for its slot.
QString leftOverPath(qint64 pid, int slot = 1)
{
    return Recovery::folder() + QStringLiteral("/%1-%2.recovery").arg(pid).arg(slot);
}

void writeLeftOver(qint64 pid, const Recovery::Entry &entry, int slot = 1)
{
    QDir().mkpath(Recovery::folder());
    QFile file(leftOverPath(pid, slot));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(recoveryBytes(entry));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Recovery::Outcome)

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
        const std::optional<Recovery::Entry> entry = Recovery::parse(recoveryBytes({path, text}));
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

    // Typing that never pauses long still leaves a copy every few seconds.
    void keptWhileTypingGoesOn()
    {
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Busy {}"));
        const int keyInterval = RecoverySchedule::pause / 3;
        bool kept = false;
        for (int i = 0; !kept && i < 3 * RecoverySchedule::typing / keyInterval; ++i) {
            QTest::keyClick(window->textBox(), Qt::Key_A);
            QTest::qWait(keyInterval);
            kept = !recoveryFiles().isEmpty();
        }
        QVERIFY(kept);
    }

    // A copy that cannot be written (a full disk, here the file size limit) leaves the last
    // copy whole, and nothing beside it.
    void failedWriteKeepsLastCopy()
    {
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Small {}"));
        window->document().setModified(true);
        QCOMPARE(Recovery::keep(window->document()).outcome, Recovery::Outcome::Kept);
        const QStringList files = recoveryFiles();
        QCOMPARE(files.size(), 1);
        const QString file = Recovery::folder() + u'/' + files[0];
        const QByteArray kept = readFile(file);

        window->textBox()->setText(QString(100000, u'x'));
        Recovery::KeepResult result;
        {
            const FileSizeLimit limit(4096);
            result = Recovery::keep(window->document());
        }
        QCOMPARE(result.outcome, Recovery::Outcome::WriteFailed);
        QVERIFY(result.failure);
        QCOMPARE(result.failure->number, EFBIG);
        QCOMPARE(readFile(file), kept);
        QCOMPARE(recoveryFiles(), files);
    }

    // A state folder that cannot be written: typing goes on, and the window's status bar says
    // so once, not at every copy.
    void unwritableFolderSaidOnce()
    {
        writeFile(Recovery::folder(), "a file where the folder should be");
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Nowhere {}"));
        QTest::keyClick(window->textBox(), Qt::Key_A);
        QTRY_VERIFY_WITH_TIMEOUT(
            window->statusBar()->currentMessage().startsWith(
                QStringLiteral("Recovery copies cannot be written to ") + Recovery::folder()),
            5000);
        window->statusBar()->clearMessage();
        QTest::keyClick(window->textBox(), Qt::Key_B);
        QTest::qWait(2 * RecoverySchedule::pause);
        QCOMPARE(window->statusBar()->currentMessage(), QString());
        QCOMPARE(readFile(Recovery::folder()), QByteArray("a file where the folder should be"));
    }

    // A document too large for the memory available never aborts the program: a large one
    // still gets its copy, written a piece at a time, and when not even a piece fits, the copy
    // is skipped (the window's status bar says so, once).
    void memoryShortNeverAborts_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<qint64>("headroom");
        QTest::addColumn<Recovery::Outcome>("outcome");
        QTest::newRow("a large text, memory for pieces")
            << 30000000 << qint64(16) * 1024 * 1024 << Recovery::Outcome::Kept;
        QTest::newRow("no memory for a piece")
            << 10000000 << qint64(256) * 1024 << Recovery::Outcome::NoMemory;
    }
    void memoryShortNeverAborts()
    {
        QFETCH(int, characters);
        QFETCH(qint64, headroom);
        QFETCH(Recovery::Outcome, outcome);
        if (underSanitizer)
            QSKIP("the address sanitizer reserves more address space than the limit allows");
        EditorWindow *window = m_frame->newDocument();
        window->document().setPlainText(QString(characters, u'x'));
        window->document().setModified(true);
        Recovery::KeepResult result;
        {
            const AddressSpaceLimit limit(headroom);
            result = Recovery::keep(window->document());
        }
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(recoveryFiles().size(), outcome == Recovery::Outcome::Kept ? 1 : 0);
    }

    // What cannot be a recovery file (a damaged one, a fifo, a link to /dev/zero or to a file
    // elsewhere, a folder) is never opened in a way that blocks: it is moved aside, not
    // deleted, and the restore question names it, or a message of its own when there is no
    // question.
    void unusableLeftOversMovedAside_data()
    {
        QTest::addColumn<bool>("withRestorable");
        QTest::newRow("beside one to restore") << true;
        QTest::newRow("alone") << false;
    }
    void unusableLeftOversMovedAside()
    {
        QFETCH(bool, withRestorable);
        const qint64 pid = endedProcessId();
        QVERIFY(QDir().mkpath(Recovery::folder()));
        const QStringList unusable{leftOverPath(pid, 2), leftOverPath(pid, 3), leftOverPath(pid, 4),
                                   leftOverPath(pid, 5), leftOverPath(pid, 6)};
        writeFile(unusable[0], "not a recovery file\n");
        QCOMPARE(::mkfifo(QFile::encodeName(unusable[1]).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), unusable[2]));
        const QString elsewhere = m_env->scratchFile(
            QStringLiteral("elsewhere"), recoveryBytes({QString(), QStringLiteral("x")}));
        QVERIFY(QFile::link(elsewhere, unusable[3]));
        QVERIFY(QDir().mkdir(unusable[4]));
        if (withRestorable)
            writeLeftOver(pid, {QString(), QStringLiteral("class Kept {}")});

        Messages::queueAnswer(QMessageBox::Yes);
        Recovery::offerLeftOvers();

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text.startsWith(QStringLiteral("Zephlyn ended without saving")),
                 withRestorable);
        for (const QString &path : unusable) {
            QVERIFY2(
                asked[0].text.contains(QStringLiteral("The recovery file [") + path +
                                       QStringLiteral("] could not be read. It was moved to [") +
                                       path + QStringLiteral(".damaged-")),
                qPrintable(asked[0].text));
            struct stat st = {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), -1);
        }
        QCOMPARE(QDir(Recovery::folder())
                     .entryList({QStringLiteral("*.recovery.damaged-*")},
                                QDir::AllEntries | QDir::System)
                     .size(),
                 unusable.size());
        QCOMPARE(readFile(elsewhere), recoveryBytes({QString(), QStringLiteral("x")}));
        QCOMPARE(DocumentTable::openWindows().size(), withRestorable ? 1 : 0);
    }

    // A copy larger than a document can hold is never read: it is moved aside and said so.
    void oversizedLeftOverMovedAside()
    {
        const qint64 pid = endedProcessId();
        const QString path = leftOverPath(pid);
        writeLeftOver(pid, {QString(), QStringLiteral("x")});
        const qint64 size = FileCommands::documentLimit + 100000;
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), size), 0); // sparse

        Recovery::offerLeftOvers();

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.startsWith(FileCommands::tooLargeMessage(path, size, false) +
                                          QStringLiteral(" It was moved to [") + path +
                                          QStringLiteral(".too-large-")),
                 qPrintable(asked[0].text));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(Recovery::folder()).size(), 1);
        QVERIFY(!DocumentTable::anyDocumentOpen());
    }

    // Restoring a copy that the memory available cannot hold says so and keeps the copy for
    // a later start, without aborting.
    void restoreBeyondMemoryKeepsCopy()
    {
        if (underSanitizer)
            QSKIP("the address sanitizer reserves more address space than the limit allows");
        const qint64 pid = endedProcessId();
        const QString path = leftOverPath(pid);
        writeLeftOver(pid, {QString(), QString(50000000, u'x')});
        Messages::queueAnswer(QMessageBox::Yes);
        {
            const AddressSpaceLimit limit(qint64(64) * 1024 * 1024);
            Recovery::offerLeftOvers();
        }
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].text.startsWith(QStringLiteral("Zephlyn ended without saving")));
        QCOMPARE(asked[1].text, FileCommands::tooLargeMessage(path, QFileInfo(path).size(), true));
        QVERIFY(!DocumentTable::anyDocumentOpen());
        QVERIFY(QFile::exists(path));
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
