#include "documents/Paths.h"

#include <QTest>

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
        QTest::newRow("bare name") << "Foo.java"
                                   << ""
                                   << "Foo.java";
        QTest::newRow("root") << "/A.java"
                              << "/"
                              << "A.java";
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
        QTest::newRow("folder with slash") << "/"
                                           << "A.java"
                                           << "/A.java";
        QTest::newRow("absolute") << "/home/ann"
                                  << "/tmp/A.java"
                                  << "/tmp/A.java";
        QTest::newRow("empty path") << "/home/ann"
                                    << ""
                                    << "";
        QTest::newRow("no folder") << ""
                                   << "A.java"
                                   << "A.java";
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
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
