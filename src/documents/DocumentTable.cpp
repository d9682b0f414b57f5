/*
 * Keeps the slot table in two parallel lists, one window pointer and one state per slot. Each list
 * has an unused entry at index 0, so a slot number indexes both lists directly.
 */
#include "DocumentTable.h"

#include "EditorWindow.h"

#include <QPointer>

namespace DocumentTable {
namespace {

struct Table {
    // A QPointer becomes null when its window is destroyed, so window() never returns a dangling
    // pointer.
    QList<QPointer<EditorWindow>> windows{nullptr}; // index 0 unused: slots count from 1
    QList<DocumentState> states{DocumentState{}};
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

DocumentSlot allocateDocumentSlot()
{
    Table &t = table();
    // Reuses the lowest freed slot and clears its state and window. With slots 1 to 3 and slot 2
    // freed it returns 2; with none freed it appends a slot and returns 4.
    for (DocumentSlot slot = 1; slot < t.states.size(); ++slot) {
        if (t.states[slot].deleted) {
            t.states[slot] = DocumentState{};
            t.windows[slot] = nullptr;
            return slot;
        }
    }
    t.windows.append(nullptr);
    t.states.append(DocumentState{});
    return DocumentSlot(t.states.size() - 1);
}

bool anyDocumentOpen()
{
    const Table &t = table();
    for (DocumentSlot slot = 1; slot < t.states.size(); ++slot) {
        if (!t.states[slot].deleted)
            return true;
    }
    return false;
}

int slotCount()
{
    return int(table().states.size() - 1);
}

DocumentState &state(DocumentSlot slot)
{
    Q_ASSERT(slot >= 1 && slot <= slotCount());
    return table().states[slot];
}

EditorWindow *window(DocumentSlot slot)
{
    if (slot < 1 || slot > slotCount())
        return nullptr;
    return table().windows[slot];
}

void setWindow(DocumentSlot slot, EditorWindow *w)
{
    table().windows[slot] = w;
}

QList<EditorWindow *> openWindows()
{
    QList<EditorWindow *> windows;
    const Table &t = table();
    for (DocumentSlot slot = 1; slot < t.states.size(); ++slot) {
        if (!t.states[slot].deleted && t.windows[slot])
            windows.append(t.windows[slot]);
    }
    return windows;
}

void resetForTesting()
{
    table() = Table{};
}

} // namespace DocumentTable
