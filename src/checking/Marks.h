#pragma once

#include "Diagnostic.h"

#include <QList>
#include <QString>
#include <QStringView>

// A compiler message marked on one line of a document: the wavy underline runs over the
// columns [column, endColumn). Lines and columns count from 1; endColumn is always past
// column, and may lie one past the line's end (a missing ";" is marked just after the text).
struct Mark {
    int line = 0;
    int column = 0;
    int endColumn = 0;
    DiagnosticKind kind = DiagnosticKind::Error;
    QString message;
    bool operator==(const Mark &) const = default;
};

using Marks = QList<Mark>;

// The mark of a diagnostic with a place, on the text of its line (without the line break):
// its span when the compiler gives one on that line, otherwise from its column to the end of
// the token there; a diagnostic without a column marks the line's text from its first
// non-blank character.
Mark markFor(const Diagnostic &diagnostic, QStringView lineText);

// One change of a document's text, at line and column: `removed` gave way to `inserted`
// (line breaks are LF). `followedByLineBreak`: the text after the removed part begins with a
// line break or is the end of the text, so the change ends at the end of a line.
struct LineColumnEdit {
    int line = 0;
    int column = 0;
    QStringView removed;
    QStringView inserted;
    bool followedByLineBreak = false;
};

// The marks after the change. A line whose text the change leaves as it was keeps its marks,
// moved with it: lines inserted or removed above move them up or down. A line whose text the
// change alters loses its marks, and so does a line removed.
Marks marksAfterChange(const Marks &marks, const LineColumnEdit &change);
