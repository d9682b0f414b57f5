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
        const QString more = QStringLiteral("\r\n    int a = 1;\r\n}");
        QTest::newRow("extends") << "public class Hello extends Applet {" + more << "Hello";
        QTest::newRow("brace before blank") << "public class Hello{" + more << "Hello";
        QTest::newRow("short") << "public class Hi {" + more << "Hi";
        QTest::newRow("line break") << "class A\r\n{" + more << "A";
        QTest::newRow("tab") << "class B\t{" + more << "B";
        QTest::newRow("comment first")
            << "// test class for parsing\r\npublic class Parser {" + more << "for";
        QTest::newRow("interface") << "public interface Shape {\r\n void area();\r\n}"
                                   << "";
        QTest::newRow("no blank after name") << "class Main"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void className()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ClassNameFromSource(text), expected);
    }

    void packageName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withDot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "package com.acme.tools;" << false << "com.acme.tools";
        QTest::newRow("plain, dot") << "package com.acme.tools;" << true << "com.acme.tools.";
        QTest::newRow("case and blanks") << "Package  Com.Acme ;" << false << " Com.Acme ";
        QTest::newRow("case and blanks, dot") << "Package  Com.Acme ;" << true << " Com.Acme .";
        QTest::newRow("none") << "public class A {}" << false << "";
        QTest::newRow("none, dot") << "public class A {}" << true << "";
    }
    void packageName()
    {
        QFETCH(QString, text);
        QFETCH(bool, withDot);
        QFETCH(QString, expected);
        QCOMPARE(PackageFromSource(text, withDot), std::optional<QString>(expected));
    }

    void unterminatedPackageIsAnError()
    {
        QCOMPARE(PackageFromSource(QStringLiteral("package com.acme\r\nclass A {}"), true),
                 std::nullopt);
        QCOMPARE(QualifiedClassName(QStringLiteral("package com.acme\r\nclass A {}")),
                 std::nullopt);
    }

    void positionsBeyond16Bits()
    {
        const QString text = QString(40000, QLatin1Char('x')) +
                             QStringLiteral("\r\npackage p.q;\r\npublic class Far {");
        QCOMPARE(QualifiedClassName(text), std::optional<QString>(QStringLiteral("p.q.Far")));
    }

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
        QCOMPARE(ClassRootDirectory(qualifiedName, sourcePath), expected);
    }
};

QTEST_GUILESS_MAIN(TestSourceIntrospection)
#include "tst_sourceintrospection.moc"
