#pragma once

#include <QString>

// The one search record of the program, shared by the Find and Replace dialogs, Find Next and
// the editor windows (every edit starts a new cycle). Positions are offsets into the editor's
// text with CR-LF counted as two characters; they are full ints, so a search works the same
// at any position of a large document.
struct SearchState {
    QString searchText;    // as the user entered it
    int startPosition = 0; // caret at which the current cycle began
    bool matchCase = false;
    int phase = 0; // where the cycle stands; 0: the next search begins a new cycle
    bool wholeWord = false;
    bool regularExpression = false; // the search text is a regular expression
    bool allDocuments = false;      // Find Next and Replace All go through every open document
    int startDocument = 0;          // where the cycle began, in the Window order, for those two
};

// The program's record; created empty at start.
SearchState &searchState();
