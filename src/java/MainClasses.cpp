/*
 * Decides which classes of a Java source the launcher can start and which one an applet page can
 * name, working from the outline that outlineJavaSource builds. launchOf rates each main method
 * Now, NeedsNewerJdk or Never, and a type takes the best rating among its mains.
 * proposeMainClasses checks for a compact source file first, then the top-level types, then the
 * nested ones, and otherwise gives a message saying why nothing can be launched.
 */
#include "MainClasses.h"

#include "JavaOutline.h"

#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace {

// Whether a JDK launches a main method: now, only from InstanceMainFeature on, or never.
enum class Launch { Now, NeedsNewerJdk, Never };

// Whether the launcher can make an instance of the type to call an instance main on: a class
// that is not abstract, not an inner class, and has a constructor without parameters that is not
// private (the one the compiler adds when it declares none), or a record that has one.
bool isInstantiable(const TypeOutline &type, bool staticContext)
{
    // A class that declares no constructor gets the one the compiler adds, so only constructors it
    // declares can rule it out.
    const bool noArgumentConstructor =
        !type.declaresConstructor || type.declaresOpenNoArgumentConstructor;
    switch (type.kind) {
    case TypeOutline::Kind::Class:
        // An inner class needs an enclosing instance, so a class outside a static context is never
        // instantiable here.
        return staticContext && !type.isAbstract && noArgumentConstructor;
    case TypeOutline::Kind::Record:
        // A record without components has a canonical constructor without parameters; a record
        // with components needs an explicit constructor that is not private.
        return !type.hasComponents || type.declaresOpenNoArgumentConstructor;
    default:
        return false;
    }
}

Launch launchOf(const MainMethodOutline &main, bool implicitlyPublic, bool instantiable,
                int jdkFeature)
{
    using Parameters = MainMethodOutline::Parameters;
    if (!main.returnsVoid || main.isPrivate || main.parameters == Parameters::Other)
        return Launch::Never;
    // The classic public static void main(String[] args) runs whatever jdkFeature is; in an
    // interface it counts as public without the keyword.
    const bool classic = main.isStatic && (main.isPublic || implicitlyPublic) &&
                         main.parameters == Parameters::StringArray;
    if (classic)
        return Launch::Now;
    // An instance main needs an object of the type, so a type the launcher cannot construct rules
    // it out on every JDK.
    if (!main.isStatic && !instantiable)
        return Launch::Never;
    // Any remaining form, such as static void main() or a main that is not public, rates
    // NeedsNewerJdk at 21 or 0 and Now at 25.
    return jdkFeature >= InstanceMainFeature ? Launch::Now : Launch::NeedsNewerJdk;
}

Launch bestLaunch(const QList<MainMethodOutline> &mains, bool implicitlyPublic, bool instantiable,
                  int jdkFeature)
{
    Launch best = Launch::Never;
    for (const MainMethodOutline &main : mains)
        best = std::min(best, launchOf(main, implicitlyPublic, instantiable, jdkFeature));
    return best;
}

Launch bestLaunch(const TypeOutline &type, bool staticContext, int jdkFeature)
{
    // Members of an interface are public unless declared private.
    const bool implicitlyPublic =
        type.kind == TypeOutline::Kind::Interface || type.kind == TypeOutline::Kind::Annotation;
    return bestLaunch(type.mains, implicitlyPublic, isInstantiable(type, staticContext),
                      jdkFeature);
}

// A nested type that the launcher can start, by its name in the source ("Outer.Inner") and
// by the launcher's ("Outer$Inner").
struct NestedMain {
    QString sourceName;
    QString binaryName;
};

void collectNestedMains(const TypeOutline &outer, const QString &sourcePrefix,
                        const QString &binaryPrefix, int jdkFeature, QList<NestedMain> &found)
{
    const bool outerIsInterface =
        outer.kind == TypeOutline::Kind::Interface || outer.kind == TypeOutline::Kind::Annotation;
    for (const TypeOutline &type : outer.nested) {
        // Member types of interfaces, and nested records, enums and interfaces, are static without
        // the keyword; only a nested class needs it declared.
        const bool staticContext =
            type.isStatic || outerIsInterface || type.kind != TypeOutline::Kind::Class;
        const QString sourceName = sourcePrefix + u'.' + type.name;
        // Each level adds a part: C inside B inside A becomes "A.B.C" in the source and "A$B$C"
        // for the launcher.
        const QString binaryName = binaryPrefix + u'$' + type.name;
        if (bestLaunch(type, staticContext, jdkFeature) == Launch::Now)
            found.append({sourceName, binaryName});
        // The recursion also descends below a type that launches, so found holds the launchable
        // nested types depth-first in source order; a NeedsNewerJdk rating is not recorded.
        collectNestedMains(type, sourceName, binaryName, jdkFeature, found);
    }
}

// Public types first, then the one named like the file, otherwise in source order.
QStringList preferredOrder(QList<const TypeOutline *> types, const QString &fileBaseName)
{
    // stable_sort keeps source order among ties: for A, Main and B in Main.java, with only B
    // public, the order is B, Main, A.
    std::stable_sort(types.begin(), types.end(), [&](const TypeOutline *a, const TypeOutline *b) {
        if (a->isPublic != b->isPublic)
            return a->isPublic;
        return a->name == fileBaseName && b->name != fileBaseName;
    });
    QStringList names;
    for (const TypeOutline *type : types)
        names.append(type->name);
    return names;
}

// "JDK 17", or the chosen JDK when its version is unknown.
QString jdkName(int jdkFeature)
{
    return jdkFeature > 0 ? QObject::tr("JDK %1").arg(jdkFeature) : QObject::tr("the chosen JDK");
}

QString chosenJdk(int jdkFeature)
{
    return jdkFeature > 0 ? QObject::tr("the chosen JDK is %1").arg(jdkFeature)
                          : QObject::tr("the chosen JDK's version is unknown");
}

MainClassProposal compactSourceFile(const SourceOutline &outline, const QFileInfo &file,
                                    int jdkFeature)
{
    // Below InstanceMainFeature, an unknown version of 0 included, the file is rejected before its
    // mains are looked at.
    if (jdkFeature < InstanceMainFeature) {
        return {
            {},
            QObject::tr("%1 is a compact source file (methods outside any class), which "
                        "needs JDK %2 or later, and %3.")
                .arg(file.fileName(), QString::number(InstanceMainFeature), chosenJdk(jdkFeature))};
    }
    // The file's class has the constructor the compiler adds.
    if (bestLaunch(outline.topLevelMains, false, true, jdkFeature) == Launch::Now)
        return {{file.completeBaseName()}, {}};
    return {{},
            QObject::tr("%1 has methods outside any class, but no main method: void main() or "
                        "void main(String[] args).")
                .arg(file.fileName())};
}

} // namespace

MainClassProposal proposeMainClasses(const QString &source, const QString &fileName, int jdkFeature)
{
    const SourceOutline outline = outlineJavaSource(source);
    const QFileInfo file(fileName);
    // Members outside any type make the whole source a compact source file, and its declared types
    // are then not offered.
    if (outline.hasTopLevelMembers)
        return compactSourceFile(outline, file, jdkFeature);

    QList<const TypeOutline *> launchable;
    const TypeOutline *needsNewerJdk = nullptr;
    for (const TypeOutline &type : outline.types) {
        const Launch launch = bestLaunch(type, true, jdkFeature);
        if (launch == Launch::Now)
            launchable.append(&type);
        else if (launch == Launch::NeedsNewerJdk && !needsNewerJdk)
            needsNewerJdk = &type;
    }
    if (!launchable.isEmpty())
        return {preferredOrder(launchable, file.completeBaseName()), {}};

    // Nested types are looked at only when no top-level type launches now; the message names the
    // first one found.
    QList<NestedMain> nested;
    for (const TypeOutline &type : outline.types)
        collectNestedMains(type, type.name, type.name, jdkFeature, nested);
    if (!nested.isEmpty()) {
        QStringList names;
        for (const NestedMain &main : nested)
            names.append(main.binaryName);
        return {names,
                QObject::tr("No top-level type of %1 declares a main method; the nested "
                            "%2 does, and runs as %3.")
                    .arg(file.fileName(), nested.first().sourceName, nested.first().binaryName)};
    }
    if (needsNewerJdk) {
        return {{},
                QObject::tr("The main method of %1 needs JDK %2 or later, and %3: declare it as "
                            "public static void main(String[] args) to run it with this JDK.")
                    .arg(needsNewerJdk->name, QString::number(InstanceMainFeature),
                         chosenJdk(jdkFeature))};
    }
    const QString forms = jdkFeature >= InstanceMainFeature
                              ? QObject::tr("void main() or void main(String[] args), static or "
                                            "not, and not private")
                              : QObject::tr("public static void main(String[] args)");
    return {{},
            QObject::tr("No top-level type of %1 declares a main method that %2 can launch: %3.")
                .arg(file.fileName(), jdkName(jdkFeature), forms)};
}

QStringList proposeAppletClasses(const QString &source, const QString &fileName)
{
    static const QStringList appletClasses{
        QStringLiteral("Applet"), QStringLiteral("java.applet.Applet"), QStringLiteral("JApplet"),
        QStringLiteral("javax.swing.JApplet")};
    const SourceOutline outline = outlineJavaSource(source);
    QList<const TypeOutline *> classes;
    QList<const TypeOutline *> applets;
    for (const TypeOutline &type : outline.types) {
        if (type.kind != TypeOutline::Kind::Class)
            continue;
        classes.append(&type);
        // The superclass is compared as written, so only these four spellings count as applets.
        if (appletClasses.contains(type.superclass))
            applets.append(&type);
    }
    return preferredOrder(applets.isEmpty() ? classes : applets,
                          QFileInfo(fileName).completeBaseName());
}
