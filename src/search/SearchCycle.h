#pragma once

#include "RegexSearch.h"
#include "SearchState.h"

#include <QString>

#include <functional>

// The search cycle of a regular-expression search and of a search through all open documents:
// it starts at the caret of the active document, runs to that document's end, goes on through
// the documents that follow in the Window order (each from its start), wraps around to the
// first, and ends where it began. A single document is a cycle of one. Positions are whatever
// the finder counts in; the cycle never looks at the text itself.

// The first match in document `document` that starts in [from, before); `before` beyond the
// document's size lets an empty match at its very end count.
using DocumentFinder = std::function<TextMatch(int document, qsizetype from, qsizetype before)>;

struct CycleResult {
    SearchState state; // the record after the search
    bool found = false;
    int document = 0; // where the match is, when found
    TextMatch match;
    QString message; // the not-found message otherwise
};

// One Find Next: `documentSizes` are the open documents' sizes in the Window order, `active`
// the index of the active one, whose selection is at `selStart`, `selLength` long. The first
// search of a cycle may select the text at the caret again; later ones go on after the
// selection (after one character past an empty one), so that an empty match never repeats.
CycleResult findInCycle(const SearchState &state, const QList<qsizetype> &documentSizes, int active,
                        qsizetype selStart, qsizetype selLength, const DocumentFinder &finder);
