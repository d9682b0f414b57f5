/*
 * Turns key presses, input-method events, mouse presses, drags and timer ticks into caret moves
 * and document changes on EditorView. A key goes through event(), which keeps Tab for the editor,
 * then keyPressEvent. That tries clipboard and undo shortcuts first, then Private::navigate for
 * caret motion, and last Private::edit for typing and deletion. Every change goes through
 * applyChange with an undo merge mode. Mouse selection state lives in Private: mouseSelecting,
 * dragFrom, selectUnit with unitStart and unitEnd, and lastMousePos, which the auto-scroll timer
 * reads again on each tick. A double click starts the triple-click timer, and a press near the
 * same point before it expires selects the whole line.
 */
#include "EditorViewPrivate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include <algorithm>

// The view's input: keys, the input method, the mouse and its timers, the context menu.

namespace {

// Appends a tab and the key's native text, which QMenu shows as the shortcut column. The text
// comes back unchanged when the style hints hide shortcuts in context menus, or when the standard
// key has no binding on this platform.
QString withShortcut(const QString &text, QKeySequence::StandardKey key)
{
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return text;
    const QKeySequence sequence(key);
    if (sequence.isEmpty())
        return text;
    return text + u'\t' + sequence.toString(QKeySequence::NativeText);
}

} // namespace

// Copies the selection to the primary selection only on systems whose clipboard has one. With
// nothing selected, whatever the primary selection held before stays there.
void EditorView::Private::setPrimarySelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (q->hasSelection() && clipboard->supportsSelection())
        clipboard->setText(q->selectedText(), QClipboard::Selection);
}

// Replaces the selection with text, or inserts at the caret when the selection is empty (length
// zero), and leaves the caret right after the new text. For example, selection 5..8 and "ab"
// replace three characters with two, and the caret ends at 7.
void EditorView::Private::insertTyped(const QString &text, UndoHistory::Merge merge)
{
    const int start = q->selectionStart();
    q->applyChange(start, q->selectionEnd() - start, text, merge, start + int(text.size()));
}

// With a selection, only the selection is deleted, whatever the target, and always as its own undo
// step. Otherwise the text between the caret and the target is removed in either direction, and
// the caret ends at the lower end. A target equal to the caret, as for Backspace at the document's
// start, changes nothing.
void EditorView::Private::deleteTo(int target, UndoHistory::Merge merge)
{
    if (q->hasSelection()) {
        insertTyped(QString(), UndoHistory::Merge::Never);
        return;
    }
    const int from = std::min(target, q->m_position);
    const int to = std::max(target, q->m_position);
    if (from != to)
        q->applyChange(from, to - from, {}, merge, from);
}

bool EditorView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window's shortcuts come first; what none of them takes arrives as a key press.
        event->ignore();
        return false;
    // Intercepted before QAbstractScrollArea::event, which would spend Tab and Backtab on moving
    // the focus. Read-only views and Ctrl or Alt combinations fall through, so focus keys keep
    // working there.
    case QEvent::KeyPress: {
        // Tab is text here, not a move of the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !m_readOnly &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Returning true keeps the base class from also moving the focus.
            keyPressEvent(key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

// Looks the key up among the platform's standard key sequences. It returns false when none
// matches, so keyPressEvent goes on to editing. Start and end of block are handled like start and
// end of line.
bool EditorView::Private::navigate(QKeyEvent *event)
{
    using Move = CaretMotion::Move;
    struct Binding {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
    // When a key matches more than one entry, find_if takes the earlier one, so the order of the
    // rows decides.
    static const Binding bindings[] = {
        {QKeySequence::MoveToNextChar, Move::Right, false},
        {QKeySequence::MoveToPreviousChar, Move::Left, false},
        {QKeySequence::SelectNextChar, Move::Right, true},
        {QKeySequence::SelectPreviousChar, Move::Left, true},
        {QKeySequence::MoveToNextWord, Move::NextWord, false},
        {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
        {QKeySequence::SelectNextWord, Move::NextWord, true},
        {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
        {QKeySequence::MoveToNextLine, Move::LineDown, false},
        {QKeySequence::MoveToPreviousLine, Move::LineUp, false},
        {QKeySequence::SelectNextLine, Move::LineDown, true},
        {QKeySequence::SelectPreviousLine, Move::LineUp, true},
        {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
        {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
        {QKeySequence::SelectStartOfLine, Move::LineStart, true},
        {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
        {QKeySequence::MoveToStartOfBlock, Move::LineStart, false},
        {QKeySequence::MoveToEndOfBlock, Move::LineEnd, false},
        {QKeySequence::SelectStartOfBlock, Move::LineStart, true},
        {QKeySequence::SelectEndOfBlock, Move::LineEnd, true},
        {QKeySequence::MoveToStartOfDocument, Move::DocumentStart, false},
        {QKeySequence::MoveToEndOfDocument, Move::DocumentEnd, false},
        {QKeySequence::SelectStartOfDocument, Move::DocumentStart, true},
        {QKeySequence::SelectEndOfDocument, Move::DocumentEnd, true},
        {QKeySequence::MoveToNextPage, Move::PageDown, false},
        {QKeySequence::MoveToPreviousPage, Move::PageUp, false},
        {QKeySequence::SelectNextPage, Move::PageDown, true},
        {QKeySequence::SelectPreviousPage, Move::PageUp, true},
    };
    const auto binding = std::find_if(std::begin(bindings), std::end(bindings),
                                      [&](const Binding &b) { return event->matches(b.key); });
    if (binding == std::end(bindings))
        return false;
    const Move move = binding->move;
    const bool select = binding->select;

    // Vertical moves get preferredX so the caret keeps its column across short lines. Page moves
    // get pageLines so they step by one screen.
    int target = 0;
    if (q->hasSelection() && !select && move == Move::Left)
        // Without Shift, a selection collapses to its end on that side.
        target = q->selectionStart();
    else if (q->hasSelection() && !select && move == Move::Right)
        target = q->selectionEnd();
    else
        target = motion.target(move, q->m_position, preferredX, pageLines());
    if (move == Move::PageUp || move == Move::PageDown) {
        // The page scrolls with the caret, which keeps its place in the view.
        QScrollBar *bar = q->verticalScrollBar();
        // The vertical bar counts lines, not pixels, so adding pageLines scrolls exactly one page.
        bar->setValue(bar->value() + (move == Move::PageDown ? pageLines() : -pageLines()));
    }
    // Without Shift the anchor becomes the target, which collapses any selection. With Shift the
    // anchor stays and the selection grows or shrinks. The third argument tells moveTo whether the
    // move was vertical.
    moveTo(select ? q->m_anchor : target, target, CaretMotion::isVertical(move));
    if (select)
        setPrimarySelection();
    return true;
}

// Returns false for any key it does not handle, so keyPressEvent ignores the event and the parent
// widgets see it. Word deletions are each their own undo step (Merge::Never). Backspace, Delete,
// Enter and single typed characters use Merge::Typing, so a run of them can merge into one step.
bool EditorView::Private::edit(QKeyEvent *event)
{
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteTo(motion.previousWord(q->m_position), UndoHistory::Merge::Never);
        return true;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(motion.nextWord(q->m_position), UndoHistory::Merge::Never);
        return true;
    }
    // Shift, keypad and group-switch flags are dropped, so keypad Enter and Shift+Backspace count
    // as the plain keys. Delete and Insert test Shift separately so that Shift+Delete and
    // Shift+Insert are not taken as plain keys here.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (modifiers != Qt::NoModifier)
            return false;
        deleteTo(motion.previousCodePoint(q->m_position), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Delete:
        if (modifiers != Qt::NoModifier || (event->modifiers() & Qt::ShiftModifier))
            return false;
        deleteTo(motion.nextCharacter(q->m_position), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        insertTyped(QStringLiteral("\n"), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Tab:
        // Shift+Tab unindents. Plain Tab indents every line of a selection that spans two or more
        // lines. Within one line it replaces any selection with the indent unit, as typed text.
        if (event->modifiers() == Qt::ShiftModifier) {
            q->unindentLines();
            return true;
        }
        if (event->modifiers() != Qt::NoModifier)
            return false;
        if (store().lineOfPosition(q->selectionStart()) !=
            store().lineOfPosition(q->selectionEnd()))
            q->indentLines();
        else
            insertTyped(q->indentUnit(), UndoHistory::Merge::Typing);
        return true;
    // Qt reports Shift+Tab as Backtab carrying the Shift flag. Shift is masked off above, so that
    // combination passes this check.
    case Qt::Key_Backtab:
        if (modifiers != Qt::NoModifier)
            return false;
        q->unindentLines();
        return true;
    case Qt::Key_Insert:
        if (modifiers != Qt::NoModifier || (event->modifiers() & Qt::ShiftModifier))
            return false;
        // Insert flips overwrite mode. The caret width and the typing branch below both read this
        // flag.
        q->setOverwriteMode(!overwrite);
        return true;
    default:
        break;
    }
    // Text typed with AltGr arrives as Ctrl+Alt on some systems.
    if (modifiers != Qt::NoModifier && modifiers != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QString text = event->text();
    // Control characters are dropped, such as the code that Ctrl plus a letter can produce. When
    // nothing printable is left, the key goes unhandled.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.isEmpty())
        return false;
    // A single UTF-16 unit or a surrogate pair counts as one typed character and may merge with
    // the typing around it. Longer text becomes its own undo step.
    const bool oneCharacter =
        text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
    const UndoHistory::Merge merge =
        oneCharacter ? UndoHistory::Merge::Typing : UndoHistory::Merge::Never;
    const int position = q->m_position;
    // Overwrite replaces the next character only when nothing is selected and the caret is before
    // the line's end. At the line's end typing inserts, so the line break is never overwritten.
    // With "abc" and the caret at 1, typing "x" gives "axc" and leaves the caret at 2.
    if (overwrite && !q->hasSelection() &&
        position < store().lineEnd(store().lineOfPosition(position))) {
        const int replaced = motion.nextCharacter(position) - position;
        q->applyChange(position, replaced, text, merge, position + int(text.size()));
        return true;
    }
    insertTyped(text, merge);
    return true;
}

// Select All, Copy and navigation run before the read-only check, so they also work in a view that
// cannot be edited. Ctrl+Insert, Shift+Delete, Shift+Insert, Ctrl+Y and Ctrl+Shift+Z are accepted
// besides the platform's bindings.
void EditorView::keyPressEvent(QKeyEvent *event)
{
    const auto combination = event->keyCombination();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    const bool shift = event->modifiers() == Qt::ShiftModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy) ||
               (ctrl && combination.key() == Qt::Key_Insert)) {
        copy();
    } else if (d->navigate(event)) {
    } else if (m_readOnly) {
        event->ignore();
        return;
    } else if (event->matches(QKeySequence::Cut) ||
               (shift && combination.key() == Qt::Key_Delete)) {
        cut();
    } else if (event->matches(QKeySequence::Paste) ||
               (shift && combination.key() == Qt::Key_Insert)) {
        paste();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo) || (ctrl && combination.key() == Qt::Key_Y) ||
               (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                combination.key() == Qt::Key_Z)) {
        redo();
    } else if (!d->edit(event)) {
        event->ignore();
        return;
    }
    event->accept();
}

// First the commit string replaces either the selection or the range that replacementStart and
// replacementLength give relative to the caret, clamped into the document, as one undo step. Then
// the preedit text is stored in the layout cache at the new caret, never in the document. For
// example, with the caret at 10, start -2, length 2 and commit "é", the text 8..10 is replaced.
void EditorView::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    const QString commit = withLineFeeds(event->commitString());
    // When the composition starts while a selection exists, the selection is deleted even if the
    // commit is empty, because start..end then spans it.
    if (!commit.isEmpty() || event->replacementLength() > 0 || hasSelection()) {
        int start = selectionStart();
        int end = selectionEnd();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = d->motion.clamped(m_position + event->replacementStart());
            end = d->motion.clamped(start + event->replacementLength());
        }
        if (!commit.isEmpty() || end > start)
            applyChange(start, end - start, commit, UndoHistory::Merge::Never,
                        start + int(commit.size()));
    }

    // The preedit's caret defaults to the end of the preedit text; a Cursor attribute overrides
    // it, and a length of zero hides it.
    LineLayoutCache::Preedit preedit;
    preedit.text = event->preeditString();
    preedit.position = m_position;
    preedit.cursor = int(preedit.text.size());
    // The column is read after the commit has moved the caret. Format ranges are shifted by it
    // because the layout measures from the line's start, not from the preedit's start.
    const int column = m_position - store().lineStart(store().lineOfPosition(m_position));
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit.cursor = attribute.start;
            preedit.cursorVisible = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                preedit.formats.append({column + attribute.start, attribute.length, format});
        }
    }
    // The preedit is stored even when empty, which replaces any earlier one.
    d->layouts.setPreedit(std::move(preedit));
    viewport()->update();
    ensureCaretVisible();
    event->accept();
}

// Every position is reported relative to the caret's line, to match the surrounding text, which is
// that line alone. With the line starting at 100, the caret at 107 and the anchor at 40, the
// cursor is 7 and the anchor is clamped to 0.
QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int line = store().lineOfPosition(m_position);
    const int start = store().lineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        // The caret rectangle is in viewport coordinates; the input method queries the widget, so
        // it is shifted by the viewport's offset.
        return d->caretRect().toAlignedRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_position - start;
    case Qt::ImAnchorPosition:
        return std::clamp(m_anchor, start, store().lineEnd(line)) - start;
    case Qt::ImSurroundingText:
        return store().text(start, store().lineLength(line));
    case Qt::ImCurrentSelection: {
        // Like the surrounding text, only the caret's line: a whole selected file would be
        // copied at every move of the caret.
        const int end = store().lineEnd(line);
        const int from = std::clamp(selectionStart(), start, end);
        return store().text(from, std::clamp(selectionEnd(), start, end) - from);
    }
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// In Character mode the anchor stays and the caret follows the pointer. In Word and Line modes the
// unit first clicked stays selected, and the selection grows by whole units. Before it, the anchor
// is unitEnd and the caret goes to the hovered unit's start. After it, the anchor is unitStart.
// For example, with word 10..15 clicked, dragging to word 0..4 gives anchor 15 and caret 0.
void EditorView::Private::extendMouseSelection(QPoint point)
{
    const int at = positionAt(point);
    switch (selectUnit) {
    case Unit::Character:
        moveTo(q->m_anchor, at);
        break;
    case Unit::Word:
    case Unit::Line: {
        const auto [from, to] = selectUnit == Unit::Word ? motion.wordAt(at) : motion.lineAt(at);
        if (at < unitStart)
            moveTo(unitEnd, from);
        else
            moveTo(unitStart, std::max(to, unitEnd));
        break;
    }
    }
}

void EditorView::mousePressEvent(QMouseEvent *event)
{
    // A pending composition is committed first, so its text lands where it was typed before the
    // caret moves.
    if (!d->layouts.preedit().text.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        d->mouseSelecting = true;
        d->lastMousePos = point;
        // This press only counts as the triple click if it comes within the double-click interval
        // and within the drag distance of the double click.
        if (d->tripleClickTimer.isActive() &&
            (point - d->tripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
            d->tripleClickTimer.stop();
            const auto [from, to] = d->motion.lineAt(d->positionAt(point));
            d->selectUnit = Private::Unit::Line;
            d->unitStart = from;
            d->unitEnd = to;
            d->moveTo(from, to);
        } else {
            d->selectUnit = Private::Unit::Character;
            const int at = d->positionAt(point);
            // A press inside the selection without Shift arms a possible drag instead of moving
            // the caret. A press exactly at the selection's end counts as outside it.
            if (hasSelection() && !(event->modifiers() & Qt::ShiftModifier) &&
                at >= selectionStart() && at < selectionEnd()) {
                d->dragFrom = point; // the selection may be dragged
                d->mouseSelecting = false;
            } else {
                d->moveTo(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
            }
        }
        event->accept();
    } else if (event->button() == Qt::MiddleButton) {
        // The middle button pastes the primary selection at the clicked place. The caret still
        // moves there when that text is empty.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QString text = withLineFeeds(clipboard->text(QClipboard::Selection));
            moveCaret(d->positionAt(point));
            if (!text.isEmpty())
                replaceSelection(text);
        }
    }
    // Other buttons (the right one opens the menu) leave the caret alone.
    event->accept();
}

void EditorView::mouseMoveEvent(QMouseEvent *event)
{
    // Until the pointer leaves the drag distance, moves are swallowed; past it the pending click
    // becomes a drag of the selection.
    if (d->dragFrom && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - *d->dragFrom).manhattanLength() >=
            QApplication::startDragDistance()) {
            d->dragFrom.reset();
            d->dragSelection();
        }
        event->accept();
        return;
    }
    if (!d->mouseSelecting || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    d->lastMousePos = point;
    // Outside the viewport the timer keeps scrolling and extending the selection even while the
    // mouse stands still; back inside it stops.
    if (viewport()->rect().contains(point))
        d->autoScrollTimer.stop();
    else if (!d->autoScrollTimer.isActive())
        d->autoScrollTimer.start(Private::AutoScrollInterval, this);
    d->extendMouseSelection(point);
    event->accept();
}

void EditorView::mouseReleaseEvent(QMouseEvent *event)
{
    // dragFrom still set means the pointer never went far enough to start a drag.
    if (d->dragFrom && event->button() == Qt::LeftButton) {
        // A click in the selection that dragged nothing: the caret goes there.
        moveCaret(d->positionAt(*d->dragFrom));
        d->dragFrom.reset();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && d->mouseSelecting) {
        d->mouseSelecting = false;
        d->autoScrollTimer.stop();
        // Ending a mouse selection puts it in the primary selection, as keyboard selection does in
        // navigate.
        d->setPrimarySelection();
        event->accept();
        return;
    }
    event->ignore();
}

void EditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // The word under the pointer, not the nearest boundary's.
    const int line = d->lineAtY(point.y());
    // CursorOnCharacter picks the character the x falls on. A click on the right half of a word's
    // last letter therefore still selects that word and not the boundary after it.
    const auto [from, to] = d->motion.wordAt(
        d->layouts.positionAtX(line, point.x() - d->textLeft(), QTextLine::CursorOnCharacter));
    d->selectUnit = Private::Unit::Word;
    d->unitStart = from;
    d->unitEnd = to;
    d->mouseSelecting = true;
    d->moveTo(from, to);
    d->tripleClickPoint = point;
    // The point and the timer open the window in which mousePressEvent treats a third click as
    // selecting the line.
    d->tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    event->accept();
}

void EditorView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup does not block, so the menu frees itself when it closes rather than being deleted
    // here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the keyboard's menu key, the menu opens at the caret.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(d->caretRect().toAlignedRect().bottomLeft())
                          : event->globalPos();
    menu->popup(at);
    event->accept();
}

// Each action's enabled state is computed once, when the menu is built. The object names let other
// code find the actions. Paste is enabled only when the clipboard holds non-empty text, and Delete
// shows no shortcut.
QMenu *EditorView::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    const bool editable = !m_readOnly;
    auto add = [&](const QString &name, const QString &text, QKeySequence::StandardKey key,
                   bool enabled, auto slot) {
        QAction *action =
            menu->addAction(key == QKeySequence::UnknownKey ? text : withShortcut(text, key));
        connect(action, &QAction::triggered, this, slot);
        action->setObjectName(name);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("actionUndo"), tr("&Undo"), QKeySequence::Undo,
        editable && m_document->canUndo(), [this] { undo(); });
    add(QStringLiteral("actionRedo"), tr("&Redo"), QKeySequence::Redo,
        editable && m_document->canRedo(), [this] { redo(); });
    menu->addSeparator();
    add(QStringLiteral("actionCut"), tr("Cu&t"), QKeySequence::Cut, editable && hasSelection(),
        [this] { cut(); });
    add(QStringLiteral("actionCopy"), tr("&Copy"), QKeySequence::Copy, hasSelection(),
        [this] { copy(); });
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    add(QStringLiteral("actionPaste"), tr("&Paste"), QKeySequence::Paste,
        editable && clipboard && clipboard->hasText() && !clipboard->text().isEmpty(),
        [this] { paste(); });
    add(QStringLiteral("actionDelete"), tr("Delete"), QKeySequence::UnknownKey,
        editable && hasSelection(), [this] { replaceSelection({}); });
    menu->addSeparator();
    add(QStringLiteral("actionSelectAll"), tr("Select All"), QKeySequence::SelectAll,
        !store().isEmpty(), [this] { selectAll(); });
    return menu;
}

void EditorView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Focus restarts the blink with the caret shown at once.
    d->restartBlink();
}

void EditorView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The repaint drops the caret, which is drawn only while the view has focus.
    d->blinkTimer.stop();
    viewport()->update();
}

// The three timers are told apart by their ids; any other id goes to the base class.
void EditorView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->blinkTimer.timerId()) {
        d->toggleBlink();
    } else if (event->timerId() == d->autoScrollTimer.timerId()) {
        const QPoint point = d->lastMousePos;
        const QRect area = viewport()->rect();
        QScrollBar *vertical = verticalScrollBar();
        QScrollBar *horizontal = horizontalScrollBar();
        // The farther the pointer is outside, the faster the view follows it.
        const int height = d->lineHeight();
        // The vertical step is one line plus one per lineHeight of distance beyond the edge. With
        // lineHeight 16 and the pointer 40 pixels below, the view moves 1 + 40/16 = 3 lines per
        // tick.
        if (point.y() < area.top())
            vertical->setValue(vertical->value() - 1 - (area.top() - point.y()) / height);
        else if (point.y() > area.bottom())
            vertical->setValue(vertical->value() + 1 + (point.y() - area.bottom()) / height);
        // The horizontal step is a whole number of single steps: with a step of 8 and the pointer
        // 20 pixels to the left, the view moves 8 × (1 + 2) = 24 pixels.
        const int step = horizontal->singleStep();
        if (point.x() < area.left())
            horizontal->setValue(horizontal->value() -
                                 step * (1 + (area.left() - point.x()) / step));
        else if (point.x() > area.right())
            horizontal->setValue(horizontal->value() +
                                 step * (1 + (point.x() - area.right()) / step));
        // The content has moved under a pointer that stayed put, so the selection is extended to
        // what now lies under it.
        d->extendMouseSelection(point);
    } else if (event->timerId() == d->tripleClickTimer.timerId()) {
        // Expiry only closes the triple-click window; nothing else happens.
        d->tripleClickTimer.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
