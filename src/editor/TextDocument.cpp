/*
 * Holds a TextStore and its UndoHistory and carries each change through the store, then the edited
 * signal, then notifyClean(), which sends cleanChanged only when isClean() differs from the value
 * last sent, kept in m_wasClean. apply() records changes; undo() and redo() replay a taken step
 * unrecorded.
 */
#include "TextDocument.h"

TextDocument::TextDocument(QObject *parent)
    : QObject(parent)
{}

void TextDocument::setPlainText(QString text)
{
    const int oldLength = m_store.length();
    m_store.setText(std::move(text));
    m_history.clear();
    // clear() would keep an unchanged clean mark; dropping it leaves the new text unclean until a
    // load calls markClean().
    m_history.dropCleanMark();
    Q_EMIT reset(oldLength);
    notifyClean();
}

void TextDocument::apply(int position, int removed, QStringView inserted, UndoHistory::Merge merge)
{
    if (removed == 0 && inserted.isEmpty())
        return;
    // Read before the removal, because it is recorded for undo and reported to observers.
    const QString removedText = m_store.text(position, removed);
    m_store.remove(position, removed);
    m_store.insert(position, inserted);
    if (m_undoEnabled) {
        m_history.record(TextChange{position, removedText, inserted.toString()}, merge);
        if (merge == UndoHistory::Merge::Never)
            m_history.breakMerging();
    } else {
        // Unrecorded, so no point of the history matches the text any more.
        m_history.dropCleanMark();
    }
    Q_EMIT edited(TextEdit{position, removedText, inserted, false});
    notifyClean();
}

void TextDocument::setUndoEnabled(bool enabled)
{
    m_undoEnabled = enabled;
    if (!enabled)
        clearUndo();
}

void TextDocument::clearUndo()
{
    m_history.clear();
    Q_EMIT undoCleared();
}

void TextDocument::markClean()
{
    m_history.markClean();
    notifyClean();
}

void TextDocument::notifyClean()
{
    if (m_history.isClean() == m_wasClean)
        return;
    m_wasClean = m_history.isClean();
    Q_EMIT cleanChanged(m_wasClean);
}

void TextDocument::undo()
{
    if (!m_history.canUndo())
        return;
    const TextChange change = m_history.takeUndo();
    // Undo swaps the roles: the step's inserted text, now in the store, gives way to its removed
    // text.
    replay(change.position, change.inserted, change.removed);
    notifyClean();
}

void TextDocument::redo()
{
    if (!m_history.canRedo())
        return;
    const TextChange change = m_history.takeRedo();
    replay(change.position, change.removed, change.inserted);
    notifyClean();
}

// A step of the history taken back or done again: applied without being recorded.
void TextDocument::replay(int position, const QString &current, const QString &restored)
{
    const int removed = int(current.size());
    if (removed == 0 && restored.isEmpty())
        return;
    m_store.remove(position, removed);
    m_store.insert(position, restored);
    Q_EMIT edited(TextEdit{position, current, restored, true});
}
