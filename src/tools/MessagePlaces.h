#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The place in a source file that a line of tool output points to: a compiler message
// ("path:12: error: ...") or a line of a stack trace ("at pkg.Class.method(File.java:12)").
struct SourcePlace {
    QString file;   // as the output names it: relative to the folder the tool ran in, or absolute
    int line = 0;   // from 1
    int column = 0; // from 1; 0 when the output does not say
    bool operator==(const SourcePlace &) const = default;
};

// The place of javac's message on lines[index]. javac follows a message's first line with
// the source line and a line with a "^" under the column; a message without them has no
// column.
std::optional<SourcePlace> compilerMessagePlace(const QStringList &lines, int index);

// The place of a stack trace line: the source file in the folder of the class's package.
std::optional<SourcePlace> stackTracePlace(const QString &line);
