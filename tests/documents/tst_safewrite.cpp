/*
 * Tests writeFileSafely and the SafeWrite twin helpers. A save must keep the file's identity
 * (inode, other names, symbolic link, mode, owner and group), rewrite in place where it may not
 * replace, and leave the old text whole when a write fails. It must report the system's own error,
 * remove leftover replacement twins while sparing look-alike names and copies of an old text, and
 * save names right up to the file system's length limit. A new file must get its mode from the
 * umask. All slots share one QTemporaryDir, which init empties before each slot; rows that need
 * root skip themselves.
 */
#include "documents/SafeWrite.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Used as the owner and group given to a file, and as the user and group the forked child switches
// to.
constexpr uid_t nobody = 65534;

// Uses lstat, so a symbolic link is described itself rather than its target; if the call fails,
// the zeroed struct comes back.
struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Counts hidden and system entries too, so no twin left behind is missed; sorting by name makes
// the result directly comparable.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// How a row gives the file a second name, if at all.
enum class Link { None, Hard, Symbolic };
using SafeWrite::TwinKind;

} // namespace

// Registers Link so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Link)

class TestSafeWrite : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of name inside the shared temporary folder.
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

private Q_SLOTS:
    // QFile::remove fails on a folder, so a test that makes a folder must remove it itself or the
    // next init fails.
    void init()
    {
        QDir dir(m_dir.path());
        for (const QString &name :
             dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            QVERIFY(QFile::remove(dir.filePath(name)));
    }

    // The file is still the same file after a save: its other names see the new text, a
    // symbolic link still leads to it, its mode, owner and group stay.
    void identityKept_data()
    {
        // Each row sets how the file is linked, its mode, and whether it belongs to the user
        // nobody.
        QTest::addColumn<Link>("link");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::newRow("plain file") << Link::None << 0644 << false;
        QTest::newRow("private mode") << Link::None << 0600 << false;
        QTest::newRow("group-writable, executable") << Link::None << 0775 << false;
        QTest::newRow("read-only") << Link::None << 0444 << false;
        QTest::newRow("hard link") << Link::Hard << 0640 << false;
        QTest::newRow("symbolic link") << Link::Symbolic << 0640 << false;
        // Rows that give the file to another user skip unless the test runs as root.
        QTest::newRow("owned by another user") << Link::None << 0664 << true;
        QTest::newRow("hard link, another user") << Link::Hard << 0664 << true;
    }
    // Checks that a save changes only the text, and every other trait of the file stays the same.
    void identityKept()
    {
        QFETCH(Link, link);
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a file to another user takes root");
        const QString file = path(QStringLiteral("A.java"));
        const QString other = path(QStringLiteral("B.java"));
        writeFile(file, "old text\r\n");
        // chown comes before chmod, so the mode in the row is the mode that is checked later.
        if (otherOwner)
            QCOMPARE(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        // A second name for the same inode.
        if (link == Link::Hard)
            QVERIFY(::link(QFile::encodeName(file).constData(),
                           QFile::encodeName(other).constData()) == 0);
        if (link == Link::Symbolic)
            QVERIFY(QFile::link(file, other));
        // Snapshot of owner, group, link count and inode to compare after the save.
        const struct stat before = statOf(file);
        // With a symbolic link, the save goes through the link's name, while the checks read the
        // file it points to.
        const QString saved = link == Link::Symbolic ? other : file;

        const std::optional<WriteFailure> failure = writeFileSafely(saved, "new text\r\n");

        // On failure, the system's description is printed with the test result.
        QVERIFY2(!failure, failure ? qPrintable(failure->description) : "");
        QCOMPARE(readFile(file), QByteArray("new text\r\n"));
        const struct stat after = statOf(file);
        // Only the permission and special bits are compared; the file-type bits are masked off.
        QCOMPARE(after.st_mode & 07777, mode_t(mode));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        // A replaced file would have a link count of 1 instead of 2.
        QCOMPARE(after.st_nlink, before.st_nlink);
        if (link == Link::Hard) {
            // An unchanged inode shows the file was rewritten in place, which is why B.java sees
            // the new text.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(readFile(other), QByteArray("new text\r\n"));
        }
        if (link == Link::Symbolic) {
            // The link must still be a link, not a plain file written over it.
            QVERIFY(S_ISLNK(statOf(other).st_mode));
            QCOMPARE(QFile::symLinkTarget(other), file);
        }
        // No twin is left beside the file and its second name.
        QCOMPARE(filesIn(m_dir.path()).size(), link == Link::None ? 1 : 2);
    }

    // A user who may write the file but does not own it (a group-writable file in a shared
    // folder) keeps the owner's file: a rename would have made it ours.
    void notOwnerRewritesInPlace()
    {
        // The forked child needs root to change its user and group.
        if (::geteuid() != 0)
            QSKIP("acting as two users takes root");
        // A folder anyone can write, as a shared folder would be.
        QTemporaryDir shared;
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
        const QString file = shared.path() + QStringLiteral("/Shared.java");
        writeFile(file, "the owner's text\r\n");
        // A group the child will belong to, which is also the file's group.
        const gid_t group = 4242;
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 0, group), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0664), 0);

        // The id changes must happen in a separate process, so the test process keeps root.
        const pid_t child = ::fork();
        if (child == 0) {
            // As a member of the file's group only.
            if (::setgroups(1, &group) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(2);
            ::_exit(writeFileSafely(file, "a member's text\r\n") ? 1 : 0);
        }
        // Exit codes: 0 means the save succeeded, 1 means it failed, 2 means the ids could not be
        // dropped.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        // The member's text is written, while the owner stays root, the group and mode stay, and
        // no twin is left.
        QCOMPARE(readFile(file), QByteArray("a member's text\r\n"));
        const struct stat after = statOf(file);
        QCOMPARE(after.st_uid, uid_t(0));
        QCOMPARE(after.st_gid, group);
        QCOMPARE(after.st_mode & 07777, mode_t(0664));
        QCOMPARE(filesIn(shared.path()), QStringList{QStringLiteral("Shared.java")});
    }

    // The first row saves by replacing the file with a twin; the second has a hard link, so the
    // save rewrites in place.
    void failureKeepsOldText_data()
    {
        QTest::addColumn<Link>("link");
        QTest::newRow("replaced by a twin") << Link::None;
        QTest::newRow("rewritten in place") << Link::Hard;
    }
    // A write that fails half-way leaves the old text whole and no twin behind.
    void failureKeepsOldText()
    {
        QFETCH(Link, link);
        const QString file = path(QStringLiteral("A.java"));
        // 3000 bytes fit under the 4096-byte limit set below.
        const QByteArray old(3000, 'o');
        writeFile(file, old);
        if (link == Link::Hard)
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(path(QStringLiteral("B.java"))).constData()),
                     0);

        std::optional<WriteFailure> failure;
        {
            // The limit lives only for this block, so the checks that follow are not bound by it.
            const FileSizeLimit limit(4096);
            // 10000 bytes pass the 4096-byte limit part way through the write, so the call fails
            // with EFBIG.
            failure = writeFileSafely(file, QByteArray(10000, 'n'));
        }

        QVERIFY(failure);
        QCOMPARE(failure->number, EFBIG);
        QCOMPARE(failure->description, QStringLiteral("File too large"));
        // The old 3000 bytes are intact, and the folder holds no more files than before the save.
        QCOMPARE(readFile(file), old);
        QCOMPARE(filesIn(m_dir.path()).size(), link == Link::None ? 1 : 2);
    }

    // The reason is the system's own, taken at the call that failed.
    void failureReasons_data()
    {
        // Each row holds a target, the errno expected and the system's text for it.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // 300 letters plus ".java" exceed a 255-byte file name.
        QTest::newRow("name too long") << QString(300, u'L') + QStringLiteral(".java")
                                       << int(ENAMETOOLONG) << QStringLiteral("File name too long");
        QTest::newRow("no such folder") << QStringLiteral("missing/A.java") << int(ENOENT)
                                        << QStringLiteral("No such file or directory");
        // A folder of this name is made by the test itself.
        QTest::newRow("a folder") << QStringLiteral("Folder.java") << int(EISDIR)
                                  << QStringLiteral("Is a directory");
        // Writes to /dev/full fail for lack of space.
        QTest::newRow("a full disk") << QStringLiteral("/dev/full") << int(ENOSPC)
                                     << QStringLiteral("No space left on device");
        // A symbolic link to /dev/full, made by the test, must fail the same way.
        QTest::newRow("a link to a full disk") << QStringLiteral("Full.java") << int(ENOSPC)
                                               << QStringLiteral("No space left on device");
    }
    void failureReasons()
    {
        QFETCH(QString, target);
        QFETCH(int, number);
        QFETCH(QString, description);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Folder.java")));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("Full.java"))));
        // Absolute targets are used as they are, and others are placed in the temporary folder.
        const QString full = target.startsWith(u'/') ? target : path(target);
        // Where a file of that name can be, it is there and must stay as it was.
        const bool original =
            target.size() <= 255 && !target.contains(u'/') && !target.startsWith(u'F');
        if (original)
            writeFile(full, "original\r\n");

        // Both the error number and its description must be the ones the system gave for the
        // failing call.
        const std::optional<WriteFailure> failure = writeFileSafely(full, "new\r\n");

        QVERIFY(failure);
        QCOMPARE(failure->number, number);
        QCOMPARE(failure->description, description);
        if (original)
            QCOMPARE(readFile(full), QByteArray("original\r\n"));
        // The folder must go before the next init, which can remove files only.
        QDir(m_dir.path()).rmdir(QStringLiteral("Folder.java"));
    }

    // Twins left by a save that never finished go at the next save of the same file; the
    // user's own files, even when named alike, and copies of an old text stay.
    void leftoverTwinsRemoved_data()
    {
        QTest::addColumn<Link>("link");
        QTest::newRow("replaced by a twin") << Link::None;
        QTest::newRow("rewritten in place") << Link::Hard;
    }
    // Replacement twins of A.java left by an earlier save must vanish at this save; every name in
    // kept must stay.
    void leftoverTwinsRemoved()
    {
        QFETCH(Link, link);
        const QString file = path(QStringLiteral("A.java"));
        writeFile(file, "old\r\n");
        if (link == Link::Hard)
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(path(QStringLiteral("B.java"))).constData()),
                     0);
        // Built with twinName, so they carry valid checks and are recognised as A.java's twins.
        const QStringList leftovers{
            SafeWrite::twinName(QStringLiteral("A.java"), u"abcd", TwinKind::Replacement),
            SafeWrite::twinName(QStringLiteral("A.java"), u"Zz09", TwinKind::Replacement)};
        for (const QString &name : leftovers)
            writeFile(path(name), QByteArray(100000, 'x'));
        // A copy left by a rewrite that did not finish may be the only whole text: it stays.
        QStringList kept{
            QStringLiteral("A.java.backup"), QStringLiteral("A.java.orig"),
            SafeWrite::twinName(QStringLiteral("C.java"), u"abcd", TwinKind::Replacement),
            SafeWrite::twinName(QStringLiteral("A.java"), u"cOpY", TwinKind::Copy)};
        for (const QString &name : kept)
            writeFile(path(name), "mine\r\n");

        // Save A.java once; no failure is expected.
        QVERIFY(!writeFileSafely(file, "new\r\n"));

        // The expected folder is kept plus the saved file, and its second name where there is one.
        kept << QStringLiteral("A.java");
        if (link == Link::Hard)
            kept << QStringLiteral("B.java");
        kept.sort();
        // Exactly these names remain, so both leftover twins were removed and nothing else was.
        QCOMPARE(filesIn(m_dir.path()), kept);
        QCOMPARE(readFile(file), QByteArray("new\r\n"));
    }

    // Each row asks whether candidate is a twin of fileName, and of which kind.
    void twinNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<int>("kind"); // -1: no twin
        const int replacement = int(TwinKind::Replacement);
        const int copy = int(TwinKind::Copy);
        const QString a = QStringLiteral("A.java");
        const QString twin = SafeWrite::twinName(a, u"q7Rt", TwinKind::Replacement);
        QTest::newRow("a twin") << a << twin << replacement;
        QTest::newRow("a copy") << a << SafeWrite::twinName(a, u"q7Rt", TwinKind::Copy) << copy;
        QTest::newRow("a twin of another file") << "B.java" << twin << -1;
        QTest::newRow("the file itself") << a << a << -1;
        QTest::newRow("a backup named alike") << a << "A.java.backup" << -1;
        QString wrongCheck = twin;
        // Changes the last character to 'a' or 'b', whichever differs, so the check no longer
        // matches.
        wrongCheck[wrongCheck.size() - 1] = wrongCheck.back() == u'a' ? u'b' : u'a';
        QTest::newRow("a wrong check") << a << wrongCheck << -1;
        // One character more than a valid twin is not a twin.
        QTest::newRow("one character more") << a << twin + u'x' << -1;
        const QString odd = QStringLiteral("Ä [1].java");
        QTest::newRow("a name with blanks and accents")
            << odd << SafeWrite::twinName(odd, u"0000", TwinKind::Replacement) << replacement;

        // Names too long for the usual form: the short one, its check over the whole name.
        const QString longName = QString(250, u'L') + QStringLiteral(".java");
        const QString shortTwin = SafeWrite::twinName(longName, u"abcd", TwinKind::Replacement);
        QTest::newRow("the short twin of a long name") << longName << shortTwin << replacement;
        QTest::newRow("the short copy of a long name")
            << longName << SafeWrite::twinName(longName, u"abcd", TwinKind::Copy) << copy;
        const QString sameStart = QString(250, u'L') + QStringLiteral(".jav2");
        QTest::newRow("the short twin of another long name alike") << sameStart << shortTwin << -1;
        QTest::newRow("the usual form of a long name")
            << longName << longName + QStringLiteral(".abcdXY") << -1;
    }
    void twinNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, candidate);
        QFETCH(int, kind);
        const std::optional<TwinKind> found = SafeWrite::twinKindOf(fileName, candidate);
        QCOMPARE(found ? int(*found) : -1, kind);
        // Every name recognised as a twin must fit in 255 bytes once encoded.
        QVERIFY(QFile::encodeName(candidate).size() <= 255 || kind < 0);
    }

    // Every name the file system takes can be saved, new, replaced or rewritten in place,
    // however little room it leaves for a twin's name.
    void longNamesSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Link>("link");
        // Name lengths in bytes, each counting the 5 of ".java", chosen to leave less and less
        // room for a twin's name.
        for (const int bytes : {248, 249, 250, 252, 254, 255}) {
            const QString name = QString(bytes - 5, u'N') + QStringLiteral(".java");
            QTest::addRow("%d bytes", bytes) << name << Link::None;
            QTest::addRow("%d bytes, two names", bytes) << name << Link::Hard;
        }
        // Two bytes a letter: the short form never cuts one in half.
        const QString accented = QString(125, u'\u00e9') + QStringLiteral(".java");
        // 125 two-byte letters plus ".java" make 250 + 5 = 255 bytes.
        QTest::newRow("255 bytes of accents") << accented << Link::None;
        QTest::newRow("255 bytes of accents, two names") << accented << Link::Hard;
    }
    // Each name is saved once new, then again by replacement, or in place when it has a second
    // name.
    void longNamesSaved()
    {
        QFETCH(QString, name);
        QFETCH(Link, link);
        const QString file = path(name);
        // The first save creates the file.
        QVERIFY(!writeFileSafely(file, "first\r\n"));
        if (link == Link::Hard)
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(path(QStringLiteral("Other.java"))).constData()),
                     0);
        // The second save either replaces the file or, with a second name, rewrites it in place.
        const std::optional<WriteFailure> failure = writeFileSafely(file, "second\r\n");
        QVERIFY2(!failure, failure ? qPrintable(failure->description) : "");
        QCOMPARE(readFile(file), QByteArray("second\r\n"));
        // No twin is left behind, whatever the name's length.
        QCOMPARE(filesIn(m_dir.path()).size(), link == Link::Hard ? 2 : 1);
    }

    // A save killed while it rewrote a file with two names in place leaves the file neither old
    // nor new, and a whole copy of the old text that is recognised as such and survives later
    // saves; a copy whose text the file still holds goes without a word.
    void killedRewriteLeavesCopy_data()
    {
        // Each row gives the call at which the probe is stopped, the letter written, and whether a
        // copy must remain.
        QTest::addColumn<QString>("call");
        QTest::addColumn<char>("newText");
        QTest::addColumn<bool>("copyOffered");
        QTest::newRow("killed while writing") << "write" << 'n' << true;
        QTest::newRow("killed before the sync") << "fsync" << 'n' << true;
        // Rewriting with the text already there leaves nothing to recover, so no copy must remain.
        QTest::newRow("killed while writing the same text") << "write" << 'o' << false;
    }
    // Kills the save part way through an in-place rewrite and checks what the file and its copy
    // hold.
    void killedRewriteLeavesCopy()
    {
        QFETCH(QString, call);
        QFETCH(char, newText);
        QFETCH(bool, copyOffered);
        const QString file = path(QStringLiteral("A.java"));
        // 300000 'o' bytes make the old text.
        const QByteArray old(300000, 'o');
        writeFile(file, old);
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(path(QStringLiteral("B.java"))).constData()),
                 0);
        // 'o' keeps the old size, so the new text equals the old; otherwise 200000 bytes are
        // written.
        const qsizetype newSize = newText == 'o' ? old.size() : 200000;

        // killWhenStopped and stoppingEnvironment come from TestSupport; the probe is run with an
        // environment built from call and file, and the run must report true.
        QVERIFY(killWhenStopped(
            QCoreApplication::applicationDirPath() + QStringLiteral("/documents_probe"),
            {QStringLiteral("write"), file, QString::number(newSize), QString(QChar(newText))},
            stoppingEnvironment(call, file)));

        // For a kill while writing 'n': 100000 new bytes over the first part, then the remaining
        // 200000 old ones, 300000 bytes in all.
        const QByteArray left = readFile(file);
        if (call == QLatin1String("write") && newText == 'n')
            QCOMPARE(left, QByteArray(100000, 'n') + QByteArray(200000, 'o'));
        // The copies of old text still present beside file.
        const QStringList copies = SafeWrite::unfinishedRewrites(file);
        // A copy that matched the file's text was removed, so only the two names remain.
        if (!copyOffered) {
            QCOMPARE(copies, QStringList());
            QCOMPARE(filesIn(m_dir.path()), (QStringList{"A.java", "B.java"}));
            return;
        }
        QCOMPARE(copies.size(), 1);
        // The copy's name must read as a Copy twin of A.java, and its bytes as the whole old text.
        QCOMPARE(SafeWrite::twinKindOf(QStringLiteral("A.java"), QFileInfo(copies[0]).fileName()),
                 std::optional(TwinKind::Copy));
        QCOMPARE(readFile(copies[0]), old);

        // A later save must not take the copy away.
        QVERIFY(!writeFileSafely(file, "saved again\r\n"));
        QCOMPARE(SafeWrite::unfinishedRewrites(file), copies);
        // Only an explicit removeCopy deletes it.
        SafeWrite::removeCopy(copies[0]);
        QCOMPARE(filesIn(m_dir.path()), (QStringList{"A.java", "B.java"}));
    }

    // A new file gets the mode every new file of the user gets.
    void newFileTakesUmask()
    {
        // With umask 027, a new file created with mode 0666 gets 0666 & ~027 = 0640.
        const mode_t old = ::umask(027);
        const std::optional<WriteFailure> failure =
            writeFileSafely(path(QStringLiteral("New.java")), "x\r\n");
        ::umask(old);
        QVERIFY(!failure);
        QCOMPARE(statOf(path(QStringLiteral("New.java"))).st_mode & 07777, mode_t(0640));
    }
};

// Runs all slots without a GUI application object.
QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
