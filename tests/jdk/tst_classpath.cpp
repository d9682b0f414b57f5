/*
 * Checks the building of a class path. libraryJars collects the .jar files in lib/ at the package
 * root and in lib/ of its parent folder. classPathEntries merges the package root, those jars, a
 * setting, the environment's value and a home folder into one ordered list with no repeats.
 * classPathText joins that list. Every test builds a course/src tree in one temporary folder that
 * lives as long as the test object, and init empties it before each test. jarsAsNobody reruns
 * libraryJars in a forked child when the tests run as the superuser.
 */
#include "TestSupport.h"
#include "jdk/ClassPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

class TestClassPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The links in the temporary folder's path are resolved, so the expected paths are spelled
        // as libraryJars is expected to return them.
        m_course = QFileInfo(m_dir.path()).canonicalFilePath() + "/course";
        m_root = m_course + "/src";
        // m_dir is shared by every test function, so the previous test's files are removed before
        // src is made again.
        QDir(m_course).removeRecursively();
        QDir().mkpath(m_root);
    }

    // The jars of lib/ at the package root and beside it, each one path whatever its name.
    void libraryJarsFound()
    {
        // Names that look like options, hold blanks or non-ASCII letters, or end in upper-case
        // .JAR are all expected. The name holding a colon, the separator classPathText puts
        // between entries, is not expected, and neither is notes.txt.
        for (const char *name : {"b.jar", "a.jar", "-x.jar", "@opts.jar", "Bibliothèque.jar",
                                 "my lib.jar", "c:d.jar", "notes.txt", "UPPER.JAR"})
            writeFile(m_root + "/lib/" + QString::fromUtf8(name), "");
        // A folder named like a jar is not counted.
        QDir().mkpath(m_root + "/lib/folder.jar");
        writeFile(m_course + "/lib/algs4.jar", "");
        // The root's jars come sorted by code unit ('-' and '@' before capitals, capitals before
        // lower case), followed by the parent's.
        QCOMPARE(libraryJars(m_root),
                 (QStringList{m_root + "/lib/-x.jar", m_root + "/lib/@opts.jar",
                              m_root + "/lib/Bibliothèque.jar", m_root + "/lib/UPPER.JAR",
                              m_root + "/lib/a.jar", m_root + "/lib/b.jar",
                              m_root + "/lib/my lib.jar", m_course + "/lib/algs4.jar"}));
        // The package root given with a trailing slash, as the class root is.
        QCOMPARE(libraryJars(m_root + '/').size(), 8);
    }

    void libraryJarsMissing_data()
    {
        // Each case leaves the parent folder without a lib/.
        QTest::addColumn<QString>("lib"); // what lib/ is
        QTest::newRow("none") << "";
        QTest::newRow("a file") << "file";
        QTest::newRow("a dangling link") << "link";
    }
    void libraryJarsMissing()
    {
        QFETCH(QString, lib);
        if (lib == "file")
            writeFile(m_root + "/lib", "");
        if (lib == "link")
            QVERIFY(QFile::link(m_course + "/gone", m_root + "/lib"));
        QCOMPARE(libraryJars(m_root), QStringList());
    }

    // An unreadable lib/ gives no jars and no failure; the parent folder's still count. The
    // superuser reads every folder, so it looks as an ordinary user in a child process.
    void libraryJarsUnreadable()
    {
        writeFile(m_root + "/lib/a.jar", "");
        writeFile(m_course + "/lib/algs4.jar", "");
        // The temporary folder is its owner's alone; the folders made in it are open to all.
        QVERIFY(QFile(m_dir.path())
                    .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::ExeOther));
        QFile lib(m_root + "/lib");
        // An empty set takes every permission away, so lib/ can be neither listed nor entered.
        QVERIFY(lib.setPermissions({}));
        // The superuser passes permission checks, so as root the lookup runs in a child process
        // that has dropped its ids.
        const QStringList jars = ::geteuid() == 0 ? jarsAsNobody() : libraryJars(m_root);
        // Permissions are restored before comparing, so that a failing comparison still leaves a
        // folder that init can remove.
        QVERIFY(lib.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(jars, QStringList{m_course + "/lib/algs4.jar"});
    }

    void entries_data()
    {
        QTest::addColumn<QString>("packageRoot");
        QTest::addColumn<QStringList>("jars");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QStringList>("entries");
        const QStringList none;
        // A trailing slash is dropped from the package root, which is always the first entry.
        QTest::newRow("the package root alone") << "/w/src/" << none << ""
                                                << "" << QStringList{"/w/src"};
        // Library jars follow the root unchanged and in the order given, even when named like
        // options.
        QTest::newRow("jars named like options")
            << "/w/src" << QStringList{"/w/src/lib/-x.jar", "/w/src/lib/@opts.jar", "/w/lib/a.jar"}
            << ""
            << ""
            << QStringList{"/w/src", "/w/src/lib/-x.jar", "/w/src/lib/@opts.jar", "/w/lib/a.jar"};
        // The setting splits at colons. Blanks around each entry are trimmed but blanks inside are
        // kept, a trailing slash goes, and a relative entry is resolved against the package root.
        QTest::newRow("blanks and non-ASCII folders")
            << "/w/src" << none
            << "/home/u/My Libs/algs4.jar: /home/u/Bibliothèques/日本/ :lib/extra jar.jar"
            << ""
            << QStringList{"/w/src", "/home/u/My Libs/algs4.jar", "/home/u/Bibliothèques/日本",
                           "/w/src/lib/extra jar.jar"};
        // A "~" alone or followed by '/' becomes the home folder given as the fifth field; "~user"
        // is not expanded and counts as relative.
        QTest::newRow("home folder")
            << "/w/src" << none << "~/java/junit.jar:~:~user/x.jar"
            << ""
            << QStringList{"/w/src", "/home/u/java/junit.jar", "/home/u", "/w/src/~user/x.jar"};
        // Empty and blank-only entries are dropped.
        QTest::newRow("empty entries") << "/w/src" << none << "::a.jar: :"
                                       << "" << QStringList{"/w/src", "/w/src/a.jar"};
        QTest::newRow("relative names like options")
            << "/w/src" << none << "-x.jar:@opts:../classes"
            << "" << QStringList{"/w/src", "/w/src/-x.jar", "/w/src/@opts", "/w/classes"};
        // "." stands for the package root. Later copies of an entry, including the environment's
        // /opt/b.jar, are dropped and the first place is kept.
        QTest::newRow("each once")
            << "/w/src" << QStringList{"/w/src/lib/a.jar"}
            << ".:/w/src/lib/a.jar:/opt/b.jar:/opt/b.jar"
            << "/opt/b.jar" << QStringList{"/w/src", "/w/src/lib/a.jar", "/opt/b.jar"};
        QTest::newRow("wildcard kept") << "/w/src" << none << "lib/*"
                                       << "" << QStringList{"/w/src", "/w/src/lib/*"};
        // The environment's entries follow the setting's. In them "~/x.jar" is not expanded but
        // resolved as relative, and the empty last entry is dropped.
        QTest::newRow("$CLASSPATH after the setting")
            << "/w/src" << none << "/opt/a.jar"
            << ".:/usr/share/java/algs4.jar:~/x.jar:"
            << QStringList{"/w/src", "/opt/a.jar", "/usr/share/java/algs4.jar", "/w/src/~/x.jar"};
    }
    void entries()
    {
        QFETCH(QString, packageRoot);
        QFETCH(QStringList, jars);
        QFETCH(QString, setting);
        QFETCH(QString, environment);
        QFETCH(QStringList, entries);
        // The fields are, in order: package root, jars, setting, environment value and home
        // folder.
        QCOMPARE(classPathEntries({packageRoot, jars, setting, environment, "/home/u"}), entries);
    }

    void text()
    {
        // Entries are joined with ':' as they stand, with no quoting of blanks or leading '-'.
        QCOMPARE(classPathText({"/w/src", "/home/u/My Libs/a.jar", "/w/src/lib/-x.jar"}),
                 QString("/w/src:/home/u/My Libs/a.jar:/w/src/lib/-x.jar"));
    }

private:
    // libraryJars(m_root) as the user nobody sees it.
    QStringList jarsAsNobody()
    {
        int pipe[2];
        // On failure a marker string is returned, so the comparison in the caller fails and shows
        // it.
        if (::pipe(pipe) != 0)
            return {"<no pipe>"};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            // The group goes before the user, because once the user id is dropped the process may
            // no longer change its group; _exit skips the handlers the parent registered.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            const QByteArray found = libraryJars(m_root).join(u'\n').toUtf8();
            // A short write counts as failure, because the parent has no other way to tell a cut
            // list.
            const bool written = ::write(pipe[1], found.constData(), found.size()) == found.size();
            ::_exit(written ? 0 : 3);
        }
        ::close(pipe[1]);
        // The parent closed its write end above, so read reaches end of file once the child exits;
        // otherwise this loop would never stop.
        QByteArray found;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            found.append(buffer, n);
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal or one that exits with a code from its failure paths gives a
        // marker in place of the list.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {"<child failed>"};
        // Empty parts are skipped, so a child that found nothing gives an empty list and not one
        // empty string.
        return QString::fromUtf8(found).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QString m_course;
    QString m_root;
};

QTEST_GUILESS_MAIN(TestClassPath)
#include "tst_classpath.moc"
