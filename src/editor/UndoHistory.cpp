#include "UndoHistory.h"

void UndoHistory::record(TextChange change, Merge merge)
{
    if (m_clean && *m_clean > m_done)
        m_clean.reset(); // the steps back to it are dropped with the redo
    m_steps.resize(m_done);
    if (merge == Merge::Typing && m_mergeOpen && tryMerge(change))
        return;
    m_steps.push_back(std::move(change));
    m_done = m_steps.size();
    m_mergeOpen = merge == Merge::Typing;
}

// A typed character right after the previous one's (either may have replaced text: a
// selection, or the character overwritten after the caret), or a character deleted next to
// the previous deletion (Backspace: before it, Delete: at the same place), joins that step.
bool UndoHistory::tryMerge(const TextChange &change)
{
    TextChange &last = m_steps.back();
    const bool typing = !change.inserted.isEmpty() && !last.inserted.isEmpty();
    if (typing && change.position == last.position + last.inserted.size()) {
        last.removed += change.removed;
        last.inserted += change.inserted;
        return true;
    }
    const bool deleting = change.inserted.isEmpty() && last.inserted.isEmpty();
    if (deleting && change.position + change.removed.size() == last.position) {
        last.removed.prepend(change.removed);
        last.position = change.position;
        return true;
    }
    if (deleting && change.position == last.position) {
        last.removed += change.removed;
        return true;
    }
    return false;
}

const TextChange &UndoHistory::takeUndo()
{
    m_mergeOpen = false;
    return m_steps[--m_done];
}

const TextChange &UndoHistory::takeRedo()
{
    m_mergeOpen = false;
    return m_steps[m_done++];
}

void UndoHistory::clear()
{
    if (m_clean != m_done)
        m_clean.reset();
    else
        m_clean = 0;
    m_steps.clear();
    m_done = 0;
    m_mergeOpen = false;
}

void UndoHistory::markClean()
{
    m_clean = m_done;
    m_mergeOpen = false;
}
