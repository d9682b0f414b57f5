#include "EditorView.h"
#include "EditorViewPrivate.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

// Selected text dragged within a view or between views: a move by default, a copy with Ctrl,
// each one undo step. Dragged files are for the window to open (see acceptFileDrops).

void EditorView::Private::dragSelection()
{
    auto *mime = new QMimeData;
    mime->setText(q->selectedText());
    auto *drag = new QDrag(q);
    drag->setMimeData(mime);
    droppedHere = false;
    const Qt::DropActions actions =
        q->isReadOnly() ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction done =
        drag->exec(actions, q->isReadOnly() ? Qt::CopyAction : Qt::MoveAction);
    // Moved into another view or program: the text leaves this one.
    if (done == Qt::MoveAction && !droppedHere && !q->isReadOnly())
        q->replaceSelection(QString());
}

void EditorView::dropText(int position, const QString &text, bool move)
{
    const int start = selectionStart();
    const int end = selectionEnd();
    const int length = int(text.size());
    if (!move || start == end) {
        applyChange(position, 0, text, UndoHistory::Merge::Never);
        setSelection(position, position + length);
        return;
    }
    if (position >= start && position <= end)
        return; // into the selection itself
    const QString selected = store().text(start, end - start);
    // The text between the old and the new place and the selection change places: one change.
    if (position > end) {
        const QString between = store().text(end, position - end);
        applyChange(start, position - start, between + selected, UndoHistory::Merge::Never);
        setSelection(position - (end - start), position);
    } else {
        const QString between = store().text(position, start - position);
        applyChange(position, end - position, selected + between, UndoHistory::Merge::Never);
        setSelection(position, position + (end - start));
    }
}

void EditorView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isReadOnly() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void EditorView::dragMoveEvent(QDragMoveEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void EditorView::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const int position = d->positionAt(event->position().toPoint());
    const bool fromHere = event->source() == this;
    const bool move = fromHere && event->dropAction() == Qt::MoveAction;
    d->droppedHere = fromHere;
    dropText(position, withLineFeeds(event->mimeData()->text()), move);
    event->acceptProposedAction();
    setFocus();
}
