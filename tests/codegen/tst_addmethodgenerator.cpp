/*
 * Checks AddMethod::generate, AddMethod::arrayAllowed and braceSample without widgets. generate
 * takes the dialog's Choices and a Layout, which holds brace placement and the indentation unit,
 * and returns a GeneratedCode: the text to insert plus a caret offset. Expected values come from
 * exampleText, so one table of lines serves every indent unit. The header slot fixes the layout to
 * tabs with same-line braces so that only the method header varies.
 */
#include "ExampleText.h"
#include "codegen/AddMethodGenerator.h"
#include "codegen/BraceSample.h"
#include "codegen/Layout.h"

#include <QTest>

using AddMethod::Choices;
using AddMethod::Scope;

Q_DECLARE_METATYPE(AddMethod::Choices)

namespace {

// Only the name and return type are set. The other Choices fields keep their defaults, which the
// header rows show as package scope, no modifiers and no array.
Choices method(const QString &name, int returnType = 0)
{
    Choices c;
    c.name = name;
    c.returnType = returnType;
    return c;
}

} // namespace

class TestAddMethodGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The inserted text begins with a line break and ends with one; the example lines are
    // those of the inserted text, the first and last empty.
    void workedExamples_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<QStringList>("lines");

        Choices one = method("getValue", 1);
        one.scope = Scope::Public;
        Choices two = method("names", 2);
        two.arguments = "int count, boolean sorted";
        two.scope = Scope::Protected;
        two.isStatic = true;
        two.isFinal = true;
        two.array = true;

        // Return type 1 is written "int" and 2 "String".
        QTest::newRow("1, same line")
            << one << true << QStringList{"", "⇥public int getValue(){", "⇥⇥‸", "⇥}", ""};
        QTest::newRow("1, next line")
            << one << false << QStringList{"", "⇥public int getValue()", "⇥{", "⇥⇥‸", "⇥}", ""};
        QTest::newRow("2, next line")
            << two << false
            << QStringList{
                   "",   "⇥protected static final String[] names(int count, boolean sorted)",
                   "⇥{", "⇥⇥‸",
                   "⇥}", ""};
        QTest::newRow("2, same line")
            << two << true
            << QStringList{"", "⇥protected static final String[] names(int count, boolean sorted){",
                           "⇥⇥‸", "⇥}", ""};
    }
    void workedExamples()
    {
        QFETCH(Choices, choices);
        QFETCH(bool, sameLine);
        QFETCH(QStringList, lines);
        // Each row runs under tabs, two spaces and four spaces; the caret offset grows with the
        // unit because exampleText places it after the markers are replaced.
        for (const int indent : {0, 2, 4}) {
            const QString unit = Layout::unitFor(indent);
            QCOMPARE(AddMethod::generate(choices, Layout{sameLine, unit}),
                     exampleText(lines, unit));
        }
    }

    void header_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("header");

        Choices plain = method("run");
        plain.arguments = "String s";
        QTest::newRow("package scope, void") << plain << "void run(String s)";
        Choices voidArray = method("run");
        voidArray.array = true;
        // Return type 0 is void, and void takes no array mark.
        QTest::newRow("void ignores the array box") << voidArray << "void run()";
        Choices other = method("make", AddMethod::otherReturnType);
        other.otherType = "java.util.List";
        other.array = true;
        other.scope = Scope::Private;
        QTest::newRow("other type with array") << other << "private java.util.List[] make()";
        Choices emptyOther = method("make", AddMethod::otherReturnType);
        emptyOther.array = true;
        // An Other type left empty falls back to void, yet the array box still applies.
        QTest::newRow("empty other is void, array kept") << emptyOther << "void[] make()";
        Choices blankOther = method("make", AddMethod::otherReturnType);
        blankOther.otherType = "   ";
        // A type of blanks only counts as empty.
        QTest::newRow("blank other is void") << blankOther << "void make()";
        Choices abstractFinal = method("f", 3);
        abstractFinal.isAbstract = true;
        abstractFinal.isFinal = true;
        abstractFinal.isStatic = true;
        // Return type 3 is boolean, and static is written before abstract.
        QTest::newRow("abstract wins over final; static kept")
            << abstractFinal << "static abstract boolean f()";
        Choices typed = method("1st", 5);
        typed.arguments = "a,,b";
        typed.scope = Scope::Public;
        // The name and arguments are copied without any checks; return type 5 is Object.
        QTest::newRow("name and arguments as typed") << typed << "public Object 1st(a,,b)";
        QTest::newRow("double") << method("d", 4) << "double d()";
    }
    void header()
    {
        QFETCH(Choices, choices);
        QFETCH(QString, header);
        const GeneratedCode code = AddMethod::generate(choices, Layout{true, "\t"});
        // Every header sits in the same frame: a line break and tab, the header, '{', a break and
        // two tabs for the body line, a break, a tab, '}', and a closing break.
        QCOMPARE(code.text, "\r\n\t" + header + "{\r\n\t\t\r\n\t}\r\n");
        // The caret is at the end of the body line's two tabs. For "void run(String s)", 18
        // characters, it is 2+1+18+1+2+2 = 26.
        QCOMPARE(code.caret, 2 + 1 + header.size() + 1 + 2 + 2);
    }

    void arrayAllowed()
    {
        // Only void refuses an array; every type from 1 through Other allows one.
        QVERIFY(!AddMethod::arrayAllowed(0));
        for (int type = 1; type <= AddMethod::otherReturnType; ++type)
            QVERIFY(AddMethod::arrayAllowed(type));
    }

    void braceSample_data()
    {
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("sample");
        // The sample keeps a blank after the closing brace.
        QTest::newRow("same line, tabs")
            << true << 0 << "method(args){\r\n\tcode;\r\n\tcode;\r\n} ";
        QTest::newRow("next line, tabs")
            << false << 0 << "method(args)\r\n{\r\n\tcode;\r\n\tcode;\r\n} ";
        QTest::newRow("same line, 3 spaces")
            << true << 3 << "method(args){\r\n   code;\r\n   code;\r\n} ";
        QTest::newRow("next line, 8 spaces")
            << false << 8 << "method(args)\r\n{\r\n        code;\r\n        code;\r\n} ";
    }
    void braceSample()
    {
        QFETCH(bool, sameLine);
        QFETCH(int, indent);
        QFETCH(QString, sample);
        QCOMPARE(::braceSample(Layout{sameLine, Layout::unitFor(indent)}), sample);
    }
};

QTEST_APPLESS_MAIN(TestAddMethodGenerator)
#include "tst_addmethodgenerator.moc"
