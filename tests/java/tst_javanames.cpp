/*
 * Checks the Java name predicates with QTest's data-driven rows. names_data feeds whole strings to
 * names, which asks isJavaName about each one for both the Simple and the Qualified kind.
 * typedCharacters_data feeds single code points to typedCharacters, which asks isJavaNameCharacter
 * the same two questions. keywords checks isJavaKeyword and isJavaIdentifier against two fixed
 * word lists. Each row carries one expected result per kind, so a single string exercises both
 * rules. In these rows every string accepted as a simple name is also accepted as a qualified one,
 * and every dotted string is refused as a simple name.
 */
#include "java/JavaNames.h"

#include <QTest>

class TestJavaNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the text, then whether it is accepted as a simple name and as a qualified one. Rows
    // before the blank line are all accepted as qualified names, and rows after it are refused as
    // both kinds. The non-ASCII rows expect Unicode letters, digits and marks to follow the same
    // rules as ASCII ones: they are allowed after the first character, but a digit or combining
    // mark cannot start a name.
    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("qualified");
        QTest::newRow("letters") << "Hello" << true << true;
        QTest::newRow("underscore and digit") << "Lab_1" << true << true;
        QTest::newRow("dollar first") << "$Proxy" << true << true;
        QTest::newRow("nested class's binary name") << "Outer$Inner" << true << true;
        QTest::newRow("underscore first") << "_x" << true << true;
        QTest::newRow("accented") << "Café" << true << true;
        QTest::newRow("sharp s and umlaut") << "Größe" << true << true;
        QTest::newRow("Cyrillic") << "Привет" << true << true;
        QTest::newRow("CJK") << "日本語" << true << true;
        QTest::newRow("Arabic-Indic digit inside") << "a٣" << true << true;
        QTest::newRow("combining accent inside") << "e\u0301te" << true << true;
        QTest::newRow("roman numeral letter") << "Ⅻ" << true << true;
        QTest::newRow("euro sign") << "€uro" << true << true;
        // The \U escape in QStringLiteral stores a surrogate pair in the QString. This row
        // therefore checks that a letter is recognised as a whole code point, not as two separate
        // UTF-16 units. The lone surrogate row below checks the converse: half a pair is refused.
        QTest::newRow("letter beyond 16 bits") << QStringLiteral("A\U0001D400b") << true << true;
        // Contextual words such as var and record are accepted as names of both kinds. They also
        // pass as a part of a dotted name, while a reserved keyword in that same position makes
        // the whole name fail.
        QTest::newRow("contextual word var") << "var" << true << true;
        QTest::newRow("contextual word record") << "record" << true << true;
        QTest::newRow("package") << "com.acme.Hello" << false << true;
        QTest::newRow("package with non-ASCII parts") << "édu.日本.Café" << false << true;
        QTest::newRow("contextual word as a part") << "com.var.module.Hello" << false << true;

        // The empty string is refused. So is text that is command-line syntax rather than a name,
        // such as an option starting with a hyphen or an argument file starting with an at sign.
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("digit first") << "1Lab" << false << false;
        QTest::newRow("Arabic-Indic digit first") << "٣a" << false << false;
        QTest::newRow("combining accent first") << "\u0301e" << false << false;
        QTest::newRow("keyword") << "class" << false << false;
        QTest::newRow("lone underscore") << "_" << false << false;
        QTest::newRow("literal") << "true" << false << false;
        QTest::newRow("option") << "-cp" << false << false;
        QTest::newRow("argument file") << "@opts" << false << false;
        QTest::newRow("blank inside") << "Lab 1" << false << false;
        QTest::newRow("trailing blank") << "Lab1 " << false << false;
        QTest::newRow("hyphen inside") << "Lab-1" << false << false;
        QTest::newRow("zero-width space inside") << "a\u200Bb" << false << false;
        QTest::newRow("lone surrogate") << QString(QChar(0xD835)) << false << false;
        // A qualified name is checked part by part between dots. An empty part, from a doubled,
        // leading or trailing dot, fails the whole name, and a slash never works as a separator.
        QTest::newRow("doubled dot") << "com..Hello" << false << false;
        QTest::newRow("leading dot") << ".Hello" << false << false;
        QTest::newRow("trailing dot") << "com.acme." << false << false;
        QTest::newRow("keyword as a part") << "com.class.Hello" << false << false;
        QTest::newRow("option as a part") << "com.-x" << false << false;
        QTest::newRow("slash") << "com/acme/Hello" << false << false;
    }
    // Each row is checked twice, once per JavaNameKind, so the failing QCOMPARE line shows which
    // kind disagreed.
    void names()
    {
        QFETCH(QString, text);
        QFETCH(bool, simple);
        QFETCH(bool, qualified);
        QCOMPARE(isJavaName(text, JavaNameKind::Simple), simple);
        QCOMPARE(isJavaName(text, JavaNameKind::Qualified), qualified);
    }

    // Every reserved word is refused, whatever its place in the table; the words that are
    // keywords only in some places are names.
    void keywords()
    {
        const QStringList reserved{
            "_",         "abstract",   "assert",       "boolean",    "break",    "byte",
            "case",      "catch",      "char",         "class",      "const",    "continue",
            "default",   "do",         "double",       "else",       "enum",     "extends",
            "false",     "final",      "finally",      "float",      "for",      "goto",
            "if",        "implements", "import",       "instanceof", "int",      "interface",
            "long",      "native",     "new",          "null",       "package",  "private",
            "protected", "public",     "return",       "short",      "static",   "strictfp",
            "super",     "switch",     "synchronized", "this",       "throw",    "throws",
            "transient", "true",       "try",          "void",       "volatile", "while"};
        // QVERIFY2 prints the word on failure, so a broken entry is identified without a data
        // table. The lone underscore is listed as reserved, in line with its row in names_data.
        for (const QString &word : reserved)
            QVERIFY2(isJavaKeyword(word) && !isJavaIdentifier(word), qPrintable(word));
        // Class and main must pass as ordinary identifiers. Case matters, so Class is not the
        // keyword class, and main has no reserved status.
        const QStringList contextual{"var",    "record", "yield", "sealed", "permits",
                                     "module", "open",   "when",  "Class",  "main"};
        for (const QString &word : contextual)
            QVERIFY2(!isJavaKeyword(word) && isJavaIdentifier(word), qPrintable(word));
    }

    // Code points are judged one at a time, with no position. For that reason a digit is accepted
    // here even though it cannot start a name, and the dot is accepted only for the Qualified
    // kind.
    void typedCharacters_data()
    {
        QTest::addColumn<uint>("c");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("qualified");
        QTest::newRow("letter") << uint('a') << true << true;
        QTest::newRow("accented letter") << uint(U'é') << true << true;
        QTest::newRow("CJK") << uint(U'日') << true << true;
        QTest::newRow("digit") << uint('1') << true << true;
        QTest::newRow("Arabic-Indic digit") << uint(U'٣') << true << true;
        QTest::newRow("underscore") << uint('_') << true << true;
        QTest::newRow("dollar") << uint('$') << true << true;
        // The uint holds the full code point and is passed on as char32_t. Characters beyond the
        // Basic Multilingual Plane are therefore tested without a surrogate pair.
        QTest::newRow("letter beyond 16 bits") << uint(U'\U0001D400') << true << true;
        QTest::newRow("dot") << uint('.') << false << true;
        QTest::newRow("hyphen") << uint('-') << false << false;
        QTest::newRow("at sign") << uint('@') << false << false;
        QTest::newRow("blank") << uint(' ') << false << false;
        QTest::newRow("slash") << uint('/') << false << false;
        QTest::newRow("zero-width space") << uint(0x200B) << false << false;
        QTest::newRow("control character") << uint(0x16) << false << false;
    }
    void typedCharacters()
    {
        QFETCH(uint, c);
        QFETCH(bool, simple);
        QFETCH(bool, qualified);
        QCOMPARE(isJavaNameCharacter(char32_t(c), JavaNameKind::Simple), simple);
        QCOMPARE(isJavaNameCharacter(char32_t(c), JavaNameKind::Qualified), qualified);
    }
};

// The generated main runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestJavaNames)
#include "tst_javanames.moc"
