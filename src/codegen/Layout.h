#pragma once

#include <QString>

// The layout every piece of generated Java follows: where opening braces go and what one
// indentation unit is. Generators take a Layout read from the settings at the start of their
// run, so they stay pure functions of their inputs.
struct Layout {
    bool sameLine = true;                // "{" ends the header line; else it stands on the next
    QString unit = QStringLiteral("\t"); // one indentation level

    // The current settings: "BraceFormat" and "Indent", read now.
    static Layout fromSettings();
    // The unit for an "Indent" value: a tab for 0 (or less), else that many spaces.
    static QString unitFor(int indent);

    QString indentation(int levels) const;
    // After a header at `level`: "{" on the same line or on the next, then a line break and
    // the body's first indentation.
    QString openBrace(int level) const;
    // A line break, the indentation of `level` and "}".
    QString closeBrace(int level) const;
    // A line break followed by the indentation of `level`: the start of each further line.
    QString line(int level) const;
};

// count CR-LF pairs; empty for 0 or less.
QString newLines(int count);
// The indentation unit of the current "Indent" setting, repeated; empty for 0 or less.
QString indentationFromSettings(int levels);
