#pragma once

#include <QList>
#include <QString>

// The declarations of a Java source that decide what can be launched from it, found by a light
// scan of its code (comments, literals and text blocks skipped) that follows braces and
// parentheses but does not parse statements: the types with their kind, modifiers, superclass
// and constructors, the methods named main, and whether methods or fields stand outside any
// type (a compact source file). Code that does not compile still gives the declarations that
// can be recognised.

// A method named main, as declared.
struct MainMethodOutline {
    enum class Parameters { None, StringArray, Other };
    bool isStatic = false;
    bool isPublic = false;
    bool isPrivate = false;
    bool returnsVoid = false;
    // None for "()"; StringArray for one parameter of type String[] in any spelling
    // ("String[] args", "String... args", "final String args[]", "java.lang.String[] a").
    Parameters parameters = Parameters::Other;
};

struct TypeOutline {
    enum class Kind { Class, Interface, Enum, Record, Annotation };
    Kind kind = Kind::Class;
    QString name;
    bool isPublic = false;
    bool isPrivate = false;
    bool isStatic = false;
    bool isAbstract = false;
    // The class it extends as written, without type arguments ("java.applet.Applet");
    // empty when it names none.
    QString superclass;
    // A record with components ("record Point(int x, int y)").
    bool hasComponents = false;
    bool declaresConstructor = false;
    bool declaresOpenNoArgumentConstructor = false; // a constructor without parameters, not private
    QList<MainMethodOutline> mains;
    QList<TypeOutline> nested; // member types, in source order
};

struct SourceOutline {
    QList<TypeOutline> types; // top-level types, in source order
    // Methods or fields stand outside any type: the source is a compact source file, whose
    // class is named after the file.
    bool hasTopLevelMembers = false;
    QList<MainMethodOutline> topLevelMains;
};

SourceOutline outlineJavaSource(const QString &source);
