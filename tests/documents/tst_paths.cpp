/*
 * Tests the path helpers: exact comparison of paths, splitting a path into folder and file name,
 * resolving a path against a folder, finding an on-disk name whose non-UTF-8 bytes were replaced
 * in a received name, and lossless round trips between native name bytes and QString. Every test
 * is data-driven. existingName builds its files with POSIX open and mkdir, so the names reach the
 * file system as exactly the raw bytes given.
 */
#include "documents/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samePath_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "/src/Hello.java"
                               << "/src/Hello.java" << true;
        // Comparison is exact: a difference in letter case alone, whether in the file name, in a
        // folder, or in a non-ASCII letter, makes two paths differ.
        QTest::newRow("letter case differs") << "/src/Hello.java"
                                             << "/src/hello.java" << false;
        QTest::newRow("folder case differs") << "/Src/A.java"
                                             << "/src/A.java" << false;
        QTest::newRow("non-ASCII case") << "/src/Ä.java"
                                        << "/src/ä.java" << false;
    }
    void samePath()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(Paths::samePath(a, b), same);
    }

    void pieces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("full path") << "/home/Ann/My Src/Hello.java"
                                   << "/home/Ann/My Src/"
                                   << "Hello.java";
        // A name with no slash has an empty folder rather than "." or the current folder.
        QTest::newRow("bare name") << "Foo.java"
                                   << ""
                                   << "Foo.java";
        // The root folder keeps its slash, so folder plus file name gives back the path.
        QTest::newRow("root") << "/A.java"
                              << "/"
                              << "A.java";
        // A path ending in a slash is all folder, and its file name is empty.
        QTest::newRow("folder") << "/src/"
                                << "/src/"
                                << "";
    }
    void pieces()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QCOMPARE(Paths::folderOf(path), folder);
        QCOMPARE(Paths::fileNameOf(path), fileName);
    }

    void absoluteFrom_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("absolute");
        QTest::newRow("relative") << "/home/ann"
                                  << "src/A.java"
                                  << "/home/ann/src/A.java";
        // A folder that already ends in a slash gets no second one.
        QTest::newRow("folder with slash") << "/"
                                           << "A.java"
                                           << "/A.java";
        // An absolute path ignores the folder entirely.
        QTest::newRow("absolute") << "/home/ann"
                                  << "/tmp/A.java"
                                  << "/tmp/A.java";
        // An empty path stays empty instead of becoming the folder.
        QTest::newRow("empty path") << "/home/ann"
                                    << ""
                                    << "";
        QTest::newRow("no folder") << ""
                                   << "A.java"
                                   << "A.java";
        // Blanks and quotes are neither trimmed nor unquoted; they stay part of the name.
        QTest::newRow("blanks and quotes kept") << "/x"
                                                << "\"My A.java\""
                                                << "/x/\"My A.java\"";
    }
    void absoluteFrom()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(QString, absolute);
        QCOMPARE(Paths::absoluteFrom(folder, path), absolute);
    }

    // A name received with U+FFFD (or "?") where the file's name has bytes that are not UTF-8
    // finds that file, folder by folder, when exactly one matches; any other name stays as it
    // is. The folder holds "{a}" = "A\xe9.java", "{b1}" and "{b2}" = "B\xe9.java" and
    // "B\xe8.java", "Q?.java", and the folder "{d}" = "d\xff" with "{c}" = "C\xfe.java" in it.
    void existingName_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("found");
        QTest::newRow("as Qt decodes it") << "A\uFFFD.java"
                                          << "{a}";
        QTest::newRow("as a text file keeps it") << "A?.java"
                                                 << "{a}";
        QTest::newRow("in a folder of that kind too") << "d\uFFFD/C?.java"
                                                      << "{d}/{c}";
        // Both "{b1}" and "{b2}" match once their odd byte is replaced, so the name is ambiguous
        // and comes back as received.
        QTest::newRow("two files match") << "B\uFFFD.java"
                                         << "B\uFFFD.java";
        // The received name already names a real file, so its "?" is kept as a literal character.
        QTest::newRow("a real question mark") << "Q?.java"
                                              << "Q?.java";
        QTest::newRow("no file matches") << "Z\uFFFD.java"
                                         << "Z\uFFFD.java";
        QTest::newRow("a valid name") << "A.java"
                                      << "A.java";
    }
    void existingName()
    {
        QFETCH(QString, received);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        const auto create = [&](const QByteArray &name) {
            // close returns 0 only for a valid descriptor, so a failed open, which returns -1,
            // makes close fail and the lambda report false.
            return ::close(::open((root + '/' + name).constData(), O_WRONLY | O_CREAT, 0600)) == 0;
        };
        for (const char *name : {"A\xe9.java", "B\xe9.java", "B\xe8.java", "Q?.java"})
            QVERIFY(create(name));
        QCOMPARE(::mkdir((root + "/d\xff").constData(), 0700), 0);
        QVERIFY(create("d\xff/C\xfe.java"));
        // The data rows cannot write non-UTF-8 names as string literals, so placeholders are
        // turned into the QString form fromNativeName gives. The path is taken by value because
        // replace changes it in place.
        const auto expand = [&](QString path) {
            return dir.path() + u'/' +
                   path.replace(QStringLiteral("{a}"), Paths::fromNativeName("A\xe9.java"))
                       .replace(QStringLiteral("{d}"), Paths::fromNativeName("d\xff"))
                       .replace(QStringLiteral("{c}"), Paths::fromNativeName("C\xfe.java"));
        };
        // The received name is given as a full path under the temporary folder, and so is the
        // expected result.
        QCOMPARE(Paths::existingName(dir.path() + u'/' + received), expand(found));
    }

    // A name's bytes and back, without loss, valid UTF-8 or not.
    void nativeNames_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::newRow("ASCII") << QByteArray("/src/A.java");
        QTest::newRow("UTF-8") << QByteArray("/src/\xc3\x84.java");
        QTest::newRow("Windows-1252") << QByteArray("/src/Caf\xe9.java");
        // A lead byte with no continuation byte must survive the round trip too.
        QTest::newRow("a cut sequence") << QByteArray("/src/\xc3.java");
    }
    void nativeNames()
    {
        QFETCH(QByteArray, native);
        // Decoding and then re-encoding must give back the identical bytes.
        QCOMPARE(Paths::nativeName(Paths::fromNativeName(native)), native);
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
