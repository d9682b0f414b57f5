#pragma once

#include <QList>

class EditorWindow;

// The table of open documents: numbered slots from 1, each with an editor window and whether
// the slot is free. Slots are handed out first-free, the table grows by one when none is free
// and never shrinks during the run, so a slot number once given out stays a valid index. All
// else about a document (its file, whether it changed) the document itself knows.
using DocumentSlot = int;

struct DocumentState {
    bool deleted = false;
};

namespace DocumentTable {

DocumentSlot allocateDocumentSlot();
bool anyDocumentOpen();

int slotCount();
DocumentState &state(DocumentSlot slot);
EditorWindow *window(DocumentSlot slot);
void setWindow(DocumentSlot slot, EditorWindow *window);

// The windows of the slots in use, from slot 1 up.
QList<EditorWindow *> openWindows();

// Empties the table; only for tests, which start each case from a fresh run.
void resetForTesting();

} // namespace DocumentTable
