/*
 * Runs FileSearch over a tree that initTestCase builds once in a QTemporaryDir, turns each run
 * into text lines with describe() and compares them with an expected list. When the tests run as
 * root, the search is done in a forked child with lowered ids so that the locked folder stays
 * unreadable, and the child's lines come back through a pipe. The other slots check
 * splitNamePatterns, the error for an invalid regular expression and ending a run through the
 * atomic stop flag.
 */
#include "search/FileSearch.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

// Find in Files' core over a tree made here: nested folders, a file that is not UTF-8, a binary
// file, a folder that cannot be read, links that lead back up the tree, and line breaks of
// every kind.
namespace {

// What a run found, one "path:line:column+length:text" per line (the path below the root),
// then a line of figures.
QStringList describe(const QString &root, const QList<LineMatch> &matches,
                     const FileSearchSummary &summary)
{
    QStringList lines;
    for (const LineMatch &match : matches) {
        // The path is made relative to the query's folder; runs() prepends the subfolder again for
        // rows that search below the root.
        QString line = QStringLiteral("%1:%2:%3+%4:%5")
                           .arg(QDir(root).relativeFilePath(match.path))
                           .arg(match.line)
                           .arg(match.column)
                           .arg(match.length)
                           .arg(match.text);
        // Mark starts are offsets in the shown text, which can differ from the column: the long
        // line's match at column 1000 is marked at 80.
        for (const TextMatch &mark : match.marks)
            line += QStringLiteral(" [%1+%2]").arg(mark.start).arg(mark.length);
        lines << line;
    }
    // The summary line always comes last, after every match line.
    lines << QStringLiteral("searched %1, matched %2, lines %3, unreadable folders %4")
                 .arg(summary.filesSearched)
                 .arg(summary.filesMatched)
                 .arg(summary.lines)
                 .arg(summary.unreadableFolders);
    return lines;
}

QStringList runSearch(const FileSearchQuery &query)
{
    // A run that is never stopped; each batch is appended in the order it is handed over.
    const std::atomic<bool> stop{false};
    QList<LineMatch> matches;
    const FileSearchSummary summary =
        FileSearch(query).run(stop, [&](QList<LineMatch> batch) { matches << batch; });
    return describe(query.folder, matches, summary);
}

// The root user reads every folder whatever its mode: the search then runs as the user nobody,
// in a child process, and hands its findings back through a pipe.
QStringList runSearchAsUser(const FileSearchQuery &query)
{
    // Only root needs the child, since for any other user the locked folder is already unreadable.
    if (::geteuid() != 0)
        return runSearch(query);
    int pipe[2];
    // A failure here returns a single line no expected list contains, so the comparison fails
    // showing it.
    if (::pipe(pipe) != 0)
        return {"<no pipe>"};
    const pid_t child = ::fork();
    // The child closes the read end it does not use, and ends with _exit so it runs none of the
    // exit handlers or static destructors it shares with the parent.
    if (child == 0) {
        ::close(pipe[0]);
        // The group is set before the user, since once the user id is dropped the process may no
        // longer change its group; exit codes 2 and 3 tell the two failures apart.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const QByteArray found = runSearch(query).join(u'\n').toUtf8();
        const bool written =
            ::write(pipe[1], found.constData(), size_t(found.size())) == ssize_t(found.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipe[1]);
    // The write end was closed just above, so read returns 0 once the child's copy closes at its
    // exit; otherwise the loop would never end.
    QByteArray found;
    char buffer[4096];
    // Reads in pieces of up to 4096 bytes until end of file or an error.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, got);
    ::close(pipe[0]);
    // waitpid comes only after all output has been read, so a child writing more than the pipe
    // holds is not left blocked while the parent waits for it.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"<child failed>"};
    // Joining with '\n' in the child and splitting here gives back the same list of lines.
    return QString::fromUtf8(found).split(u'\n');
}

} // namespace

class TestFileSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Each file's text is chosen for one case: plain LF, CR-LF with several matches on a line,
        // a non-UTF-8 file, CR-only breaks, a binary file, a .txt file and UTF-8 beyond ASCII.
        QVERIFY(m_tree.isValid());
        const QString root = m_tree.path();
        // Readable by the user nobody, for the run as that user.
        QVERIFY(QFile(root).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther));
        writeFile(root + "/One.java", "class One {\n    int needle = 1;\n}\n");
        writeFile(root + "/a/b/c/Deep.java",
                  "// Needle, needle, NEEDLE\r\nclass Deep {}\r\n\tString s = \"needles\";\r\n");
        // The two escaped bytes are not UTF-8; the expected line shows the file read as "Größe".
        writeFile(root + "/a/Old.java", "// Gr\xf6\xdf"
                                        "e needle\nclass Old {}\n");
        writeFile(root + "/a/Mac.java", "class Mac {}\rint needle;\r");
        // The length 17 is given because the literal holds NUL bytes, which would end it at the
        // first one otherwise; the file is expected to be skipped.
        writeFile(root + "/a/Data.java", QByteArray("needle\0\0\1\2 needle", 17));
        writeFile(root + "/a/notes.txt", "a needle in the notes\n");
        writeFile(root + "/a/Unicode.java", "String s = \"Stra\xc3\x9f"
                                            "e Needle\";\n");
        writeFile(root + "/locked/Hidden.java", "int needle;\n");
        // One line of 2007 bytes with the match at column 1000.
        writeFile(root + "/long/Long.java",
                  QByteArray(1000, 'x') + "needle" + QByteArray(1000, 'y') + "\n");
        // a/b/loop leads back to a and a/self to a itself; neither may be descended into, while
        // Linked.java, a link to a file, is searched.
        QVERIFY(QFile::link(root + "/a", root + "/a/b/loop"));
        QVERIFY(QFile::link(".", root + "/a/self"));
        QVERIFY(QFile::link(root + "/One.java", root + "/long/Linked.java"));
        // With no permissions at all, the folder is counted as unreadable and Hidden.java is never
        // reported.
        QVERIFY(QFile(root + "/locked").setPermissions({}));
    }

    void cleanupTestCase()
    {
        // The owner's rights are given back so that QTemporaryDir can remove the locked folder
        // when the test object is destroyed.
        QFile(m_tree.path() + "/locked")
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void runs_data()
    {
        QTest::addColumn<QString>("folder"); // below the tree
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("expression");
        QTest::addColumn<QStringList>("found");

        const QString deep1 = "a/b/c/Deep.java:1:3+6:// Needle, needle, NEEDLE [3+6] [11+6] [19+6]";
        const QString deep3 = "a/b/c/Deep.java:3:13+6:\tString s = \"needles\"; [13+6]";
        const QString mac = "a/Mac.java:2:4+6:int needle; [4+6]";
        const QString old = "a/Old.java:1:9+6:// Größe needle [9+6]";
        const QString unicode = "a/Unicode.java:1:19+6:String s = \"Straße Needle\"; [19+6]";
        const QString one = "One.java:2:8+6:    int needle = 1; [8+6]";
        const QString linked = "long/Linked.java:2:8+6:    int needle = 1; [8+6]";
        // The long line is shown cut to 400 units, 80 before the match, its 6 and 314 after, so
        // the mark is at 80 while the column stays 1000.
        const QString longLine = "long/Long.java:1:1000+6:" + QString(80, u'x') + "needle" +
                                 QString(314, u'y') + " [80+6]";
        // A folder's files come before its subfolders; the binary file is not searched, the
        // links back up the tree are not followed, the linked file is.
        QTest::newRow("any case, every folder")
            << ""
            << "*.java"
            << "needle" << false << false << false
            << QStringList{
                   one,     mac,      old,
                   unicode, deep1,    deep3,
                   linked,  longLine, "searched 7, matched 7, lines 8, unreadable folders 1"};
        // An empty pattern field becomes *.java through splitNamePatterns, so in a four files are
        // searched: Old, Mac, Unicode and Deep, the binary Data.java not counted.
        QTest::newRow("case matched")
            << "a"
            << ""
            << "Needle" << true << false << false
            << QStringList{unicode, "a/b/c/Deep.java:1:3+6:// Needle, needle, NEEDLE [3+6]",
                           "searched 4, matched 2, lines 2, unreadable folders 0"};
        QTest::newRow("whole words")
            << "a/b"
            << "*.java"
            << "needle" << false << true << false
            << QStringList{deep1, "searched 1, matched 1, lines 1, unreadable folders 0"};
        QTest::newRow("several patterns")
            << "a"
            << "*.txt; Old.*  M?c.java"
            << "needle" << false << false << false
            << QStringList{mac, old, "a/notes.txt:1:2+6:a needle in the notes [2+6]",
                           "searched 3, matched 3, lines 3, unreadable folders 0"};
        // Upper-casing keeps each character's length, so ß never equals SS and neither file
        // matches "GRÖSSE".
        QTest::newRow("text beyond ASCII, in a Latin-1 and a UTF-8 file")
            << "a"
            << ""
            << "GRÖSSE" << false << false << false
            << QStringList{"searched 4, matched 0, lines 0, unreadable folders 0"};
        // Only the Latin-1 file holds "größe"; the UTF-8 file holds "Straße", which this text does
        // not match.
        QTest::newRow("Größe in Latin-1")
            << "a"
            << ""
            << "größe" << false << false << false
            << QStringList{"a/Old.java:1:3+5:// Größe needle [3+5]",
                           "searched 4, matched 1, lines 1, unreadable folders 0"};
        // ^ and $ must hold at every line end, so CR, LF and CR-LF lines each give one match, and
        // the CR before a CR-LF break is left out of the length.
        QTest::newRow("expression over line ends")
            << ""
            << ""
            << "^\\s*class \\w+ \\{\\}$" << true << false << true
            << QStringList{"a/Mac.java:1:0+12:class Mac {} [0+12]",
                           "a/Old.java:2:0+12:class Old {} [0+12]",
                           "a/b/c/Deep.java:2:0+13:class Deep {} [0+13]",
                           "searched 7, matched 3, lines 3, unreadable folders 1"};
        QTest::newRow("nothing found")
            << "a"
            << "*.java"
            << "haystack" << false << false << false
            << QStringList{"searched 4, matched 0, lines 0, unreadable folders 0"};
    }

    void runs()
    {
        QFETCH(QString, folder);
        QFETCH(QString, patterns);
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, expression);
        QFETCH(QStringList, found);
        const FileSearchQuery query{QDir(m_tree.path()).filePath(folder),
                                    splitNamePatterns(patterns),
                                    text,
                                    matchCase,
                                    wholeWord,
                                    expression};
        QStringList actual = runSearchAsUser(query);
        // The root of the tree is the query's folder: paths are shown below the tree's root.
        if (!folder.isEmpty()) {
            for (QString &line : actual) {
                if (!line.startsWith(u"searched"))
                    line.prepend(folder + u'/');
            }
        }
        // Compared line by line up to the longer list; value() gives an empty string past the end,
        // so a missing or extra line fails at its own index.
        for (qsizetype i = 0; i < qMax(actual.size(), found.size()); ++i)
            QCOMPARE(actual.value(i), found.value(i));
    }

    void namePatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("patterns");
        // Empty or blank input gives the default *.java; semicolons and blanks both separate
        // patterns, and empty pieces are dropped.
        QTest::newRow("empty") << "" << QStringList{"*.java"};
        QTest::newRow("blanks only") << "  ;; " << QStringList{"*.java"};
        QTest::newRow("semicolons and blanks")
            << "*.java;*.txt  Foo?.x ;" << QStringList{"*.java", "*.txt", "Foo?.x"};
    }

    void namePatterns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, patterns);
        QCOMPARE(splitNamePatterns(text), patterns);
    }

    void invalidExpression()
    {
        // The error is ready right after construction, and run() then searches nothing and hands
        // over no batch.
        const FileSearch search({m_tree.path(), {"*"}, "a(", false, false, true});
        QCOMPARE(search.error(),
                 QStringLiteral("Not a valid regular expression: missing closing parenthesis "
                                "(at character 3)."));
        const std::atomic<bool> stop{false};
        int batches = 0;
        const FileSearchSummary summary = search.run(stop, [&](QList<LineMatch>) { ++batches; });
        QCOMPARE(summary.filesSearched, 0);
        QCOMPARE(batches, 0);
    }

    // Stop ends a run between two files: set before it starts, nothing is searched; set while
    // the first batch is handed over, the run ends without searching the rest.
    void stop()
    {
        QTemporaryDir many;
        // Names are zero-padded to three digits, F000.java to F599.java.
        for (int i = 0; i < 600; ++i)
            writeFile(many.filePath(QStringLiteral("F%1.java").arg(i, 3, 10, QChar(u'0'))),
                      "int needle;\n");
        const FileSearch search({many.path(), {"*.java"}, "needle", false, false, false});

        // The flag is set before the run starts, so it must end at once with nothing searched.
        std::atomic<bool> stop{true};
        FileSearchSummary summary = search.run(stop, [](QList<LineMatch>) {});
        QVERIFY(summary.stopped);
        QCOMPARE(summary.filesSearched, 0);

        stop = false;
        qsizetype delivered = 0;
        // The first batch sets the flag; summary.lines must then equal what was handed over, and
        // fewer than the 600 files may be searched.
        summary = search.run(stop, [&](QList<LineMatch> batch) {
            delivered += batch.size();
            stop = true;
        });
        QVERIFY(summary.stopped);
        QVERIFY(delivered > 0);
        QCOMPARE(qsizetype(summary.lines), delivered);
        QVERIFY2(summary.filesSearched < 600,
                 QByteArray::number(summary.filesSearched).constData());
    }

private:
    QTemporaryDir m_tree;
};

QTEST_APPLESS_MAIN(TestFileSearch)
#include "tst_filesearch.moc"
