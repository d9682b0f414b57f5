#pragma once

#include <QString>

// Our own applet viewer (a jar run by `java`), which stands in for the JDK's `appletviewer` on
// the JDKs that no longer ship it.
namespace OwnAppletViewer {

inline constexpr char jarName[] = "zephlyn-appletviewer.jar";
inline constexpr char mainClass[] = "ZephlynAppletViewer";

// Our viewer's jar for a program in `applicationDir`: beside it (a build tree) or in the data
// folder of its installation; empty when neither exists.
QString viewerJar(const QString &applicationDir);

// The jar to show a page with: none when the JDK's appletviewer is on the search path (it
// comes first) or when there is no jar (then the appletviewer's missing start is reported).
QString jarToUse(bool appletviewerOnPath, const QString &jar);

} // namespace OwnAppletViewer
