/*
 * Checks javaTokenEnd. It takes a line of Java source and a column, and returns the column just
 * past the token that starts there, which is where a compiler message's underline ends. The rows
 * cover names, numbers in every base, strings, comments, operators and brackets. They also cover
 * columns that fall on blanks, past the line or at 0. QTEST_APPLESS_MAIN runs every row through
 * tokenEnd with no application object.
 */
#include "java/TokenEnd.h"

#include <QTest>

// Where the underline of a compiler message at a column ends.

class TestTokenEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokenEnd_data()
    {
        // Columns count from 1 in UTF-16 code units, and the end is exclusive: in "a name",
        // "total" fills columns 5 to 9, so the end is 10.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("end");

        QTest::newRow("a name") << "int total = 0;" << 5 << 10;
        QTest::newRow("a keyword") << "int total = 0;" << 1 << 4;
        // A dot takes the name after it, so ".printn" fills columns 11 to 17 and gives 18; the
        // next row shows that blanks between the dot and the name are taken too.
        QTest::newRow("the dot before a wrong member") << "System.out.printn(x);" << 11 << 18;
        QTest::newRow("a dot, blanks, a name") << "a . b;" << 3 << 6;
        QTest::newRow("a dot at the end") << "a." << 2 << 3;
        QTest::newRow("an ellipsis") << "int... a" << 4 << 7;
        QTest::newRow("an annotation") << "@Override void f()" << 1 << 10;
        QTest::newRow("a decimal with exponent and suffix") << "x = 1.5e-3f;" << 5 << 12;
        QTest::newRow("a number then an operator") << "x = 12+3" << 5 << 7;
        // After 0x, E is a digit and not an exponent, so "0x1E" ends at 5 and the + is left out;
        // in the next row p marks the exponent and takes its sign.
        QTest::newRow("hexadecimal: E is a digit, + is not") << "0x1E+2" << 1 << 5;
        QTest::newRow("a hexadecimal float") << "0x1p-3;" << 1 << 7;
        QTest::newRow("underscores and a suffix") << "1_000L," << 1 << 7;
        QTest::newRow("a fraction without its zero") << "x = .5;" << 5 << 7;
        // The escaped quote does not close the string: the quotes at columns 5 and 10 bound it,
        // giving 11.
        QTest::newRow("a string with an escaped quote") << "s = \"a\\\"b\" + c" << 5 << 11;
        QTest::newRow("a string left open") << "s = \"abc" << 5 << 9;
        QTest::newRow("a character literal") << "c = '\\''; d" << 5 << 9;
        // Three quotes run the underline to the line's end, 13 for a 12-character line, as a
        // string or block comment left open does.
        QTest::newRow("a text block's opening") << "s = \"\"\" tail" << 5 << 13;
        QTest::newRow("a line comment") << "x; // note" << 4 << 11;
        QTest::newRow("a block comment") << "/* a */ b" << 1 << 8;
        QTest::newRow("a block comment left open") << "/* a" << 1 << 5;
        QTest::newRow("the longest operator") << "x >>>= 2" << 3 << 7;
        QTest::newRow("a shift") << "a>>b" << 2 << 4;
        QTest::newRow("an arrow") << "x -> x" << 3 << 5;
        QTest::newRow("a method reference") << "A::b" << 2 << 4;
        QTest::newRow("a single operator") << "a = b" << 3 << 4;
        QTest::newRow("a bracket") << "f(x)" << 2 << 3;
        QTest::newRow("a name of other letters") << QStringLiteral(u"s = na\u00efve;") << 5 << 10;
        // The letter is a surrogate pair, so it fills columns 5 and 6 and the end is 7.
        QTest::newRow("a letter outside the basic plane")
            << QStringLiteral(u"int \U0001D465 = 1;") << 5 << 7;
        // On a blank or a tab nothing is underlined, so the end equals the column.
        QTest::newRow("a blank") << "a  b" << 2 << 2;
        QTest::newRow("a tab") << "\tint x;" << 1 << 1;
        // Past the line the end is the column itself, and column 0 gives 0.
        QTest::newRow("past the end of the line") << "int x = 1" << 10 << 10;
        QTest::newRow("an empty line") << "" << 1 << 1;
        QTest::newRow("no column") << "int x;" << 0 << 0;
    }
    void tokenEnd()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, end);
        QCOMPARE(javaTokenEnd(line, column), end);
    }
};

QTEST_APPLESS_MAIN(TestTokenEnd)
#include "tst_tokenend.moc"
