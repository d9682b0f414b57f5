#pragma once

#include "HelpCommands.h"
#include "settings/Settings.h"

#include <QString>

// The online API documentation: one web site whose host is a setting, with a fixed path for
// each reference.
namespace DocumentationSite {

QString defaultHost();

// The site's host ("java.sun.com"), or a root address with its scheme
// ("https://docs.example.org/mirror"). The Options dialog may offer it too.
inline constexpr Settings::TextKey Host{Settings::settings, "DocumentationHost", &defaultHost};

// "/j2se/1.4.2/docs/api/" or "/products/servlet/2.2/javadoc/".
QString path(Documentation which);
// "Java" or "Servlet", as the clipboard question names the documentation.
QString word(Documentation which);

// The root of the site followed by the path. A host without an http or https scheme gets
// "https://"; blanks around it and slashes at its end are dropped; an empty host is the default.
QString address(Documentation which, const QString &host);
// Any other page of the same site, such as the servlet information page.
QString addressOf(const QString &sitePath, const QString &host);

// Asked when no browser could be started.
QString clipboardQuestion(Documentation which);

} // namespace DocumentationSite
