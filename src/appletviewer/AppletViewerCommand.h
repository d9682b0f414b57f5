#pragma once

#include <QString>

// The command line that shows an applet page: the JDK's own `appletviewer` where the search
// path has one, else our viewer (a jar run by `java`), which stands in for it on the JDKs
// that no longer ship it.
namespace AppletViewerCommand {

inline constexpr char jarName[] = "zephlyn-appletviewer.jar";
inline constexpr char mainClass[] = "ZephlynAppletViewer";

// Our viewer's jar for a program in `applicationDir`: beside it (a build tree) or in the data
// folder of its installation; empty when neither exists.
QString viewerJar(const QString &applicationDir);

// One argument as the console runner's splitting gives it back whole: in double quotes, a
// quote inside tripled.
QString quoted(const QString &argument);

// The command line for `pageName` (a file name in the current folder): "appletviewer " and
// the page when `appletviewerOnPath`, else `java -cp <jar> ZephlynAppletViewer <page>` with
// `jar`; with no jar either, the appletviewer's, whose failure to start the runner reports.
QString commandLine(const QString &pageName, bool appletviewerOnPath, const QString &jar);

// commandLine for this program and the search path as they are now.
QString commandLineFor(const QString &pageName);

} // namespace AppletViewerCommand
