#pragma once

#include "GeneratedCode.h"

#include <QStringList>

struct Layout;

// The class skeleton that the New File wizard writes into a fresh editor window.
namespace NewFile {

enum class ClassType { Application = 0, Applet = 1, Servlet = 2 };

// The items of the wizard's lists, in list order.
QStringList importItems();
QStringList applicationMethods();
QStringList appletMethods();

// What the wizard's controls hold when OK is pressed. Texts are used exactly as typed.
struct Choices {
    ClassType type = ClassType::Application;
    QString className;
    QString packageName;
    // The superclass box of the type: the free box of an application, the fixed one of an
    // applet ("Applet" or "java.applet.Applet"); a servlet always extends HttpServlet.
    QString superclass;
    QString interfaces;
    bool isAbstract = false;
    bool isFinal = false;
    bool isPublic = false; // the application's "public class"; applets and servlets always are
    QStringList imports;   // the checked import items, in list order
    QStringList methods;   // the checked items of the type's method list, in list order
};

// The superclass box's text for an applet: the short name once its package is imported.
QString appletSuperclass(bool appletPackageImported);

GeneratedCode generate(const Choices &choices, const Layout &layout);

} // namespace NewFile
