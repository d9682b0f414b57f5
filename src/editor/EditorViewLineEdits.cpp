#include "EditorViewPrivate.h"

// The view's commands on whole lines. Each is one change of the document, so one undo step,
// and the selection stays over the same text.

void EditorView::Private::editLines(LineEdits::LineSpan lines, const BlockEditor &edit)
{
    const int start = store().lineStart(lines.first);
    const int end = store().lineEnd(lines.last);
    const QString block = store().text(start, end - start);
    const LineEdits::BlockEdit result = edit(block, q->m_anchor - start, q->m_position - start);
    if (result.text != block)
        q->applyChange(start, end - start, result.text, UndoHistory::Merge::Never);
    moveTo(start + result.anchor, start + result.position);
}

LineEdits::LineSpan EditorView::Private::selectedLines() const
{
    return LineEdits::linesOf(store(), q->selectionStart(), q->selectionEnd());
}

QString EditorView::indentUnit() const
{
    return QStringLiteral("\t");
}

int EditorView::tabColumns() const
{
    return d->layouts.tabColumns();
}

void EditorView::indentLines()
{
    if (m_readOnly)
        return;
    const QString unit = indentUnit();
    d->editLines(d->selectedLines(), [&](QStringView block, int anchor, int position) {
        return LineEdits::indent(block, anchor, position, unit);
    });
}

void EditorView::unindentLines()
{
    if (m_readOnly)
        return;
    const QString unit = indentUnit();
    const int columns = tabColumns();
    d->editLines(d->selectedLines(), [&](QStringView block, int anchor, int position) {
        return LineEdits::unindent(block, anchor, position, unit, columns);
    });
}

void EditorView::toggleLineComments()
{
    if (!m_readOnly)
        d->editLines(d->selectedLines(), LineEdits::toggleComment);
}

void EditorView::moveLinesUp()
{
    const LineEdits::LineSpan lines = d->selectedLines();
    if (!m_readOnly && lines.first > 0)
        d->editLines({lines.first - 1, lines.last}, LineEdits::moveFirstLineDown);
}

void EditorView::moveLinesDown()
{
    const LineEdits::LineSpan lines = d->selectedLines();
    if (!m_readOnly && lines.last + 1 < store().lineCount())
        d->editLines({lines.first, lines.last + 1}, LineEdits::moveLastLineUp);
}

void EditorView::duplicateLineOrSelection()
{
    if (m_readOnly)
        return;
    const int anchor = m_anchor;
    const int position = m_position;
    if (hasSelection()) {
        // The copy goes after the selection and is selected, so that the key copies again.
        const QString copy = selectedText();
        const int length = int(copy.size());
        applyChange(selectionEnd(), 0, copy, UndoHistory::Merge::Never);
        d->moveTo(anchor + length, position + length);
        return;
    }
    // The caret's line is copied below it, and the caret goes down with it.
    const int line = store().lineOfPosition(position);
    const int start = store().lineStart(line);
    const int end = store().lineEnd(line);
    applyChange(end, 0, u'\n' + store().text(start, end - start), UndoHistory::Merge::Never,
                position + end - start + 1);
}
