/*
 * Checks the helpers that read and compare JDK version strings. releaseFileVersion takes the
 * JAVA_VERSION value from a release file's text, and javacOutputVersion takes the version from
 * what "javac -version" prints. featureVersion reduces a version to its feature number, and
 * isOlderVersion orders two versions. Each function is driven by its own data table of text and
 * expected result.
 */
#include "jdk/JdkVersion.h"

#include <QTest>

class TestJdkVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void releaseFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        // Only JAVA_VERSION is read; the runtime and implementor versions on nearby lines are
        // ignored.
        QTest::newRow("Temurin")
            << "IMPLEMENTOR=\"Eclipse Adoptium\"\nIMPLEMENTOR_VERSION=\"Temurin-25.0.3+9\"\n"
               "JAVA_RUNTIME_VERSION=\"25.0.3+9-LTS\"\nJAVA_VERSION=\"25.0.3\"\n"
               "JAVA_VERSION_DATE=\"2026-04-21\"\n"
            << "25.0.3";
        QTest::newRow("Debian") << "IMPLEMENTOR=\"Debian\"\nJAVA_RUNTIME_VERSION=\"17.0.15+6-Debian"
                                   "-1deb12u1\"\nJAVA_VERSION=\"17.0.15\"\n"
                                << "17.0.15";
        // The old 1.8 form is returned as written and not converted.
        QTest::newRow("Java 8") << "JAVA_VERSION=\"1.8.0_392\"\nOS_NAME=\"Linux\"\n"
                                << "1.8.0_392";
        // Carriage returns, a missing pair of quotes and blanks around the key, the '=' and the
        // value are all accepted.
        QTest::newRow("CR-LF, no quotes, blanks") << "OS_NAME=Linux\r\n JAVA_VERSION = 21.0.2 \r\n"
                                                  << "21.0.2";
        QTest::newRow("early access") << "JAVA_VERSION=\"26-ea\""
                                      << "26-ea";
        QTest::newRow("no version line") << "IMPLEMENTOR=\"Someone\"\nOS_NAME=\"Linux\"\n"
                                         << "";
        // JAVA_RUNTIME_VERSION alone is not enough, so the result is empty.
        QTest::newRow("only the runtime version") << "JAVA_RUNTIME_VERSION=\"17.0.15+6\"\n"
                                                  << "";
        QTest::newRow("empty value") << "JAVA_VERSION=\"\"\n"
                                     << "";
        QTest::newRow("empty file") << ""
                                    << "";
        // A line starting with '#' is not read as a key.
        QTest::newRow("commented out") << "#JAVA_VERSION=\"11\"\n"
                                       << "";
    }
    void releaseFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        QCOMPARE(releaseFileVersion(text), version);
    }

    void javacOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("version");
        QTest::newRow("JDK 17") << "javac 17.0.15\n"
                                << "17.0.15";
        QTest::newRow("JDK 25") << "javac 25.0.3\n"
                                << "25.0.3";
        QTest::newRow("Java 8") << "javac 1.8.0_392\n"
                                << "1.8.0_392";
        QTest::newRow("early access") << "javac 26-ea\n"
                                      << "26-ea";
        // Lines printed before the version, here ending in CR-LF, are skipped until one starts
        // with "javac ".
        QTest::newRow("picked-up options first")
            << "Picked up JAVA_TOOL_OPTIONS: -Dfile.encoding=UTF-8\r\n"
               "Picked up _JAVA_OPTIONS: -Xmx1g\r\njavac 21.0.2\r\n"
            << "21.0.2";
        QTest::newRow("an error") << "Error: could not find libjava.so\n"
                                  << "";
        // "javac" counts only at the start of a line.
        QTest::newRow("not at a line's start") << "the javac 17 compiler\n"
                                               << "";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void javacOutput()
    {
        QFETCH(QString, output);
        QFETCH(QString, version);
        QCOMPARE(javacOutputVersion(output), version);
    }

    // The feature is the first number of the version, or the second when the first is 1:
    // "1.8.0_392" gives 8.
    void feature_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("feature");
        QTest::newRow("17.0.15") << "17.0.15" << 17;
        QTest::newRow("25.0.3") << "25.0.3" << 25;
        QTest::newRow("21") << "21" << 21;
        QTest::newRow("26-ea") << "26-ea" << 26;
        // Suffixes such as "-ea" and "+12" do not change the feature.
        QTest::newRow("21.0.1+12") << "21.0.1+12" << 21;
        QTest::newRow("1.8.0_392") << "1.8.0_392" << 8;
        QTest::newRow("1.7.0") << "1.7.0" << 7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("words") << "unknown" << 0;
        // A lone 1 has no second number to take, so the result is 0, the value for unknown.
        QTest::newRow("a lone 1") << "1" << 0;
    }
    void feature()
    {
        QFETCH(QString, version);
        QFETCH(int, feature);
        QCOMPARE(featureVersion(version), feature);
    }

    void order_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");
        // Parts compare as numbers: 9 is older than 15 although "9" sorts after "15" as text.
        QTest::newRow("update, numbers not text") << "17.0.9"
                                                  << "17.0.15";
        QTest::newRow("feature") << "17.0.15"
                                 << "25.0.1";
        // 1.8 counts as feature 8, so it is older than 11.
        QTest::newRow("Java 8 numbering") << "1.8.0_392"
                                          << "11.0.2";
        // An unknown, empty version is older than any known one.
        QTest::newRow("unknown first") << ""
                                       << "1.8.0_392";
    }
    void order()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        // The order is strict: each row checks one direction, the reverse, and that a version is
        // not older than itself.
        QVERIFY(isOlderVersion(older, newer));
        QVERIFY(!isOlderVersion(newer, older));
        QVERIFY(!isOlderVersion(newer, newer));
    }
};

QTEST_GUILESS_MAIN(TestJdkVersion)
#include "tst_jdkversion.moc"
