#include "documents/LargeBuffers.h"

#include "TestSupport.h"

#include <QFile>
#include <QTest>

// Reading a whole file into one buffer: the size the file reports is only where reading
// starts, never a limit or a promise.
class tst_LargeBuffers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readAllGivesWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("from");
        QTest::newRow("empty") << QByteArray() << qint64(0);
        QTest::newRow("small") << QByteArray("class A {}\n") << qint64(0);
        QTest::newRow("from a position") << QByteArray("class A {}\n") << qint64(6);
        QByteArray large(5 << 20, 'x'); // past the size that asks for huge pages
        large[0] = 'a';
        large[large.size() - 1] = 'z';
        QTest::newRow("large") << large << qint64(0);
        QTest::newRow("large, from a position") << large << qint64(4097);
    }

    void readAllGivesWhatTheFileHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, from);
        const TestEnvironment environment;
        QFile file(environment.scratchFile(QStringLiteral("A.java"), bytes));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(from));
        QCOMPARE(LargeBuffers::readAll(file), bytes.mid(from));
        QVERIFY(file.atEnd());
    }

    // Files of the kernel say they are empty and are not.
    void readAllReadsPastAReportedSizeOfNothing()
    {
        QFile file(QStringLiteral("/proc/self/status"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.size(), 0);
        QVERIFY(LargeBuffers::readAll(file).startsWith("Name:"));
    }

    // Advice on memory of any size and alignment leaves its contents alone.
    void adviceKeepsTheBytes()
    {
        QByteArray bytes(9 << 20, 'j');
        for (const qsizetype offset : {0, 1, 4095})
            LargeBuffers::adviseHugePages(bytes.data() + offset, bytes.size() - offset);
        LargeBuffers::adviseHugePages(bytes.data(), 10);
        QCOMPARE(bytes.count('j'), bytes.size());
    }
};

QTEST_GUILESS_MAIN(tst_LargeBuffers)
#include "tst_largebuffers.moc"
