/*
 * Writes a new Java source file for an application, an applet or a servlet. generate emits the
 * package line and the chosen imports in importItems order, then the header from classHeader. Next
 * come member stubs from applicationMembers or appletMembers, or fixed doGet and doPost methods
 * for a servlet. Each stub says whether the caret goes into its body. The caret starts just inside
 * the class, and the last stub that claims it wins.
 */
#include "NewFileGenerator.h"

#include "Layout.h"

namespace NewFile {
namespace {

const QString javaApplet = QStringLiteral("java.applet.*");
const QString javaAwt = QStringLiteral("java.awt.*");
const QString javaIo = QStringLiteral("java.io.*");

QString classHeader(const Choices &c)
{
    QString header;
    if (c.isAbstract)
        header += QStringLiteral("abstract ");
    // Applets and servlets are always public; an application is public only when asked.
    if (c.type != ClassType::Application || c.isPublic)
        header += QStringLiteral("public ");
    if (c.isFinal)
        header += QStringLiteral("final ");
    header += QStringLiteral("class ") + c.className;
    switch (c.type) {
    case ClassType::Application:
        // Only the exact spellings of the implicit superclass are left out.
        if (!c.superclass.isEmpty() && c.superclass != QLatin1String("Object") &&
            c.superclass != QLatin1String("java.lang.Object"))
            header += QStringLiteral(" extends ") + c.superclass;
        break;
    case ClassType::Applet:
        // The applet's superclass is written as given. appletSuperclass supplies "Applet", or the
        // qualified name when java.applet.* is not imported.
        header += QStringLiteral(" extends ") + c.superclass;
        break;
    case ClassType::Servlet:
        header += QStringLiteral(" extends HttpServlet");
        break;
    }
    if (!c.interfaces.isEmpty())
        header += QStringLiteral(" implements ") + c.interfaces;
    return header;
}

// One generated method: its header without braces, its body text (possibly empty), and whether the
// caret goes to the start of its body.
struct Member {
    QString header;
    QString body;
    bool takesCaret;
};

const QString constructorItem = QStringLiteral("constructor");

// The empty constructor takes the caret wherever it is chosen.
Member constructorMember(const Choices &c)
{
    return {QStringLiteral("public ") + c.className + QStringLiteral("()"), {}, true};
}

// Members follow the order of applicationMethods(), not that of c.methods; items outside that list
// are ignored.
QList<Member> applicationMembers(const Choices &c)
{
    const bool constructor = c.methods.contains(constructorItem);
    QList<Member> members;
    for (const QString &item : applicationMethods()) {
        if (!c.methods.contains(item))
            continue;
        if (item == constructorItem)
            members.append(constructorMember(c));
        else if (item == QLatin1String("main( )"))
            members.append({QStringLiteral("public static void main(String[] args)"),
                            constructor
                                ? QStringLiteral("new ") + c.className + QStringLiteral("();")
                                : QString(),
                            !constructor});
        else
            members.append({QStringLiteral("public String toString()"), {}, false});
    }
    return members;
}

QList<Member> appletMembers(const Choices &c)
{
    const bool constructor = c.methods.contains(constructorItem);
    const bool init = c.methods.contains(QLatin1String("init( )"));
    // Without java.awt.* imported, Graphics is written fully qualified.
    const QString graphics = c.imports.contains(javaAwt) ? QString() : QStringLiteral("java.awt.");
    QList<Member> members;
    for (const QString &item : appletMethods()) {
        if (!c.methods.contains(item))
            continue;
        if (item == constructorItem)
            members.append(constructorMember(c));
        else if (item == QLatin1String("init( )"))
            members.append({QStringLiteral("public void init()"), {}, !constructor});
        else if (item == QLatin1String("start( )"))
            members.append({QStringLiteral("public void start()"), {}, !constructor && !init});
        else if (item == QLatin1String("stop( )"))
            members.append({QStringLiteral("public void stop()"), {}, false});
        else if (item == QLatin1String("update( )"))
            members.append(
                {QStringLiteral("public void update(") + graphics + QStringLiteral("Graphics g)"),
                 QStringLiteral("paint(g);"), false});
        else if (item == QLatin1String("paint( )"))
            members.append(
                {QStringLiteral("public void paint(") + graphics + QStringLiteral("Graphics g)"),
                 {},
                 false});
        else if (item == QLatin1String("getAppletInfo( )"))
            members.append({QStringLiteral("public String getAppletInfo()"),
                            QStringLiteral("return /*enter applet info here*/;"), false});
        else
            members.append({QStringLiteral("public void destroy()"), {}, false});
    }
    return members;
}

} // namespace

QStringList importItems()
{
    return {javaApplet,
            javaAwt,
            QStringLiteral("java.awt.event.*"),
            QStringLiteral("java.awt.geom.*"),
            javaIo,
            QStringLiteral("java.net.*"),
            QStringLiteral("java.sql.*"),
            QStringLiteral("java.text.*"),
            QStringLiteral("java.util.*"),
            QStringLiteral("javax.swing.*"),
            QStringLiteral("javax.swing.event.*")};
}

QStringList applicationMethods()
{
    return {QStringLiteral("constructor"), QStringLiteral("main( )"),
            QStringLiteral("toString( )")};
}

QStringList appletMethods()
{
    return {QStringLiteral("constructor"),      QStringLiteral("init( )"),
            QStringLiteral("start( )"),         QStringLiteral("stop( )"),
            QStringLiteral("update( )"),        QStringLiteral("paint( )"),
            QStringLiteral("getAppletInfo( )"), QStringLiteral("destroy( )")};
}

QString appletSuperclass(bool appletPackageImported)
{
    return appletPackageImported ? QStringLiteral("Applet") : QStringLiteral("java.applet.Applet");
}

GeneratedCode generate(const Choices &c, const Layout &layout)
{
    const QString nl = newLines(1);
    const QString i1 = layout.indentation(1);
    const QString i2 = layout.indentation(2);
    GeneratedCode out;
    QString &t = out.text;

    // A package line is followed by one blank line.
    if (!c.packageName.isEmpty())
        t += QStringLiteral("package ") + c.packageName + QStringLiteral(";") + newLines(2);

    bool anyImport = false;
    // Imports come out in importItems() order, and entries of c.imports that are not in that list
    // are not written.
    for (const QString &item : importItems()) {
        if (c.imports.contains(item)) {
            t += QStringLiteral("import ") + item + QStringLiteral(";") + nl;
            anyImport = true;
        }
    }
    if (c.type == ClassType::Servlet) {
        t += QStringLiteral("import javax.servlet.*;") + nl +
             QStringLiteral("import javax.servlet.http.*;") + nl;
        // The servlet code uses PrintWriter and IOException, so java.io.* is added, but only when
        // it was not already chosen.
        if (!c.imports.contains(javaIo))
            t += QStringLiteral("import java.io.*;") + nl;
        anyImport = true;
    }
    // Any block of imports ends with a blank line.
    if (anyImport)
        t += nl;

    t += classHeader(c) + layout.openBrace(0);
    // The caret defaults to the start of the class body and stays there when no member claims it.
    out.caret = int(t.size());

    switch (c.type) {
    case ClassType::Application:
        for (const Member &m : applicationMembers(c)) {
            // Every member begins with a line break, so the indentation that ends the previous
            // piece is left on a line of its own.
            t += nl + i1 + m.header + layout.openBrace(1);
            if (m.takesCaret)
                out.caret = int(t.size());
            t += m.body + nl + i1 + QStringLiteral("}") + nl + i1;
        }
        t += nl + QStringLiteral("}");
        break;
    case ClassType::Applet:
        // Applet members are separated by lines holding only the level-1 indentation; each header
        // uses the i1 written after the line break before it.
        t += nl;
        for (const Member &m : appletMembers(c)) {
            t += i1 + m.header + layout.openBrace(1);
            if (m.takesCaret)
                out.caret = int(t.size());
            t += m.body + nl + i1 + QStringLiteral("}") + nl + i1 + nl;
        }
        t += QStringLiteral("}");
        break;
    case ClassType::Servlet:
        t += nl + i1 +
             QStringLiteral("public void doGet(HttpServletRequest request, HttpServletResponse "
                            "response) throws ServletException, IOException") +
             layout.openBrace(1);
        // The caret goes to the empty level-2 line after the servlet's setup statements, before
        // out.close().
        t += QStringLiteral("response.setContentType(\"text/html\");") + nl + i2 +
             QStringLiteral("PrintWriter out=response.getWriter();") + nl + i2 +
             QStringLiteral("HttpSession session = request.getSession();") + nl + i2 +
             QStringLiteral("ServletContext application = getServletContext();") + nl + i2 + nl +
             i2;
        out.caret = int(t.size());
        t += nl + i2 + nl + i2 + QStringLiteral("out.close();") + nl + i1 + QStringLiteral("}") +
             nl + i1 + nl + i1 +
             QStringLiteral("public void doPost(HttpServletRequest req, HttpServletResponse resp) "
                            "throws ServletException, IOException") +
             layout.openBrace(1);
        // doPost hands every request on to doGet.
        t += QStringLiteral("doGet(req, resp);") + nl + i1 + QStringLiteral("}") + nl + i1 + nl +
             QStringLiteral("}");
        break;
    }
    return out;
}

} // namespace NewFile
