/*
 * Checks packageFolderMismatch, which compares a source file's folder with the package it
 * declares. The function returns an empty string when they agree and a one-line explanation when
 * they do not. Each row gives the path, the package and the expected line.
 */
#include "java/PackageFolder.h"

#include <QTest>

class TestPackageFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mismatch_data()
    {
        QTest::addColumn<QString>("sourcePath");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("line");
        QTest::newRow("agrees") << "/home/u/src/com/example/Wrong.java"
                                << "com.example"
                                << "";
        // With no package, any folder agrees.
        QTest::newRow("no package") << "/home/u/mine2/Hello.java"
                                    << ""
                                    << "";
        QTest::newRow("one level, agrees") << "/tools/Hello.java"
                                           << "tools"
                                           << "";
        // The message shows as many trailing folder names as the package has parts, preceded by
        // .../ when more folders lie above them. The two-part com.example therefore shows
        // .../work/mine2.
        QTest::newRow("folder is not the package")
            << "/home/u/work/mine2/Wrong.java"
            << "com.example"
            << "Wrong.java declares package com.example, but its folder .../work/mine2 does not "
               "end in com/example";
        QTest::newRow("one level")
            << "/home/u/mine2/Wrong.java"
            << "example"
            << "Wrong.java declares package example, but its folder .../mine2 does not end in "
               "example";
        QTest::newRow("only the last level differs")
            << "/home/u/src/com/exampel/Wrong.java"
            << "com.example"
            << "Wrong.java declares package com.example, but its folder .../com/exampel does not "
               "end in com/example";
        // The comparison is case-sensitive, so Com/Example does not match com.example. The last
        // row shows the same for non-ASCII names.
        QTest::newRow("letter case differs")
            << "/home/u/src/Com/Example/Wrong.java"
            << "com.example"
            << "Wrong.java declares package com.example, but its folder .../Com/Example does not "
               "end in com/example";
        // When the folder is shallower than the package, the whole folder is shown with no
        // ellipsis. At the root that is just /.
        QTest::newRow("folder shallower than the package")
            << "/mine2/Wrong.java"
            << "com.example"
            << "Wrong.java declares package com.example, but its folder /mine2 does not end in "
               "com/example";
        QTest::newRow("at the root")
            << "/Wrong.java"
            << "com.example"
            << "Wrong.java declares package com.example, but its folder / does not end in "
               "com/example";
        QTest::newRow("non-ASCII names")
            << "/home/u/Übungen/Café.java"
            << "übungen"
            << "Café.java declares package übungen, but its folder .../Übungen does not end in "
               "übungen";
    }
    void mismatch()
    {
        QFETCH(QString, sourcePath);
        QFETCH(QString, package);
        QFETCH(QString, line);
        QCOMPARE(packageFolderMismatch(sourcePath, package), line);
    }
};

QTEST_GUILESS_MAIN(TestPackageFolder)
#include "tst_packagefolder.moc"
