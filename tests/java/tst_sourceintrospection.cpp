/*
 * Checks the helpers that read Java source text. classNameFromSource finds the first class name,
 * packageFromSource reads the package declaration, qualifiedClassName joins the two, and
 * classRootDirectory strips the package folders from a path. The rows require comments and string,
 * character and text-block literals to be skipped. They also cover CR-LF breaks, names beyond
 * ASCII and positions past 16-bit offsets. packageFromSource gives an empty string when there is
 * no package, and nullopt when a package declaration has no terminating semicolon.
 */
#include "java/SourceIntrospection.h"

#include <QTest>

class TestSourceIntrospection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void className_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // more appends a CR-LF body after each header, so every row has text following the name.
        const QString more = QStringLiteral("\r\n    int a = 1;\r\n}");
        QTest::newRow("extends") << "public class Hello extends Applet {" + more << "Hello";
        QTest::newRow("brace before blank") << "public class Hello{" + more << "Hello";
        QTest::newRow("short") << "public class Hi {" + more << "Hi";
        // The name may end at a line break, a tab, a brace, a generic list or a keyword, with or
        // without a blank before it.
        QTest::newRow("line break") << "class A\r\n{" + more << "A";
        QTest::newRow("tab") << "class B\t{" + more << "B";
        QTest::newRow("line comment first")
            << "// test class for parsing\r\npublic class Parser {" + more << "Parser";
        QTest::newRow("block comment first") << "/* class Old */ class New {" + more << "New";
        QTest::newRow("Javadoc first")
            << "/**\r\n *  The {@code Complex} class represents a complex number.\r\n */\r\n"
               "public class Complex {" +
                   more
            << "Complex";
        QTest::newRow("generics") << "public class RedBlackTree<T extends Comparable<T>> {" + more
                                  << "RedBlackTree";
        QTest::newRow("generics after a blank") << "class Pair <K, V> {" + more << "Pair";
        QTest::newRow("implements without a blank")
            << "class Node\timplements Cloneable{" + more << "Node";
        QTest::newRow("name on the next line") << "public class\r\n  Wrapped {" + more << "Wrapped";
        // A comment between class and the name acts as a separator.
        QTest::newRow("comment between keyword and name")
            << "class/* the name: */Named {" + more << "Named";
        // The word class in a string must be skipped, and so must escaped quotes, a quote inside a
        // character literal, an apostrophe in a line comment and a text block. If any of them were
        // misread, the literal state would spill over and Real would be missed.
        QTest::newRow("class in a string")
            << "@Note(\"class Fake {\") public class Real {" + more << "Real";
        QTest::newRow("escaped quote in a string")
            << "@Note(\"a \\\" class Fake \") public class Real {" + more << "Real";
        QTest::newRow("quote in a character literal")
            << "@Mark(c = '\"') public class Real {" + more << "Real";
        QTest::newRow("apostrophe in a line comment")
            << "// the user's class Fake\r\npublic class Real {" + more << "Real";
        QTest::newRow("class in a text block")
            << "@Note(\"\"\"\r\n    class Fake {\r\n    \"\"\") public class Real {" + more
            << "Real";
        // After a dot, class is a class literal and not a declaration. In the next row, Subclass
        // shows that class must be a whole word.
        QTest::newRow("class literal first")
            << "@RunWith(Suite.class )\r\npublic class AllTests {" + more << "AllTests";
        QTest::newRow("inside a longer word") << "@Subclass public class Real {" + more << "Real";
        // Only the first top-level class is returned.
        QTest::newRow("two top-level classes")
            << "class First {\r\n}\r\nclass Second {" + more << "First";
        QTest::newRow("letters beyond ASCII") << "class Größe$_1 {" + more << "Größe$_1";
        QTest::newRow("letter beyond 16 bits")
            << QStringLiteral("class A\U0001D400b {") + more << QStringLiteral("A\U0001D400b");
        // Text inside an unclosed comment gives no name. An interface gives none either, since
        // only class declarations count.
        QTest::newRow("only in an unclosed comment") << "/* class Hidden {" + more << "";
        QTest::newRow("interface") << "public interface Shape {\r\n void area();\r\n}"
                                   << "";
        // A name at the very end of the text, with nothing after it, yields an empty result.
        QTest::newRow("no blank after name") << "class Main"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void className()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(classNameFromSource(text), expected);
    }

    // withDot appends a dot to a package that is found, but never to an empty one. The result can
    // then be put directly in front of a class name.
    void packageName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withDot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "package com.acme.tools;" << false << "com.acme.tools";
        QTest::newRow("plain, dot") << "package com.acme.tools;" << true << "com.acme.tools.";
        // The keyword is matched regardless of letter case, while the package name keeps its case.
        // Blanks, line breaks, tabs and comments between the parts are dropped.
        QTest::newRow("case and blanks") << "Package  Com.Acme ;" << false << "Com.Acme";
        QTest::newRow("case and blanks, dot") << "Package  Com.Acme ;" << true << "Com.Acme.";
        QTest::newRow("line breaks and tabs") << "package com\r\n\t.acme ;" << false << "com.acme";
        QTest::newRow("comment above") << "/**\r\n * A map, as in the package java.util.\r\n */\r\n"
                                          "package edu.princeton.cs.algs4;\r\nclass A {}"
                                       << true << "edu.princeton.cs.algs4.";
        QTest::newRow("comment inside")
            << "package com./* the company */acme;" << false << "com.acme";
        // The semicolon inside the line comment does not end the declaration; the one on the next
        // line does.
        QTest::newRow("semicolon in a comment")
            << "package com.acme // the end; or not\r\n.tools;" << false << "com.acme.tools";
        QTest::newRow("in a string") << "@Note(\"package x;\") class A {}" << false << "";
        // Package used as an imported class name is not a declaration.
        QTest::newRow("imported class Package")
            << "import java.lang.Package;\r\nclass A {}" << false << "";
        QTest::newRow("none") << "public class A {}" << false << "";
        QTest::newRow("none, dot") << "public class A {}" << true << "";
    }
    void packageName()
    {
        QFETCH(QString, text);
        QFETCH(bool, withDot);
        QFETCH(QString, expected);
        // The result is compared as an optional, so a source with no package must give an empty
        // string, not nullopt.
        QCOMPARE(packageFromSource(text, withDot), std::optional<QString>(expected));
    }

    // A package declaration without its semicolon gives nullopt, and qualifiedClassName passes the
    // same nullopt on. A semicolon inside a comment does not count as the end.
    void unterminatedPackageIsAnError()
    {
        QCOMPARE(packageFromSource(QStringLiteral("package com.acme\r\nclass A {}"), true),
                 std::nullopt);
        QCOMPARE(qualifiedClassName(QStringLiteral("package com.acme\r\nclass A {}")),
                 std::nullopt);
        QCOMPARE(packageFromSource(QStringLiteral("package com.acme // ;\r\nclass A {}"), true),
                 std::nullopt);
    }

    void positionsBeyond16Bits()
    {
        // 40000 characters push the package and the class past offset 65535. The result joins them
        // with a dot, giving p.q.Far.
        const QString text = QString(40000, QLatin1Char('x')) +
                             QStringLiteral("\r\npackage p.q;\r\npublic class Far {");
        QCOMPARE(qualifiedClassName(text), std::optional<QString>(QStringLiteral("p.q.Far")));
    }

    // Worked example: com.acme.tools.Hello has four parts. Removing Hello.java, tools, acme and
    // com from /work/src/com/acme/tools/Hello.java leaves /work/src/, trailing slash kept. The
    // removal stops at the root, a path with no slash comes back unchanged, and the case of each
    // letter is kept.
    void classRoot_data()
    {
        QTest::addColumn<QString>("qualifiedName");
        QTest::addColumn<QString>("sourcePath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("package") << "com.acme.tools.Hello"
                                 << "/work/src/com/acme/tools/Hello.java"
                                 << "/work/src/";
        QTest::newRow("no package") << "Hello"
                                    << "/work/Hello.java"
                                    << "/work/";
        QTest::newRow("stops at root") << "a.b.Foo"
                                       << "/Foo.java"
                                       << "/";
        QTest::newRow("no slash") << "any.Name"
                                  << "Foo.java"
                                  << "Foo.java";
        QTest::newRow("directory") << "com.Hello"
                                   << "/work/src/com/"
                                   << "/work/";
        QTest::newRow("letter case kept") << "Com.Hello"
                                          << "/Work/Src/Com/Hello.java"
                                          << "/Work/Src/";
    }
    void classRoot()
    {
        QFETCH(QString, qualifiedName);
        QFETCH(QString, sourcePath);
        QFETCH(QString, expected);
        QCOMPARE(classRootDirectory(qualifiedName, sourcePath), expected);
    }
};

QTEST_GUILESS_MAIN(TestSourceIntrospection)
#include "tst_sourceintrospection.moc"
