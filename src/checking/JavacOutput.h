#pragma once

#include "Diagnostic.h"

#include <QString>
#include <QStringList>

#include <optional>

// javac's messages in its command-line form:
//
//   path/Name.java:12: error: cannot find symbol
//           total = totl + 1;
//                   ^
//     symbol:   variable totl
//     location: class Name
//   Note: Name.java uses unchecked or unsafe operations.
//   1 error
//
// A message with a place names the file, as javac was given it (relative to the folder it ran
// in, or absolute), and its line; the line of source and a line with a "^" under the column
// follow its first line, and its further lines are indented. Messages without a place begin
// with "error: ", "warning: " or "Note: ".

// The first line of a message with a place.
struct JavacMessageHead {
    QString file;
    int line = 0;
    DiagnosticKind kind = DiagnosticKind::Error;
    QString text; // after the kind's "error: ": the message's first line
};
std::optional<JavacMessageHead> javacMessageHead(const QString &line);

// The column (from 1) that the "^" shows for the message whose first line is lines[index];
// 0 when the message has no source line and caret.
int javacCaretColumn(const QStringList &lines, qsizetype index);

// Every message of javac's output (line breaks LF or CR-LF), with the files it names made
// absolute against `folder`, where javac ran. A message's span ends where the token at its
// column ends on the source line shown; the count lines ("2 errors") and any other text are
// left out.
Diagnostics parseJavacOutput(const QString &output, const QString &folder);
