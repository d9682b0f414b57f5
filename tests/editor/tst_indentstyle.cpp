/*
 * Checks IndentStyle::detectUnit, which reads a TextStore and gives back the file's indentation
 * unit as an optional string: a tab, two spaces, four spaces, or nothing when no unit is found.
 * Each data row joins its lines with newlines into a fresh store. The expected unit is compared as
 * a whole optional, so rows that expect no unit must get an empty result back. A separate test
 * builds a file longer than IndentStyle::SampledLines to check that only its first lines are
 * weighed.
 */
#include "editor/IndentStyle.h"
#include "editor/TextStore.h"

#include <QTest>

#include <optional>

// Registers the optional string with Qt's meta-type system so addColumn and QFETCH can carry it as
// the expected unit.
Q_DECLARE_METATYPE(std::optional<QString>)

// The indentation unit a file is found to use, from its lines.
class tst_IndentStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detectUnit_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<QString>>("unit");

        // An empty optional is the expected result whenever the lines give no unit, including the
        // empty text, since joining an empty list gives an empty store.
        const std::optional<QString> none;
        const std::optional<QString> tab = u"\t"_qs;
        const std::optional<QString> two = u"  "_qs;
        const std::optional<QString> four = u"    "_qs;
        QTest::newRow("empty") << QStringList{} << none;
        QTest::newRow("no indentation") << QStringList{"class A {", "}"} << none;
        QTest::newRow("four spaces") << QStringList{"class A {",    "    int a;", "    void f() {",
                                                    "        x();", "    }",      "}"}
                                     << four;
        QTest::newRow("two spaces")
            << QStringList{"class A {", "  void f() {", "    x();", "  }", "}"} << two;
        QTest::newRow("tabs") << QStringList{"class A {", "\tvoid f() {", "\t\tx();", "\t}", "}"}
                              << tab;
        // The continuation line starts with two tabs and then five spaces of alignment, and the
        // row still expects a tab.
        QTest::newRow("tabs with aligned continuation")
            << QStringList{"class A {", "\tvoid f() {", "\t\tcall(a,", "\t\t     b);", "\t}", "}"}
            << tab;
        QTest::newRow("more lines with spaces than with tabs")
            << QStringList{"a {", "    b;", "    c;", "\td;", "}"} << four;
        QTest::newRow("Javadoc lines left out")
            << QStringList{"class A {",    "  /**",    "   * Doc.", "   */",
                           "  void f() {", "    x();", "  }",       "}"}
            << two;
        // Between lines, the indentation steps in by four spaces three times and by eight once, at
        // the wrapped argument, so the row expects the more frequent four.
        QTest::newRow("continuation lines outnumbered") << QStringList{"class A {",
                                                                       "    void f() {",
                                                                       "        call(a,",
                                                                       "                b);",
                                                                       "        if (x) {",
                                                                       "            y();",
                                                                       "        }",
                                                                       "    }",
                                                                       "}"}
                                                        << four;
        QTest::newRow("only an alignment wider than a unit")
            << QStringList{"call(a,", "             b);"} << none;
        QTest::newRow("blank lines left out")
            << QStringList{"a {", "        ", "    b;", "}"} << four;
        // The lines step in by two spaces once and by four once; with equal counts the row expects
        // the smaller step, two spaces.
        QTest::newRow("a tie goes to the smaller step")
            << QStringList{"a {", "  b {", "      c;", "  }", "}"} << two;
        QTest::newRow("steps of one space left out") << QStringList{"a {", " b;", "}"} << none;
    }
    void detectUnit()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<QString>, unit);
        TextStore text;
        text.setText(lines.join(u'\n'));
        QCOMPARE(IndentStyle::detectUnit(text), unit);
    }

    // A large file is known from its start: lines past the sample do not count.
    void onlyTheFirstLinesAreRead()
    {
        QStringList lines{"class A {"};
        // The first SampledLines lines are the class line and two-space lines; three times that
        // many tab lines follow, so the tabs win only if lines past the sample are counted.
        while (lines.size() < IndentStyle::SampledLines)
            lines << "  int a;";
        for (int i = 0; i < 3 * IndentStyle::SampledLines; ++i)
            lines << "\tint b;";
        TextStore text;
        text.setText(lines.join(u'\n'));
        QCOMPARE(IndentStyle::detectUnit(text), std::optional<QString>(u"  "_qs));
    }
};

QTEST_APPLESS_MAIN(tst_IndentStyle)
#include "tst_indentstyle.moc"
