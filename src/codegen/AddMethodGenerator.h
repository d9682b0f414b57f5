#pragma once

#include "GeneratedCode.h"

#include <QStringList>

struct Layout;

// The method that the Add Method dialog inserts at the caret: written for a class body
// (level 1), its own body at level 2.
namespace AddMethod {

enum class Scope { Package, Public, Protected, Private };

// The captions of the fixed return types, by option index; `otherReturnType` is the index of
// the free "Other" type that follows them.
QStringList returnTypes();
inline constexpr int otherReturnType = 6;

// "Return an Array" applies to every return type but "void" (index 0).
bool arrayAllowed(int returnType);

struct Choices {
    QString name;
    QString arguments;
    Scope scope = Scope::Package;
    bool isStatic = false;
    bool isAbstract = false;
    bool isFinal = false; // ignored when abstract
    int returnType = 0;   // index into returnTypes(), or otherReturnType
    QString otherType;    // the "Other" text as typed; blank means void
    bool array = false;   // "Return an Array" checked (ignored where not allowed)
};

// The text begins and ends with a line break; the caret is on the body's line.
GeneratedCode generate(const Choices &choices, const Layout &layout);

} // namespace AddMethod
