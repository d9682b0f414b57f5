#pragma once

#include "HelpCommands.h"
#include "settings/Settings.h"

#include <QString>

// The documentation web site whose host is a setting, for pages such as the servlet
// information page of the Options dialog, and the texts around opening documentation.
namespace DocumentationSite {

QString defaultHost();

// The site's host ("java.sun.com"), or a root address with its scheme
// ("https://docs.example.org/mirror"). The Options dialog may offer it too.
inline constexpr Settings::TextKey Host{Settings::settings, "DocumentationHost", &defaultHost};

// "Java" or "Servlet", as the clipboard question names the documentation.
QString word(Documentation which);

// The root of the site followed by `sitePath`. A host without an http or https scheme gets
// "https://"; blanks around it and slashes at its end are dropped; an empty host is the default.
QString addressOf(const QString &sitePath, const QString &host);

// Asked when no browser could be started.
QString clipboardQuestion(Documentation which);

} // namespace DocumentationSite
