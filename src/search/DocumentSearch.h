#pragma once

#include <QList>
#include <QString>

class EditorWindow;

// Find Next and Replace All for the searches that the plain cycle does not cover: a regular
// expression, and a search through all open documents. The search record says which.

// True when the record asks for one of them.
bool searchesAcrossCycle();

// The open editor windows in the Window order, the active one among them.
QList<EditorWindow *> windowsInWindowOrder();

// Why the record's search text cannot be searched for; empty when it can.
QString searchTextError();

// One Find Next: selects the match (activating its window when it lies in another document)
// and returns true, or returns false with the record set for a new cycle.
struct CrossFindResult {
    bool found = false;
    EditorWindow *window = nullptr;
    QString message;
};
CrossFindResult findAcrossCycle();

// Replace All in the active document, or in every open document, each one undo step. The
// number of matches replaced.
int replaceAllAcrossCycle(const QString &replacement);

// What the Replace button writes over the selection of `window`: for a regular expression the
// replacement with the groups of the match at the selection filled in, otherwise as it is.
QString replacementForSelection(const EditorWindow &window, const QString &replacement);
