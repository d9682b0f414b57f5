#pragma once

#include "HelpCommands.h"
#include "settings/Settings.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where F1 and F2 lead: the API documentation of the JDK the tools use (its local
// copy when installed, else the vendor's online pages for its version) and the Jakarta
// Servlet API documentation. Both addresses are settings; only web addresses and local pages
// of the JDK's own documentation are ever opened.
namespace ApiDocumentation {

// A JDK: its folder (the one holding bin/javac, with links resolved) and its major version
// (0 when unknown).
struct Jdk {
    QString home;
    int majorVersion = 0;
};

// The JDK the tools use (chosen in the Options, else the one on the search path); an empty
// home when there is none.
Jdk javacJdk();
// The JDK around a `javac` program (a link is followed to the real program).
Jdk jdkOf(const QString &javacPath);

// The major version in a JAVA_VERSION text: "17.0.15" gives 17, "1.8.0_392" gives 8, "21"
// gives 21; 0 for anything else.
int majorVersion(const QString &javaVersion);

// The JDK's documentation folders (its "docs" and "docs/api", links resolved) when its API
// documentation is installed there (docs/api/index.html exists); empty otherwise.
QStringList localFolders(const QString &jdkHome);

// The vendor's online API documentation for a major version; the list of all versions when
// the version is unknown.
QString onlineJavaApi(int majorVersion);

// The defaults: the local API documentation's index page as a file: address when installed,
// else onlineJavaApi; the current Jakarta Servlet API documentation.
QString defaultJavaAddress();
QString defaultServletAddress();

inline constexpr Settings::TextKey JavaDocumentation{Settings::settings, "JavaDocumentation",
                                                     &defaultJavaAddress};
inline constexpr Settings::TextKey ServletDocumentation{Settings::settings, "ServletDocumentation",
                                                        &defaultServletAddress};

// `address` as it may be opened: an http or https address with a host, or a local page (a
// file: address or an absolute path) inside one of `localFolders`, as a file: address.
// nullopt for anything else.
std::optional<QString> safeAddress(const QString &address, const QStringList &localFolders);

// The address F1 (Java) or F2 (Servlet) opens: the setting when it is safe, else its default.
QString address(Documentation which);

} // namespace ApiDocumentation
