/*
 * Checks proposeMainClasses, which takes Java source text, its file name and the chosen JDK's
 * major version. It returns a MainClassProposal: a ranked list of classes to launch, plus a
 * message when no top-level type qualifies or only a nested one does. The table rows cover the
 * kinds of type, the order of proposals, text that must be skipped (comments, strings and text
 * blocks), which main forms each JDK version accepts, nested types and compact source files.
 * Separate slots check CR-LF text longer than 16-bit offsets and very deep nesting. appletClasses
 * checks proposeAppletClasses, which ranks classes by their applet base.
 */
#include "java/MainClasses.h"

#include <QTest>

class TestMainClasses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the source text, the file name (bare or with a path), the JDK major version with 0
    // meaning unknown, the expected classes in order, and the expected message.
    void mainClasses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("jdk");
        QTest::addColumn<QStringList>("classes");
        // The exact message when it starts with "=", else a piece of it; "" for none.
        QTest::addColumn<QString>("message");

        // classicMain is the form accepted under every version in these rows. type wraps it in a
        // type body, so most rows only need to state a header.
        const QString classicMain = "public static void main(String[] args) { }";
        const auto type = [&](const QString &header) {
            return header + " { " + classicMain + " }\n";
        };

        QTest::newRow("public class")
            << type("public class Hello") << "Hello.java" << 17 << QStringList{"Hello"} << "";
        QTest::newRow("record") << type("public record Point(int x, int y)") << "Point.java" << 17
                                << QStringList{"Point"} << "";
        QTest::newRow("enum")
            << "enum Color {\n    RED, GREEN;\n    public static void main(String... args) {}\n}"
            << "Color.java" << 17 << QStringList{"Color"} << "";
        QTest::newRow("enum with constant bodies")
            << "public enum Op {\n  PLUS { int apply(int a) { return a; } }, MINUS(\"-\");\n"
               "  Op() {}\n  Op(String s) {}\n  " +
                   classicMain + "\n}"
            << "Op.java" << 17 << QStringList{"Op"} << "";
        // Members of an interface are implicitly public, so a static main there is launchable
        // without the public modifier.
        QTest::newRow("interface, main implicitly public")
            << "interface Tool {\n    static void main(String[] args) {}\n}"
            << "Tool.java" << 17 << QStringList{"Tool"} << "";
        QTest::newRow("helper class first")
            << "class Square {\n    double side;\n}\n" + type("public class Shapes")
            << "Shapes.java" << 17 << QStringList{"Shapes"} << "";
        // The main method need not sit in the public class. Here the public SplayTree has none, so
        // only SplayTreeRun is offered. The generic bound and the nested Node must not disturb the
        // scan of types.
        QTest::newRow("main in a non-public class after the public one")
            << "public class SplayTree<T extends Comparable<T>> {\n  private Node<T> root;\n"
               "  static class Node<T> { T data; }\n  public void insert(T data) { }\n}\n\n"
               "class SplayTreeRun {\n  public static void main(String[] args) {\n"
               "    SplayTree<Integer> tree = new SplayTree<>();\n  }\n}\n"
            << "SplayTree.java" << 17 << QStringList{"SplayTreeRun"} << "";
        // The public type comes first and the rest follow in source order. That is why B precedes
        // A even though A sorts earlier.
        QTest::newRow("public first, then source order")
            << type("class B") + type("class A") + type("public class Main") << "Other.java" << 17
            << QStringList{"Main", "B", "A"} << "";
        // With no public type, the type named like the file comes first. The comparison uses the
        // base name without its folders or the .java suffix, so /home/u/Prog.java ranks Prog
        // first.
        QTest::newRow("named like the file before source order")
            << type("class Helper") + type("class Prog") << "/home/u/Prog.java" << 17
            << QStringList{"Prog", "Helper"} << "";
        QTest::newRow("package and imports")
            << "package com.acme;\n\nimport java.util.*;\nimport static java.lang.Math.max;\n\n" +
                   type("public final class Tool")
            << "Tool.java" << 17 << QStringList{"Tool"} << "";
        // Circle and Square declare no main, so only Shape is offered. The annotation arguments,
        // the nested wildcard bound, the permits list and non-sealed must all be passed over.
        QTest::newRow("annotations, generics and sealed types")
            << "@SuppressWarnings(\"unchecked\")\n@Deprecated(since = \"9\", forRemoval = false)\n"
               "public sealed abstract class Shape<T extends Comparable<? super T>>\n"
               "        permits Circle, Square {\n  " +
                   classicMain +
                   "\n}\nnon-sealed class Circle extends Shape<Integer> {}\n"
                   "final class Square extends Shape<Integer> {}\n"
            << "Shape.java" << 17 << QStringList{"Shape"} << "";
        QTest::newRow("strictfp final class")
            << type("strictfp final class M") << "M.java" << 17 << QStringList{"M"} << "";
        QTest::newRow("letters beyond ASCII")
            << type("public class Café") << "Café.java" << 17 << QStringList{"Café"} << "";
        QTest::newRow("array after the name")
            << "public class Old {\n  public static void main(String args[]) {}\n}"
            << "Old.java" << 17 << QStringList{"Old"} << "";
        // Parameter modifiers, an annotation and a fully qualified String type still count as the
        // String array parameter, and a throws clause after the parentheses does not stop the
        // match.
        QTest::newRow("final, annotated, qualified parameter")
            << "public class A {\n  public static void main(final @Deprecated java.lang.String[] "
               "args) throws java.io.IOException, InterruptedException {}\n}"
            << "A.java" << 17 << QStringList{"A"} << "";
        QTest::newRow("static public, blanks in the array")
            << "public class A {\n  static public void main(String [ ] args) {}\n}"
            << "A.java" << 17 << QStringList{"A"} << "";
        QTest::newRow("record with compact constructor")
            << "public record R(int x) {\n  public R {\n    if (x < 0) throw new "
               "IllegalArgumentException();\n  }\n  " +
                   classicMain + "\n}"
            << "R.java" << 17 << QStringList{"R"} << "";
        QTest::newRow("annotation type before the class")
            << "@interface Marker { String value() default \"x\"; }\n" + type("public class A")
            << "A.java" << 17 << QStringList{"A"} << "";
        // The braces of the anonymous class, the lambda and the array initializer all belong to
        // field initializers. The main inside the anonymous class is not a member of A, so only B
        // is proposed.
        QTest::newRow("anonymous class and lambda in fields")
            << "public class A {\n  Runnable r = new Runnable() {\n    public void run() {}\n"
               "    public static void main(String[] a) {}\n  };\n  Runnable s = () -> { };\n"
               "  int[] t = {1, 2};\n}\n" +
                   type("class B")
            << "A.java" << 17 << QStringList{"B"} << "";
        // A class declared inside a method body is not a member type. Its main is ignored, and A
        // appears only once.
        QTest::newRow("local class in main does not count")
            << "public class A {\n  public static void main(String[] a) {\n    class Local {\n"
               "      public static void main(String[] b) {}\n    }\n  }\n}"
            << "A.java" << 17 << QStringList{"A"} << "";
        // Only Runner is proposed, because every other main sits inside a line comment, a block
        // comment, a string or a text block. The text block also holds a closing brace that must
        // not be taken as the end of Real.
        QTest::newRow("main in comments, strings and text blocks")
            << "// public class Fake { public static void main(String[] a) {} }\n"
               "/* class Fake2 { public static void main(String[] a) {} } */\n"
               "public class Real {\n  String s = \"static void main(String[] a) { }\";\n"
               "  String t = \"\"\"\n    }\n    public static void main(String[] a) {}\n"
               "    \"\"\";\n}\n" +
                   type("class Runner")
            << "Real.java" << 17 << QStringList{"Runner"} << "";

        // A main in a nested type only.
        QTest::newRow("main only in a nested class")
            << "public class Outer {\n  static class Inner {\n    " + classicMain + "\n  }\n}"
            << "Outer.java" << 17 << QStringList{"Outer$Inner"}
            << "=No top-level type of Outer.java declares a main method; the nested Outer.Inner "
               "does, and runs as Outer$Inner.";
        // Nesting is followed through several levels and through an interface, giving the binary
        // name Api$Demo$Run. The message need only contain the dotted source form.
        QTest::newRow("nested two deep, in an interface")
            << "interface Api {\n  class Demo {\n    record Run() {\n      " + classicMain +
                   "\n    }\n  }\n}"
            << "Api.java" << 17 << QStringList{"Api$Demo$Run"} << "Api.Demo.Run";

        // Mains that the JDK cannot launch, or that need a newer one.
        QTest::newRow("instance main under JDK 17")
            << "class Hi {\n  void main() {\n    IO.println(\"Hi\");\n  }\n}"
            << "Hi.java" << 17 << QStringList{}
            << "=The main method of Hi needs JDK 25 or later, and the chosen JDK is 17: declare "
               "it as public static void main(String[] args) to run it with this JDK.";
        // The same instance main refused under JDK 17 in the row above is proposed under JDK 25.
        QTest::newRow("instance main under JDK 25")
            << "class Hi {\n  void main() {\n    IO.println(\"Hi\");\n  }\n}"
            << "Hi.java" << 25 << QStringList{"Hi"} << "";
        // JDK 21 follows the JDK 17 rules here, and the message still asks for 25 or later.
        QTest::newRow("instance main under JDK 21, preview off")
            << "class Hi {\n  void main(String[] args) {}\n}"
            << "Hi.java" << 21 << QStringList{} << "needs JDK 25 or later";
        // With version 0 an instance main is not proposed, and the message says the version is
        // unknown instead of naming one.
        QTest::newRow("instance main, version unknown")
            << "class Hi {\n  void main() {}\n}"
            << "Hi.java" << 0 << QStringList{} << "the chosen JDK's version is unknown";
        // Under 17 a static main must be public. Under 25 the rows below accept a protected one
        // and one without parameters.
        QTest::newRow("static main not public under JDK 17")
            << "public class A {\n  static void main(String[] args) {}\n}"
            << "A.java" << 17 << QStringList{} << "needs JDK 25";
        QTest::newRow("static main not public under JDK 25")
            << "public class A {\n  protected static void main(String[] args) {}\n}"
            << "A.java" << 25 << QStringList{"A"} << "";
        QTest::newRow("static main without parameters under JDK 25")
            << "public class A {\n  static void main() {}\n}"
            << "A.java" << 25 << QStringList{"A"} << "";
        // A version above 25 gets the same acceptance as 25.
        QTest::newRow("later JDK") << "class Hi {\n  void main() {}\n}"
                                   << "Hi.java" << 26 << QStringList{"Hi"} << "";
        // From here the rows list when JDK 25 refuses an instance main, which needs an object of
        // the type. It is refused for an abstract class, for a class whose constructors all take
        // parameters or are private, for an interface, for an enum, and for a record with
        // components. It is accepted for an empty record and for a class with a non-private
        // no-argument constructor. The exact message names the accepted forms.
        QTest::newRow("instance main of an abstract class")
            << "abstract class A {\n  void main() {}\n}"
            << "A.java" << 25 << QStringList{}
            << "=No top-level type of A.java declares a main method that JDK 25 can launch: void "
               "main() or void main(String[] args), static or not, and not private.";
        // A static main needs no object, so an abstract class is proposed even under 17.
        QTest::newRow("static main of an abstract class")
            << type("public abstract class A") << "A.java" << 17 << QStringList{"A"} << "";
        QTest::newRow("instance main, only a constructor with parameters")
            << "class A {\n  A(int x) {}\n  void main() {}\n}"
            << "A.java" << 25 << QStringList{} << "JDK 25 can launch";
        QTest::newRow("instance main, a constructor without parameters too")
            << "class A {\n  A(int x) {}\n  public A() {}\n  void main() {}\n}"
            << "A.java" << 25 << QStringList{"A"} << "";
        QTest::newRow("instance main, private constructor")
            << "class A {\n  private A() {}\n  void main() {}\n}"
            << "A.java" << 25 << QStringList{} << "JDK 25 can launch";
        QTest::newRow("instance main of an interface")
            << "interface I {\n  default void main() {}\n}"
            << "I.java" << 25 << QStringList{} << "JDK 25 can launch";
        QTest::newRow("instance main of an enum")
            << "enum E {\n  A;\n  void main() {}\n}"
            << "E.java" << 25 << QStringList{} << "JDK 25 can launch";
        QTest::newRow("instance main of an empty record")
            << "record R() {\n  void main() {}\n}"
            << "R.java" << 25 << QStringList{"R"} << "";
        QTest::newRow("instance main of a record with components")
            << "record R(int x) {\n  void main() {}\n}"
            << "R.java" << 25 << QStringList{} << "JDK 25 can launch";
        // A private main is refused even under 25, matching the not private in the message above.
        QTest::newRow("private main")
            << "class A {\n  private static void main(String[] args) {}\n}"
            << "A.java" << 25 << QStringList{} << "JDK 25 can launch";
        // The return type must be void. Under 17 the exact message lists only the classic form.
        QTest::newRow("main returning int")
            << "public class A {\n  public static int main(String[] args) { return 0; }\n}"
            << "A.java" << 17 << QStringList{}
            << "=No top-level type of A.java declares a main method that JDK 17 can launch: "
               "public static void main(String[] args).";
        // The parameter must be a single String array. A plain String, brackets on both the type
        // and the name, a second parameter or a List are all refused.
        QTest::newRow("main taking a String")
            << "public class A {\n  public static void main(String args) {}\n}"
            << "A.java" << 25 << QStringList{} << "can launch";
        QTest::newRow("main taking a String[][]")
            << "public class A {\n  public static void main(String[] args[]) {}\n}"
            << "A.java" << 17 << QStringList{} << "can launch";
        QTest::newRow("main taking two parameters")
            << "public class A {\n  public static void main(String[] a, int b) {}\n}"
            << "A.java" << 25 << QStringList{} << "can launch";
        QTest::newRow("main taking a List<String>")
            << "public class A {\n  public static void main(java.util.List<String> a) {}\n}"
            << "A.java" << 25 << QStringList{} << "can launch";
        // Empty source has no types at all and gets the no-launchable-main message.
        QTest::newRow("no type") << ""
                                 << "Empty.java" << 17 << QStringList{} << "can launch";
        QTest::newRow("annotated package")
            << "@Deprecated\npackage com.acme;\n\n" + type("public class Tool") << "Tool.java" << 17
            << QStringList{"Tool"} << "";
        // A module declaration is not a type, so nothing is proposed.
        QTest::newRow("module declaration")
            << "module com.acme {\n  requires java.base;\n}"
            << "module-info.java" << 25 << QStringList{} << "can launch";

        // Compact source files.
        const QString compact = "void main() {\n    IO.println(\"Hi\");\n}\n";
        // Methods outside any class make a compact source file. Its class takes the base name of
        // the file, so /src/Hello.java gives Hello.
        QTest::newRow("compact source file under JDK 25")
            << compact << "/src/Hello.java" << 25 << QStringList{"Hello"} << "";
        QTest::newRow("compact source file under JDK 17")
            << compact << "/src/Hello.java" << 17 << QStringList{}
            << "=Hello.java is a compact source file (methods outside any class), which needs "
               "JDK 25 or later, and the chosen JDK is 17.";
        // The top-level field and Helper, even with Helper's own classic main, do not take the
        // place of the file's own class: only Greet is proposed.
        QTest::newRow("compact source file with a field and a class")
            << "import java.util.List;\n\nString greeting = \"Hi\";\n\nclass Helper {\n  " +
                   classicMain + "\n}\n\nvoid main(String[] args) {\n  IO.println(greeting);\n}\n"
            << "Greet.java" << 25 << QStringList{"Greet"} << "";
        // A type parameter list ahead of the first method still marks the file as compact, and a
        // static main without parameters is accepted there.
        QTest::newRow("compact source file with a generic method first")
            << "<T> List<T> twice(T t) { return List.of(t, t); }\nstatic void main() {}\n"
            << "Twice.java" << 25 << QStringList{"Twice"} << "";
        // A compact file without a main gets its own exact message naming the two accepted forms.
        QTest::newRow("compact source file without main")
            << "void hello() {}\n"
            << "Hello.java" << 25 << QStringList{}
            << "=Hello.java has methods outside any class, but no main method: void main() or "
               "void main(String[] args).";
    }
    // The message column works in three modes. A leading = means the rest must match exactly, an
    // empty column means the message must be empty, and anything else must appear inside the
    // message, which is printed on failure.
    void mainClasses()
    {
        QFETCH(QString, source);
        QFETCH(QString, fileName);
        QFETCH(int, jdk);
        QFETCH(QStringList, classes);
        QFETCH(QString, message);
        const MainClassProposal proposal = proposeMainClasses(source, fileName, jdk);
        QCOMPARE(proposal.classes, classes);
        if (message.startsWith(u'='))
            QCOMPARE(proposal.message, message.mid(1));
        else if (message.isEmpty())
            QCOMPARE(proposal.message, QString());
        else
            QVERIFY2(proposal.message.contains(message), qPrintable(proposal.message));
    }

    // A file's text uses CR-LF line breaks as often as LF, and a class far beyond 16-bit
    // offsets is found as well.
    void lineBreaksAndLength()
    {
        // The 40000-character line comment pushes Far's position past 65535. Every line break is
        // CR-LF, and the body also contains tabs.
        const QString source = "// " + QString(40000, u'x') +
                               "\r\nclass Helper {}\r\npublic class Far {\r\n\tpublic static "
                               "void main(String[] args) {\r\n\t}\r\n}\r\n";
        QCOMPARE(proposeMainClasses(source, "Far.java", 17).classes, QStringList{"Far"});
    }

    // Types nested far deeper than any program's are passed over, not followed until the
    // stack runs out; the types around them still count.
    void deepNesting()
    {
        // 100000 nested class N headers are followed by as many closing braces, inside Top. Top
        // must still be proposed, and the text after the nest must still be read.
        const int depth = 100000;
        const QString source = "public class Top {\n  public static void main(String[] a) {}\n" +
                               QString("class N {").repeated(depth) + QString("}").repeated(depth) +
                               "\n}\nclass Z {}\n";
        QCOMPARE(proposeMainClasses(source, "Top.java", 17).classes, QStringList{"Top"});
        // The same nest left unclosed must give an empty list, without any class being proposed.
        const QString unclosed = QString("class N {").repeated(depth);
        QCOMPARE(proposeMainClasses(unclosed, "N.java", 17).classes, QStringList{});
    }

    // A class counts as an applet when it extends Applet or JApplet, written bare or qualified.
    // The one named like the file comes first, and then the others follow in source order.
    void appletClasses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("Applet imported, helper first")
            << "import java.applet.Applet;\nimport java.awt.*;\n\nclass Helper {}\n"
               "public class Clock extends Applet {\n  public void paint(Graphics g) {}\n}\n"
            << "Clock.java" << QStringList{"Clock"};
        QTest::newRow("qualified JApplet, not public")
            << "class Helper {}\nclass Game extends javax.swing.JApplet {}\n"
            << "Game.java" << QStringList{"Game"};
        QTest::newRow("qualified Applet, generic helper")
            << "class Box<T> extends java.util.ArrayList<T> {}\n"
               "public class Show extends java.applet.Applet {}\n"
            << "Show.java" << QStringList{"Show"};
        QTest::newRow("two applets: named like the file first")
            << "class B extends java.applet.Applet {}\nclass A extends JApplet {}\n"
            << "A.java" << QStringList{"A", "B"};
        // When no class extends a known applet base, every class is proposed: here Real first,
        // then Other. The Applet inside the comment does not count.
        QTest::newRow("Applet in a comment only")
            << "// class Fake extends Applet {}\npublic class Real extends MyApplet {}\n"
               "class Other {}\n"
            << "Real.java" << QStringList{"Real", "Other"};
        // The same fallback applies when the base is a class of the program itself, with Fancy
        // ahead of Other.
        QTest::newRow("a class of its own as the base: every class")
            << "class Other {}\npublic class Fancy extends MyApplet {}\n"
            << "Fancy.java" << QStringList{"Fancy", "Other"};
        // Interfaces and records are never proposed, even when the fallback applies.
        QTest::newRow("interfaces and records are no applets")
            << "interface Shape {}\nrecord Point(int x) {}\n"
            << "Shape.java" << QStringList{};
    }
    void appletClasses()
    {
        QFETCH(QString, source);
        QFETCH(QString, fileName);
        QFETCH(QStringList, classes);
        QCOMPARE(proposeAppletClasses(source, fileName), classes);
    }
};

QTEST_GUILESS_MAIN(TestMainClasses)
#include "tst_mainclasses.moc"
