/*
 * Tests the storage layer: AtomicFile replacing a file whole or not at all, RegularFile and
 * RegularFiles::readAll reading only regular files within a byte limit, and
 * RegularFiles::moveAside. Every case works in one temporary folder that init() empties before
 * each run, so listing its entries shows exactly what a call left behind. Failures are brought on
 * at will, by a FileSizeLimit for writes past a size and by a path whose folder is missing.
 */
#include "storage/AtomicFile.h"
#include "storage/RegularFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lists every entry by name, hidden ones included, with QDir::System so that fifos and dangling
// links count too: a temporary file left beside the target would show up here.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

using Status = RegularFile::Status;

} // namespace

// Lets QTest::addColumn and QFETCH carry the status enum in the data table.
Q_DECLARE_METATYPE(RegularFile::Status)

class TestStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

private Q_SLOTS:
    // QtTest calls init() before each data row as well, so every row starts from an empty folder
    // and mkfifo below never meets an existing name.
    void init()
    {
        QDir dir(m_dir.path());
        for (const QString &name : entriesOf(m_dir.path())) {
            const QString entry = dir.filePath(name);
            // QFile::remove takes files, fifos and links (not what a link points to); only a
            // folder fails it and is removed recursively.
            if (!QFile::remove(entry))
                QVERIFY(QDir(entry).removeRecursively());
        }
    }

    // The new text replaces the old whole; the file keeps its mode (a new one gets the mode
    // asked for, less the umask), a link to it stays a link, nothing else is left beside it.
    void replacesWhole()
    {
        const QString file = path(QStringLiteral("a.ini"));
        const QString link = path(QStringLiteral("link.ini"));
        // With a umask of 022 a new file asked for 0666 gets 0644, checked below; ::umask returns
        // the previous mask, put back once the file is committed.
        const mode_t umask = ::umask(022);
        {
            // The scope ends the AtomicFile before its result is inspected.
            AtomicFile created(file, 0666);
            QVERIFY(created.write("first"));
            // commit() gives a failure or nothing, so nothing means it succeeded.
            QVERIFY(!created.commit());
        }
        ::umask(umask);
        QCOMPARE(readFile(file), QByteArray("first"));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // 07777 keeps the permission, set-id and sticky bits and drops the file type bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0644));

        // 0640 differs both from 0644 and from the 0666 asked for below, so the check after the
        // commit can tell a kept mode from a fresh one.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        QVERIFY(QFile::link(file, link));
        // Replacing through the link: the link must still point at the file, and the file must
        // carry the new text.
        AtomicFile replaced(link, 0666);
        QVERIFY(replaced.write("second, "));
        QVERIFY(replaced.write("in two parts"));
        QVERIFY(!replaced.commit());
        QCOMPARE(readFile(file), QByteArray("second, in two parts"));
        QCOMPARE(QFile::symLinkTarget(link), file);
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        // Just the two names: no temporary file is left in the folder.
        QCOMPARE(entriesOf(m_dir.path()), (QStringList{"a.ini", "link.ini"}));
    }

    // A write that fails (here past the file size limit, as on a full disk) leaves the old
    // file as it was, whole, and nothing beside it; an AtomicFile never committed changes
    // nothing either.
    void failureKeepsOldFile()
    {
        const QString file = path(QStringLiteral("settings.ini"));
        // 3000 bytes fit under the 4096-byte limit, so the old file itself is not at fault.
        const QByteArray old(3000, 'o');
        writeFile(file, old);
        std::optional<WriteFailure> failure;
        {
            // 10000 bytes pass the 4096-byte limit, so the write fails with EFBIG; the limit stays
            // in force through the commit.
            const FileSizeLimit limit(4096);
            AtomicFile replacing(file, 0600);
            QVERIFY(!replacing.write(QByteArray(10000, 'n')));
            // Once a write has failed, the test expects every later write to fail as well.
            QVERIFY(!replacing.write("more"));
            failure = replacing.commit();
        }
        QVERIFY(failure);
        // The failure carries the system's error number from the failed write.
        QCOMPARE(failure->number, EFBIG);
        QCOMPARE(readFile(file), old);
        {
            // Destroyed without a commit, it must leave the old bytes untouched.
            AtomicFile abandoned(file, 0600);
            QVERIFY(abandoned.write("never committed"));
        }
        QCOMPARE(readFile(file), old);
        QCOMPARE(entriesOf(m_dir.path()), QStringList{QStringLiteral("settings.ini")});

        // A folder that cannot take the file: the failure is the system's.
        AtomicFile nowhere(path(QStringLiteral("missing/settings.ini")), 0600);
        // With no folder for it, even the first write fails, and commit reports ENOENT.
        QVERIFY(!nowhere.write("x"));
        const std::optional<WriteFailure> missing = nowhere.commit();
        QVERIFY(missing);
        QCOMPARE(missing->number, ENOENT);
    }

    // Only a regular file is read, and never one beyond the limit; nothing here blocks or
    // runs away (a fifo without a writer, /dev/zero).
    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refuseLinks");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a file") << "file" << false << Status::Read << QByteArray("0123456789");
        QTest::newRow("an empty file") << "empty" << false << Status::Read << QByteArray();
        QTest::newRow("nothing") << "none" << false << Status::Absent << QByteArray();
        // The limit passed below is 10: "file" holds exactly 10 bytes and is read, "large" holds
        // 11 and is refused.
        QTest::newRow("beyond the limit") << "large" << false << Status::TooLarge << QByteArray();
        // A fifo with no writer would block an open for reading; it must be refused as not
        // regular, without blocking.
        QTest::newRow("a fifo") << "fifo" << false << Status::NotRegular << QByteArray();
        QTest::newRow("a link to a fifo")
            << "to-fifo" << false << Status::NotRegular << QByteArray();
        // /dev/zero is a character device whose reads never end, so following the link must still
        // refuse it.
        QTest::newRow("a link to /dev/zero")
            << "to-zero" << false << Status::NotRegular << QByteArray();
        QTest::newRow("a folder") << "folder" << false << Status::NotRegular << QByteArray();
        QTest::newRow("a link to a file")
            << "to-file" << false << Status::Read << QByteArray("0123456789");
        // With links refused, even a link to a regular file counts as not regular.
        QTest::newRow("a link to a file, links refused")
            << "to-file" << true << Status::NotRegular << QByteArray();
    }
    void readsOnlyRegularFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, refuseLinks);
        QFETCH(Status, status);
        QFETCH(QByteArray, bytes);
        // The fixtures are made again for each row, since init() has emptied the folder.
        writeFile(path(QStringLiteral("file")), "0123456789");
        writeFile(path(QStringLiteral("empty")), QByteArray());
        writeFile(path(QStringLiteral("large")), QByteArray(11, 'x'));
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
        QVERIFY(QFile::link(path(QStringLiteral("fifo")), path(QStringLiteral("to-fifo"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("to-zero"))));
        QVERIFY(QFile::link(path(QStringLiteral("file")), path(QStringLiteral("to-file"))));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

        RegularFile file(path(name), 10,
                         refuseLinks ? RegularFile::Links::Refuse : RegularFile::Links::Follow);
        const QByteArray read = file.readAll();
        QCOMPARE(file.status(), status);
        QCOMPARE(read, bytes);
        // The free function must agree with the object: a value exactly when the status is Read.
        QCOMPARE(RegularFiles::readAll(path(name), 10,
                                       refuseLinks ? RegularFile::Links::Refuse
                                                   : RegularFile::Links::Follow)
                     .has_value(),
                 status == Status::Read);
    }

    // Whatever stands at the name goes aside whole under a dated name, never over another.
    void movesAside()
    {
        // A fifo stands at the name, to show that an entry that is not a regular file is moved
        // aside too.
        const QString fifo = path(QStringLiteral("Zephlyn.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const RegularFiles::MovedAside first =
            RegularFiles::moveAside(fifo, QStringLiteral("damaged"));
        QVERIFY(!first.failure);
        // The new name is the old one, ".damaged-" and today's date; QVERIFY2 prints the path when
        // it differs.
        QVERIFY2(first.path.startsWith(fifo + QStringLiteral(".damaged-") +
                                       QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
                 qPrintable(first.path));
        struct stat st = {};
        // lstat looks at the moved entry itself, which must still be the fifo.
        QCOMPARE(::lstat(QFile::encodeName(first.path).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));

        // A second entry under the same name on the same day must get a name of its own, not
        // replace the first.
        writeFile(fifo, "second");
        const RegularFiles::MovedAside second =
            RegularFiles::moveAside(fifo, QStringLiteral("damaged"));
        QVERIFY(!second.failure);
        QVERIFY(second.path != first.path);
        QCOMPARE(readFile(second.path), QByteArray("second"));
        // The two moved entries and nothing else: the name itself is now free.
        QCOMPARE(entriesOf(m_dir.path()).size(), 2);

        // With nothing at the name, moveAside fails with ENOENT.
        const RegularFiles::MovedAside none =
            RegularFiles::moveAside(fifo, QStringLiteral("damaged"));
        QVERIFY(none.failure);
        QCOMPARE(none.failure->number, ENOENT);
    }
};

// Runs the tests under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
