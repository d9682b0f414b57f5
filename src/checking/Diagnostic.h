#pragma once

#include <QList>
#include <QString>

#include <cstdint>

enum class DiagnosticKind : std::uint8_t { Error, Warning, Note };

// One message of the Java compiler, about a place in a source file or about none. Lines and
// columns count from 1, columns in UTF-16 units of the line with a tab as one.
struct Diagnostic {
    QString file;   // the source file it names; empty when it names none
    int line = 0;   // 0 when the message has no place
    int column = 0; // 0 when only the line is known
    // Just past the end of the span the compiler gives; equal to line and column when it
    // gives only the start.
    int endLine = 0;
    int endColumn = 0;
    DiagnosticKind kind = DiagnosticKind::Error;
    QString message; // in the compiler's own words: its first line, then any further lines
    bool operator==(const Diagnostic &) const = default;
};

using Diagnostics = QList<Diagnostic>;
