/*
 * Checks NewFile::generate, which turns the new-file Choices (class type, name, package, imports,
 * modifiers, superclass, interfaces and chosen members) and a Layout into a class text with a
 * caret offset. Expected texts are written as lines and built by exampleText, so each table serves
 * every indent unit. The helpers build applications, applets and servlets. The rows vary the
 * members and caret placement, the lines before the class, and the class header line, which
 * headerLine picks out of the generated text.
 */
#include "ExampleText.h"
#include "codegen/Layout.h"
#include "codegen/NewFileGenerator.h"

#include <QTest>

using NewFile::Choices;
using NewFile::ClassType;

Q_DECLARE_METATYPE(NewFile::Choices)

namespace {

// Members are named by these strings, methods with "( )" and the constructor as "constructor"; the
// default is main alone.
Choices application(const QString &name, QStringList methods = {QStringLiteral("main( )")})
{
    Choices c;
    c.type = ClassType::Application;
    c.className = name;
    c.methods = methods;
    return c;
}

// Example C has three members; the constructor is written with the class name and takes the caret.
Choices exampleC()
{
    Choices c = application(
        QStringLiteral("Counter"),
        {QStringLiteral("constructor"), QStringLiteral("main( )"), QStringLiteral("toString( )")});
    c.packageName = QStringLiteral("demo.util");
    c.imports = {QStringLiteral("java.util.*")};
    c.isPublic = true;
    c.isFinal = true;
    c.interfaces = QStringLiteral("Cloneable");
    return c;
}

// Example D imports java.awt.*, so paint's parameter is written as plain Graphics.
Choices exampleD()
{
    Choices c;
    c.type = ClassType::Applet;
    c.className = QStringLiteral("Clock");
    c.superclass = QStringLiteral("Applet");
    c.imports = {QStringLiteral("java.applet.*"), QStringLiteral("java.awt.*")};
    c.methods = {QStringLiteral("init( )"), QStringLiteral("paint( )"),
                 QStringLiteral("getAppletInfo( )")};
    return c;
}

// The class header rows show that a servlet's superclass is replaced by HttpServlet whatever is
// set here.
Choices servlet(const QString &name)
{
    Choices c;
    c.type = ClassType::Servlet;
    c.className = name;
    c.superclass = QStringLiteral("HttpServlet");
    return c;
}

// The class header line of a generated text.
QString headerLine(const QString &text)
{
    // Returns an empty string when no line holds "class ".
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (line.contains(QStringLiteral("class ")))
            return line;
    }
    return {};
}

} // namespace

class TestNewFileGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<bool>("sameLine");
        QTest::addColumn<QStringList>("lines");

        // Each class body opens with an indentation-only line after the brace, and each member is
        // followed by one. The last line is "}" with no line break after it.
        const QStringList a = {
            "class Hello{", "⇥", "⇥public static void main(String[] args){", "⇥⇥‸", "⇥}", "⇥", "}"};
        const QStringList b = {
            "class Hello", "{", "⇥", "⇥public static void main(String[] args)", "⇥{", "⇥⇥‸",
            "⇥}",          "⇥", "}"};
        // The constructor takes the caret, and main's body holds "new Counter();", while in A
        // main's body is the caret line.
        const QStringList cSame = {"package demo.util;",
                                   "",
                                   "import java.util.*;",
                                   "",
                                   "public final class Counter implements Cloneable{",
                                   "⇥",
                                   "⇥public Counter(){",
                                   "⇥⇥‸",
                                   "⇥}",
                                   "⇥",
                                   "⇥public static void main(String[] args){",
                                   "⇥⇥new Counter();",
                                   "⇥}",
                                   "⇥",
                                   "⇥public String toString(){",
                                   "⇥⇥",
                                   "⇥}",
                                   "⇥",
                                   "}"};
        const QStringList cNext = {"package demo.util;",
                                   "",
                                   "import java.util.*;",
                                   "",
                                   "public final class Counter implements Cloneable",
                                   "{",
                                   "⇥",
                                   "⇥public Counter()",
                                   "⇥{",
                                   "⇥⇥‸",
                                   "⇥}",
                                   "⇥",
                                   "⇥public static void main(String[] args)",
                                   "⇥{",
                                   "⇥⇥new Counter();",
                                   "⇥}",
                                   "⇥",
                                   "⇥public String toString()",
                                   "⇥{",
                                   "⇥⇥",
                                   "⇥}",
                                   "⇥",
                                   "}"};
        // With no constructor, init takes the caret, and getAppletInfo returns a placeholder
        // comment.
        const QStringList dSame = {"import java.applet.*;",
                                   "import java.awt.*;",
                                   "",
                                   "public class Clock extends Applet{",
                                   "⇥",
                                   "⇥public void init(){",
                                   "⇥⇥‸",
                                   "⇥}",
                                   "⇥",
                                   "⇥public void paint(Graphics g){",
                                   "⇥⇥",
                                   "⇥}",
                                   "⇥",
                                   "⇥public String getAppletInfo(){",
                                   "⇥⇥return /*enter applet info here*/;",
                                   "⇥}",
                                   "⇥",
                                   "}"};
        const QStringList dNext = {"import java.applet.*;",
                                   "import java.awt.*;",
                                   "",
                                   "public class Clock extends Applet",
                                   "{",
                                   "⇥",
                                   "⇥public void init()",
                                   "⇥{",
                                   "⇥⇥‸",
                                   "⇥}",
                                   "⇥",
                                   "⇥public void paint(Graphics g)",
                                   "⇥{",
                                   "⇥⇥",
                                   "⇥}",
                                   "⇥",
                                   "⇥public String getAppletInfo()",
                                   "⇥{",
                                   "⇥⇥return /*enter applet info here*/;",
                                   "⇥}",
                                   "⇥",
                                   "}"};
        // The servlet rows choose no members, yet the text holds both doGet and doPost with these
        // fixed headers.
        const QString doGet = "public void doGet(HttpServletRequest request, HttpServletResponse "
                              "response) throws ServletException, IOException";
        const QString doPost = "public void doPost(HttpServletRequest req, HttpServletResponse "
                               "resp) throws ServletException, IOException";
        // The caret sits in doGet between two indentation-only lines, after the four setup
        // statements and before out.close().
        const QStringList doGetBody = {"⇥⇥response.setContentType(\"text/html\");",
                                       "⇥⇥PrintWriter out=response.getWriter();",
                                       "⇥⇥HttpSession session = request.getSession();",
                                       "⇥⇥ServletContext application = getServletContext();",
                                       "⇥⇥",
                                       "⇥⇥‸",
                                       "⇥⇥",
                                       "⇥⇥out.close();",
                                       "⇥}",
                                       "⇥"};
        // The servlet's three imports are followed by one empty line.
        const QStringList imports = {"import javax.servlet.*;", "import javax.servlet.http.*;",
                                     "import java.io.*;", ""};
        // doPost's body hands its request and response to doGet.
        const QStringList eSame =
            imports +
            QStringList{"public class Hello extends HttpServlet{", "⇥", "⇥" + doGet + "{"} +
            doGetBody + QStringList{"⇥" + doPost + "{", "⇥⇥doGet(req, resp);", "⇥}", "⇥", "}"};
        const QStringList eNext =
            imports +
            QStringList{"public class Hello extends HttpServlet", "{", "⇥", "⇥" + doGet, "⇥{"} +
            doGetBody + QStringList{"⇥" + doPost, "⇥{", "⇥⇥doGet(req, resp);", "⇥}", "⇥", "}"};

        QTest::newRow("A application, same line") << application("Hello") << true << a;
        QTest::newRow("B application, next line") << application("Hello") << false << b;
        QTest::newRow("C application, same line") << exampleC() << true << cSame;
        QTest::newRow("C application, next line") << exampleC() << false << cNext;
        QTest::newRow("D applet, same line") << exampleD() << true << dSame;
        QTest::newRow("D applet, next line") << exampleD() << false << dNext;
        QTest::newRow("E servlet, same line") << servlet("Hello") << true << eSame;
        QTest::newRow("E servlet, next line") << servlet("Hello") << false << eNext;
    }
    void workedExamples()
    {
        QFETCH(Choices, choices);
        QFETCH(bool, sameLine);
        QFETCH(QStringList, lines);
        // Each row is checked under tabs, four spaces and two spaces.
        for (const int indent : {0, 4, 2}) {
            const QString unit = Layout::unitFor(indent);
            QCOMPARE(NewFile::generate(choices, Layout{sameLine, unit}), exampleText(lines, unit));
        }
    }

    // Members in other combinations, with their caret rules.
    void members_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QStringList>("lines");

        // With no members, the caret takes the indentation-only line after the brace.
        QTest::newRow("application without members")
            << application("Empty", {}) << QStringList{"class Empty{", "⇥‸", "}"};
        // When no chosen member takes the caret, that first line holds it and no further empty
        // line comes before the first member.
        QTest::newRow("application toString only: caret below the class brace")
            << application("T", {"toString( )"})
            << QStringList{"class T{", "⇥‸", "⇥public String toString(){", "⇥⇥", "⇥}", "⇥", "}"};
        Choices onlyStop;
        onlyStop.type = ClassType::Applet;
        onlyStop.className = "S";
        onlyStop.superclass = "java.applet.Applet";
        onlyStop.methods = {"stop( )"};
        // stop, like toString, does not take the caret.
        QTest::newRow("applet with only stop")
            << onlyStop << QStringList{"public class S extends java.applet.Applet{",
                                       "⇥‸",
                                       "⇥public void stop(){",
                                       "⇥⇥",
                                       "⇥}",
                                       "⇥",
                                       "}"};
        Choices start = onlyStop;
        start.methods = {"start( )", "stop( )", "destroy( )"};
        // start takes the caret when neither the constructor nor init is chosen.
        QTest::newRow("applet: start takes the caret without constructor and init")
            << start
            << QStringList{"public class S extends java.applet.Applet{",
                           "⇥",
                           "⇥public void start(){",
                           "⇥⇥‸",
                           "⇥}",
                           "⇥",
                           "⇥public void stop(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "⇥public void destroy(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "}"};
        Choices all = onlyStop;
        // The constructor, written as "public S()", takes the caret ahead of every other member.
        all.methods = NewFile::appletMethods();
        // Without an import of java.awt.*, Graphics is written qualified in update and paint, and
        // update's body calls paint(g).
        QTest::newRow("applet: every member, Graphics qualified without java.awt.*")
            << all
            << QStringList{"public class S extends java.applet.Applet{",
                           "⇥",
                           "⇥public S(){",
                           "⇥⇥‸",
                           "⇥}",
                           "⇥",
                           "⇥public void init(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "⇥public void start(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "⇥public void stop(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "⇥public void update(java.awt.Graphics g){",
                           "⇥⇥paint(g);",
                           "⇥}",
                           "⇥",
                           "⇥public void paint(java.awt.Graphics g){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "⇥public String getAppletInfo(){",
                           "⇥⇥return /*enter applet info here*/;",
                           "⇥}",
                           "⇥",
                           "⇥public void destroy(){",
                           "⇥⇥",
                           "⇥}",
                           "⇥",
                           "}"};
        Choices awt = onlyStop;
        awt.imports = {"java.awt.*"};
        awt.methods = {"update( )"};
        // The import shortens Graphics, and update alone still leaves the caret on the first body
        // line.
        QTest::newRow("applet: update with java.awt.* imported")
            << awt
            << QStringList{"import java.awt.*;",
                           "",
                           "public class S extends java.applet.Applet{",
                           "⇥‸",
                           "⇥public void update(Graphics g){",
                           "⇥⇥paint(g);",
                           "⇥}",
                           "⇥",
                           "}"};
    }
    void members()
    {
        QFETCH(Choices, choices);
        QFETCH(QStringList, lines);
        QCOMPARE(NewFile::generate(choices, Layout{true, "\t"}), exampleText(lines, "\t"));
        // Under spaces the caret moves by the width of the units before it.
        QCOMPARE(NewFile::generate(choices, Layout{true, "    "}), exampleText(lines, "    "));
    }

    // Everything before the class: package, imports, the one empty line.
    void prologue_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("expectedStart");

        // A package alone gives its line and exactly one empty line before the class.
        Choices pkg = application("P", {});
        pkg.packageName = "a.importer";
        QTest::newRow("package only: one empty line")
            << pkg << "package a.importer;\r\n\r\nclass P{";
        Choices imports = application("P", {});
        imports.imports = {"java.awt.*", "java.awt.event.*", "javax.swing.*"};
        QTest::newRow("imports in list order")
            << imports
            << "import java.awt.*;\r\nimport java.awt.event.*;\r\nimport "
               "javax.swing.*;\r\n\r\nclass P{";
        // The chosen java.io.* keeps its place in the list and is not written a second time; the
        // servlet's javax imports follow it.
        Choices io = servlet("S");
        io.imports = {"java.awt.*", "java.io.*"};
        QTest::newRow("servlet with java.io.* checked imports it once, in list order")
            << io
            << "import java.awt.*;\r\nimport java.io.*;\r\nimport javax.servlet.*;\r\n"
               "import javax.servlet.http.*;\r\n\r\npublic class S";
        Choices servletPkg = servlet("S");
        servletPkg.packageName = "web";
        // Without that choice, java.io.* comes after the two javax imports, all after the package
        // and its empty line.
        QTest::newRow("servlet imports follow the package")
            << servletPkg
            << "package web;\r\n\r\nimport javax.servlet.*;\r\nimport javax.servlet.http.*;\r\n"
               "import java.io.*;\r\n\r\npublic class S";
    }
    void prologue()
    {
        QFETCH(Choices, choices);
        QFETCH(QString, expectedStart);
        const QString text = NewFile::generate(choices, Layout{true, "\t"}).text;
        // Only the start is compared; QVERIFY2 prints the whole text on failure.
        QVERIFY2(text.startsWith(expectedStart), qPrintable(text));
    }

    void classHeader_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("header");

        auto app = [](const QString &superclass) {
            Choices c = application("A", {});
            c.superclass = superclass;
            return c;
        };
        // An empty superclass, "Object" or "java.lang.Object" leaves out extends. The match is
        // exact, so "object" and " Object" are written as typed.
        QTest::newRow("no superclass") << app("") << "class A{";
        QTest::newRow("Object") << app("Object") << "class A{";
        QTest::newRow("java.lang.Object") << app("java.lang.Object") << "class A{";
        QTest::newRow("object in lower case is written")
            << app("object") << "class A extends object{";
        QTest::newRow("a superclass") << app("java.awt.Frame") << "class A extends java.awt.Frame{";
        QTest::newRow("superclass with a blank is kept as typed")
            << app(" Object") << "class A extends  Object{";
        Choices abstractPublic = app("Base");
        abstractPublic.isAbstract = true;
        abstractPublic.isPublic = true;
        abstractPublic.interfaces = "Runnable, Serializable";
        // abstract is written before public, and implements follows extends.
        QTest::newRow("abstract public, extends, implements")
            << abstractPublic
            << "abstract public class A extends Base implements Runnable, Serializable{";
        Choices finalApplet;
        finalApplet.type = ClassType::Applet;
        finalApplet.className = "F";
        finalApplet.superclass = "java.applet.Applet";
        finalApplet.isFinal = true;
        finalApplet.isPublic = false;
        // isPublic false is overruled for an applet, and final follows public.
        QTest::newRow("an applet is always public")
            << finalApplet << "public final class F extends java.applet.Applet{";
        Choices abstractServlet = servlet("S");
        abstractServlet.isAbstract = true;
        abstractServlet.interfaces = "SingleThreadModel";
        abstractServlet.superclass = "ignored";
        // The typed superclass is replaced by HttpServlet, and a servlet is public without
        // isPublic set.
        QTest::newRow("servlet always extends HttpServlet")
            << abstractServlet
            << "abstract public class S extends HttpServlet implements SingleThreadModel{";
    }
    void classHeader()
    {
        QFETCH(Choices, choices);
        QFETCH(QString, header);
        QCOMPARE(headerLine(NewFile::generate(choices, Layout{true, "\t"}).text), header);
    }

    void appletSuperclass()
    {
        // The flag selects the short name; example D pairs "Applet" with an import of
        // java.applet.*, while the rows without imports use the qualified name.
        QCOMPARE(NewFile::appletSuperclass(true), QStringLiteral("Applet"));
        QCOMPARE(NewFile::appletSuperclass(false), QStringLiteral("java.applet.Applet"));
    }
};

// No widgets are built, so no QApplication is created.
QTEST_APPLESS_MAIN(TestNewFileGenerator)
#include "tst_newfilegenerator.moc"
