#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The HTML page that shows an applet: written by the View Applet dialog next to the compiled
// classes and read back the next time, so that archive, size and parameters are kept.

struct AppletPage {
    QString className; // qualified, as typed
    QString archive;   // empty: no ARCHIVE attribute
    int width = 300;
    int height = 300;
    // Rows as made by appletParameterRow or read back from a page, in list order; the page
    // gets each row's name and value only, escaped again, and no row without a name.
    QStringList parameters;
};

// The class name after its last "." (all of it when it has none).
QString simpleClassName(const QString &className);

// NAME="name" VALUE="value", the name and value escaped as HTML attribute values.
QString appletParameterRow(const QString &name, const QString &value);

// The page text, every line ended by CR-LF; every value in it escaped for HTML.
QString writeAppletPage(const AppletPage &page);

// What a page read back gives the dialog; nullopt where the page says nothing.
struct AppletPageFields {
    QStringList parameters;
    std::optional<QString> archive; // unescaped
    std::optional<QString> width;   // a whole number above 0, or "300"
    std::optional<QString> height;
};
AppletPageFields readAppletPage(const QString &page);

// The number at the start of a text (after blanks; a sign and a fraction allowed), 0 when
// there is none.
double leadingNumber(const QString &text);

// The width or height typed in the dialog as written to the page: the whole number at its
// start, or 300 when that is below 1 or does not fit in a signed 16-bit integer.
int pageDimension(const QString &typed);

// The page's path: in the folder that holds the package root of the source, named after
// the class without its package.
QString appletPagePath(const QString &className, const QString &sourcePath);
