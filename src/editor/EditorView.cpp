/*
 * Binds an EditorView to its TextDocument and keeps the view's caret, layouts, scroll ranges and
 * signals in step with it. Edits leave through applyChange to the document and come back through
 * its edited signal to followEdit, which moves the caret and preedit, updates layouts, the
 * longest-line measure, scroll ranges and repaints, then emits signals; followReset does the same
 * when the whole text is replaced. Caret moves that the view makes itself go through
 * Private::moveTo. notifyCaret compares the old anchor and position with the new ones to decide
 * which signals and repaints are due, and d->caretAfter carries a requested caret from applyChange
 * to followEdit.
 */
#include "EditorView.h"

#include "EditorViewAccessible.h"
#include "EditorViewPrivate.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

// The view's API and its following of the document: whoever changes the text, the caret,
// the layouts, the scroll ranges and the signals follow here.

EditorView::EditorView(QWidget *parent)
    : EditorView(nullptr, parent)
{}

// With no document given, the view makes its own as its child; otherwise the document is shared
// and may be edited by others, whose edits arrive through the same signals.
EditorView::EditorView(TextDocument *document, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_document(document ? document : new TextDocument(this))
    , d(std::make_unique<Private>(this))
{
    connect(m_document, &TextDocument::edited, this,
            [this](const TextEdit &edit) { followEdit(edit); });
    connect(m_document, &TextDocument::reset, this,
            [this](int oldLength) { followReset(oldLength); });
    connect(m_document, &TextDocument::undoCleared, this, [this] { d->notifyUndo(); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(true); // dragged text; a read-only view refuses it
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    // The paint fills what it paints, so scrolling may move pixels rather than repaint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll ranges are set from the document's text before the first paint.
    d->updateVerticalRange();
    d->updateHorizontalRange();
    EditorViewAccessible::attach(this);
}

EditorView::~EditorView() = default;

void EditorView::Private::notifyCaret(int oldAnchor, int oldPosition)
{
    const bool had = oldAnchor != oldPosition;
    const bool has = q->hasSelection();
    const bool moved = oldPosition != q->m_position;
    // selectionChanged is due only when a selection existed before or after and one of its ends
    // moved; a bare caret moving emits none.
    if ((had || has) && (moved || oldAnchor != q->m_anchor))
        Q_EMIT q->selectionChanged();
    if (had != has)
        Q_EMIT q->copyAvailable(has);
    if (moved)
        Q_EMIT q->cursorPositionChanged();
    const int line = store().lineOfPosition(q->m_position);
    if (gutter && line != caretLine)
        gutter->update();
    if (moved || oldAnchor != q->m_anchor) {
        // A selection may span any lines; a lone caret only leaves its line.
        if (had || has)
            q->viewport()->update();
        else
            updateLine(std::min(caretLine, store().lineCount() - 1));
        restartBlink();
        q->updateMicroFocus();
    }
    // Set last, so that the gutter check above compares with the previous caret line.
    caretLine = line;
}

void EditorView::Private::notifyUndo()
{
    const bool available = q->m_document->canUndo();
    // undoAvailable is emitted only when availability flips.
    if (available != lastUndoAvailable) {
        lastUndoAvailable = available;
        Q_EMIT q->undoAvailable(available);
    }
}

void EditorView::Private::moveTo(int anchor, int position, bool keepPreferredX)
{
    const int oldAnchor = q->m_anchor;
    const int oldPosition = q->m_position;
    // Both ends are clamped and moved off the middle of surrogate pairs.
    q->m_anchor = motion.clamped(anchor);
    q->m_position = motion.clamped(position);
    // Ends the document's merging of edits, so typing after a caret move does not join the edit
    // before it.
    q->m_document->breakMerging();
    // Only vertical moves pass keepPreferredX; any other move lets the next vertical move take a
    // fresh x.
    if (!keepPreferredX)
        preferredX = -1;
    q->ensureCaretVisible();
    notifyCaret(oldAnchor, oldPosition);
}

void EditorView::setPlainText(QString text)
{
    m_document->setPlainText(std::move(text));
}

void EditorView::followReset(int oldLength)
{
    // The old ends are saved so that notifyCaret, called last, can tell what changed.
    const int oldAnchor = m_anchor;
    const int oldPosition = m_position;
    d->layouts.clearPreedit();
    m_anchor = m_position = 0;
    d->preferredX = -1;
    d->longestKnown = false;
    d->widestLaidOut = 0;
    d->layouts.clear();
    d->updateVerticalRange();
    d->scheduleHorizontalRange();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // The reset reports the whole old text as removed and the whole new text as added.
    Q_EMIT contentsChange(0, oldLength, store().length());
    Q_EMIT contentsChanged();
    d->notifyUndo();
    d->notifyCaret(oldAnchor, oldPosition);
}

void EditorView::appendText(QStringView text)
{
    // Merge::Never makes each append an undo step of its own.
    applyChange(store().length(), 0, text, UndoHistory::Merge::Never);
}

QString EditorView::withLineFeeds(QString text)
{
    if (text.contains(u'\r')) {
        // "\r\n" is replaced first, so a CRLF becomes one line feed rather than two: "a\r\nb\rc"
        // gives "a\nb\nc".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QString EditorView::selectedText() const
{
    return store().text(selectionStart(), selectionEnd() - selectionStart());
}

void EditorView::setSelection(int anchor, int position)
{
    d->moveTo(anchor, position);
}

void EditorView::replaceSelection(QStringView text)
{
    const int start = selectionStart();
    // The caret lands after the inserted text: a selection from 4 to 9 replaced by "ab" leaves it
    // at 6.
    applyChange(start, selectionEnd() - start, text, UndoHistory::Merge::Never,
                start + int(text.size()));
}

void EditorView::applyChange(int position, int removed, QStringView inserted,
                             UndoHistory::Merge merge, int caretAfter)
{
    // An empty change does not reach the document, so no edited signal would come; the requested
    // caret is set here instead.
    if (removed == 0 && inserted.isEmpty()) {
        if (caretAfter >= 0)
            d->moveTo(caretAfter, caretAfter);
        return;
    }
    // Stored before apply, for followEdit to pick up when the edited signal arrives.
    d->caretAfter = caretAfter;
    m_document->apply(position, removed, inserted, merge);
}

void EditorView::followEdit(const TextEdit &edit)
{
    const int position = edit.position;
    const int removed = int(edit.removed.size());
    const int added = int(edit.inserted.size());
    // exchange resets the request, so a later edit from the history or another view does not reuse
    // it.
    const int requested = std::exchange(d->caretAfter, -1);
    // A step of the history puts the caret after its text, as the change it repeats did.
    const int caretAfter = edit.fromHistory ? position + added : requested;
    const int oldAnchor = m_anchor;
    const int oldPosition = m_position;
    const TextStore &text = store();
    const int firstLine = text.lineOfPosition(position);
    const bool removedLines = edit.removed.contains(u'\n');
    const bool linesChange = removedLines || edit.inserted.contains(u'\n');

    // The longest line is kept up to date here while that is cheap: only a change that may
    // shorten the longest line (or join lines) needs a new measure. The first line's length
    // before the change is what precedes the change, what it removed and what follows it.
    if (d->longestKnown && (removed > 0 || linesChange)) {
        const int after = position + added;
        const int lengthBefore = position - text.lineStart(firstLine) + removed +
                                 text.lineEnd(text.lineOfPosition(after)) - after;
        if (removedLines || lengthBefore >= d->longest)
            d->longestKnown = false;
    }

    auto follow = [&](int at) {
        // With position 10, 3 removed and 5 added: 20 becomes 22, 13 becomes 15, 11 falls back to
        // 10 and 10 stays; with nothing removed, a position at the change stays before the
        // inserted text.
        if (at > position + removed || (removed > 0 && at == position + removed))
            return at - removed + added;
        return std::min(at, position);
    };
    if (!d->layouts.preedit().text.isEmpty())
        d->layouts.movePreedit(follow(d->layouts.preedit().position));
    if (caretAfter >= 0) {
        m_anchor = m_position = caretAfter;
    } else {
        m_anchor = follow(m_anchor);
        m_position = follow(m_position);
    }

    // A change of line count invalidates every layout below it; within one line, only that line's
    // layout from the edited column on is dropped.
    if (linesChange) {
        d->layouts.clear();
        d->updateVerticalRange();
    } else {
        d->layouts.lineEdited(firstLine, position - text.lineStart(firstLine));
    }
    if (d->longestKnown) {
        const int lastLine = firstLine + int(edit.inserted.count(u'\n'));
        // Inserted lines can only raise the longest, so each line the insertion covers is checked.
        for (int line = firstLine; line <= lastLine; ++line)
            d->longest = std::max(d->longest, text.lineLength(line));
        // The range uses the widest laid-out line as well, since an estimate from the character
        // count can be too narrow.
        d->setHorizontalRange(std::max(d->longest * d->charWidth(), d->widestLaidOut));
    } else {
        d->scheduleHorizontalRange();
    }
    // Lines that moved repaint from the change down; a change within a line, that line.
    if (linesChange)
        viewport()->update(
            QRect(0, int(d->lineTop(firstLine)), viewport()->width(), viewport()->height()));
    else
        d->updateLine(firstLine);

    Q_EMIT contentsChange(position, removed, added);
    Q_EMIT contentsChanged();
    d->notifyUndo();
    // A requested or history caret discards the kept x and is scrolled into view.
    if (caretAfter >= 0) {
        d->preferredX = -1;
        ensureCaretVisible();
    }
    d->notifyCaret(oldAnchor, oldPosition);
}

int EditorView::positionAt(QPoint point) const
{
    return d->positionAt(point);
}

void EditorView::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    // A read-only view takes no input method text, so any preedit is dropped.
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (readOnly)
        d->layouts.clearPreedit();
    else
        d->layouts.clear();
    d->restartBlink();
}

bool EditorView::overwriteMode() const
{
    return d->overwrite;
}

void EditorView::setOverwriteMode(bool overwrite)
{
    d->overwrite = overwrite;
    viewport()->update();
}

void EditorView::setUndoEnabled(bool enabled)
{
    m_document->setUndoEnabled(enabled);
}

void EditorView::clearUndo()
{
    m_document->clearUndo();
}

void EditorView::undo()
{
    if (!m_readOnly)
        m_document->undo();
}

void EditorView::redo()
{
    if (!m_readOnly)
        m_document->redo();
}

void EditorView::cut()
{
    if (m_readOnly || !hasSelection())
        return;
    // Copied before being removed; a read-only view neither copies nor removes here.
    copy();
    replaceSelection({});
}

void EditorView::copy()
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void EditorView::paste()
{
    if (m_readOnly)
        return;
    // Clipboard line breaks of any kind become line feeds before they reach the store.
    const QString text = withLineFeeds(QGuiApplication::clipboard()->text());
    if (!text.isEmpty())
        replaceSelection(text);
}

void EditorView::selectAll()
{
    d->moveTo(0, store().length());
    d->setPrimarySelection();
}
