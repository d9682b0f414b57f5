#include "DocumentTable.h"

#include "EditorWindow.h"

#include <QPointer>

namespace DocumentTable {
namespace {

struct Table {
    QList<QPointer<EditorWindow>> Documents{nullptr}; // index 0 unused: slots count from 1
    QList<DocumentState> DocumentStates{DocumentState{}};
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
    for (DocumentSlot slot = 1; slot < t.DocumentStates.size(); ++slot) {
        if (t.DocumentStates[slot].Deleted) {
            t.DocumentStates[slot] = DocumentState{};
            t.Documents[slot] = nullptr;
            return slot;
        }
    }
    t.Documents.append(nullptr);
    t.DocumentStates.append(DocumentState{});
    return DocumentSlot(t.DocumentStates.size() - 1);
}

bool anyDocumentOpen()
{
    const Table &t = table();
    for (DocumentSlot slot = 1; slot < t.DocumentStates.size(); ++slot) {
        if (!t.DocumentStates[slot].Deleted)
            return true;
    }
    return false;
}

int slotCount()
{
    return int(table().DocumentStates.size() - 1);
}

DocumentState &state(DocumentSlot slot)
{
    Q_ASSERT(slot >= 1 && slot <= slotCount());
    return table().DocumentStates[slot];
}

EditorWindow *window(DocumentSlot slot)
{
    if (slot < 1 || slot > slotCount())
        return nullptr;
    return table().Documents[slot];
}

void setWindow(DocumentSlot slot, EditorWindow *w)
{
    table().Documents[slot] = w;
}

QList<EditorWindow *> openWindows()
{
    QList<EditorWindow *> windows;
    const Table &t = table();
    for (DocumentSlot slot = 1; slot < t.DocumentStates.size(); ++slot) {
        if (!t.DocumentStates[slot].Deleted && t.Documents[slot])
            windows.append(t.Documents[slot]);
    }
    return windows;
}

void resetForTesting()
{
    table() = Table{};
}

} // namespace DocumentTable
