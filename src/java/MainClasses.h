#pragma once

#include <QString>
#include <QStringList>

// Which class of a source the java launcher can start, and which one an applet page names.
// Names are without their package (the caller puts packageFromSource in front).

// The first JDK whose launcher starts instance main methods, main methods without parameters,
// main methods that are not public, and compact source files. JDKs 21 to 24 did so only with
// preview features enabled, which a plain run does not do.
inline constexpr int InstanceMainFeature = 25;

struct MainClassProposal {
    // The classes to offer, best first: the top-level types (class, record, enum, interface)
    // that declare a main method the JDK can launch, public ones first, then the one named
    // like the file, then in source order. When none does: a nested type that does, by the
    // name the launcher knows it by ("Outer$Inner"), or nothing.
    QStringList classes;
    // One line of plain text saying why the list is empty, or why it names a nested type;
    // empty otherwise.
    QString message;
};

// The classes of `source` (saved as `fileName`, with or without its folder) that a JDK of
// `jdkFeature` (17 for JDK 17.0.15; 0 when unknown, judged as an older one) can launch. A
// compact source file (methods or fields outside any type) is the class named after its file.
MainClassProposal proposeMainClasses(const QString &source, const QString &fileName,
                                     int jdkFeature);

// The classes an applet page can name, best first: the top-level classes that extend Applet or
// JApplet (by simple or qualified name), public first, then the one named like the file, then
// in source order. When none does (an applet may extend a class of its own), every top-level
// class in that order.
QStringList proposeAppletClasses(const QString &source, const QString &fileName);
