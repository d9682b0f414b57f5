/*
 * Writes the text of a Java method from the dialog's choices, starting with a line break and the
 * class-body indentation. It also records where the caret goes inside the new body.
 */
#include "AddMethodGenerator.h"

#include "Layout.h"

namespace AddMethod {

QStringList returnTypes()
{
    return {QStringLiteral("void"),    QStringLiteral("int"),    QStringLiteral("String"),
            QStringLiteral("boolean"), QStringLiteral("double"), QStringLiteral("Object")};
}

bool arrayAllowed(int returnType)
{
    // Index 0 is "void" in returnTypes().
    return returnType != 0;
}

GeneratedCode generate(const Choices &c, const Layout &layout)
{
    GeneratedCode out;
    QString &t = out.text;
    t = layout.line(1);
    switch (c.scope) {
    case Scope::Public:
        t += QStringLiteral("public ");
        break;
    case Scope::Private:
        t += QStringLiteral("private ");
        break;
    case Scope::Protected:
        t += QStringLiteral("protected ");
        break;
    case Scope::Package:
        break;
    }
    if (c.isStatic)
        t += QStringLiteral("static ");
    if (c.isAbstract)
        t += QStringLiteral("abstract ");
    else if (c.isFinal)
        t += QStringLiteral("final ");

    if (c.returnType == otherReturnType) {
        // Empty, or nothing but spaces, means no type was given.
        const bool blank = c.otherType.count(QLatin1Char(' ')) == c.otherType.size();
        t += blank ? QStringLiteral("void") : c.otherType;
    } else {
        // value() falls back to "void" for an index outside the six fixed types.
        t += returnTypes().value(c.returnType, QStringLiteral("void"));
    }
    if (c.array && arrayAllowed(c.returnType))
        t += QStringLiteral("[]");

    t += QStringLiteral(" ") + c.name + QStringLiteral("(") + c.arguments + QStringLiteral(")");
    t += layout.openBrace(1);
    // Example with a tab unit and braces on the same line: "\r\n\tpublic static int[] sum(int
    // a){\r\n\t\t" ends here, and "\r\n\t}\r\n" follows.
    out.caret = int(t.size());
    t += layout.closeBrace(1) + newLines(1);
    return out;
}

} // namespace AddMethod
