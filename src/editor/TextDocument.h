#pragma once

#include "TextStore.h"
#include "UndoHistory.h"

#include <QObject>

// One change as the document's observers see it, right after the store took it: at
// `position`, `removed` gave way to `inserted`. Both views are valid only while observers are
// told. `fromHistory`: an undo or a redo, which a view answers with its caret after the text.
struct TextEdit {
    int position = 0;
    QStringView removed;
    QStringView inserted;
    bool fromHistory = false;
};

// The text being edited, without any widget: the store and its undo history. Every change of
// the text goes through apply() (or setPlainText(), undo(), redo()), which records it for undo
// and tells the observers (the views, the colouring, the caches) so they follow it.
class TextDocument : public QObject
{
    Q_OBJECT

public:
    explicit TextDocument(QObject *parent = nullptr);

    const TextStore &store() const { return m_store; }
    QString plainText() const { return m_store.text(); }
    // Replaces the whole text (taken over without a copy) and empties the undo history.
    void setPlainText(QString text);
    // At `position`, `removed` characters give way to `inserted`, as one undo step unless
    // `merge` lets it join the typing before it. An empty change does nothing.
    void apply(int position, int removed, QStringView inserted,
               UndoHistory::Merge merge = UndoHistory::Merge::Never);

    // Off: changes are not kept for undo (an output console), and the history is emptied.
    bool isUndoEnabled() const { return m_undoEnabled; }
    void setUndoEnabled(bool enabled);
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void clearUndo();
    // The next change starts an undo step of its own (the caret moved).
    void breakMerging() { m_history.breakMerging(); }
    // Take back or do again one step; nothing happens when there is none.
    void undo();
    void redo();

    // Whether the text is as it was last loaded or saved, as far as the history can tell: a
    // new document is clean, setPlainText() leaves it unclean (a load marks it clean after),
    // markClean() marks the text as it stands (a save), and undo and redo come back to it.
    bool isClean() const { return m_history.isClean(); }
    void markClean();

Q_SIGNALS:
    void edited(const TextEdit &edit);
    // The whole text was replaced by setPlainText(); it had `oldLength` characters.
    void reset(int oldLength);
    // The history was emptied outside of an edit.
    void undoCleared();
    // isClean() changed; sent after the change that caused it.
    void cleanChanged(bool clean);

private:
    void replay(int position, const QString &current, const QString &restored);
    void notifyClean();

    TextStore m_store;
    UndoHistory m_history;
    bool m_undoEnabled = true;
    bool m_wasClean = true;
};
