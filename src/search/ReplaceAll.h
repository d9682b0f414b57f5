#pragma once

#include "SearchState.h"

#include <QString>

class SearchableText;

// Replace All as a pure function: every occurrence of the search text, from the start of the
// text to its end without overlapping, under the record's Match Case and Find Whole Word Only.
// The result is one span, so that the editor applies it as one change (one undo step) that
// touches no more of the text than it must.
struct ReplaceAllResult {
    int count = 0;    // occurrences replaced
    int start = 0;    // the span from the first occurrence's start
    int length = 0;   // to the last occurrence's end
    QString replaced; // the span with every occurrence replaced
};

ReplaceAllResult replaceAllInText(const SearchState &state, const SearchableText &text,
                                  const QString &replacement);

// What Replace All tells the user: how many it replaced, or the not-found message.
QString replaceAllMessage(int count, const QString &searchText);
