#pragma once

#include <QString>

#include <vector>

// One change of an editor's text: at `position`, `removed` gave way to `inserted`.
struct TextChange {
    int position = 0;
    QString removed;
    QString inserted;
};

// The editor's multi-level undo and redo. Characters typed one after the other, and
// characters deleted one after the other with Backspace or Delete, merge into one step, as
// long as nothing else happens in between (see breakMerging()).
class UndoHistory
{
public:
    enum class Merge { Never, Typing };

    // A new change; it drops everything that could be redone.
    void record(TextChange change, Merge merge = Merge::Never);
    // The next change recorded starts a step of its own (the caret moved, the text was saved).
    void breakMerging() { m_mergeOpen = false; }

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The step to take back or do again; the caller applies it (undo: `inserted` gives way to
    // `removed`) and nothing is recorded meanwhile.
    const TextChange &takeUndo();
    const TextChange &takeRedo();
    void clear();

private:
    bool tryMerge(const TextChange &change);

    std::vector<TextChange> m_steps;
    size_t m_done = 0;
    bool m_mergeOpen = false;
};
