#pragma once

#include <QString>

#include <optional>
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
//
// It also keeps a clean mark: the point of the history where the text is as it was last
// loaded or saved, so that undoing back to it shows the text unchanged again. The mark is
// lost when the steps that lead back to it are dropped.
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
    // Empties the history; the text as it stands stays clean if it was.
    void clear();

    // The text as it stands is the one last loaded or saved. Typing after it starts a step of
    // its own, so that undoing it comes back here.
    void markClean();
    // No state the history can reach is clean any more (the text was replaced, or changed
    // without being recorded).
    void dropCleanMark() { m_clean.reset(); }
    bool isClean() const { return m_clean == m_done; }

private:
    bool tryMerge(const TextChange &change);

    std::vector<TextChange> m_steps;
    size_t m_done = 0;
    bool m_mergeOpen = false;
    // The value of m_done at the clean mark; an empty history of a new text is clean.
    std::optional<size_t> m_clean = 0;
};
