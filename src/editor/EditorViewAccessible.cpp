#include "EditorViewAccessible.h"

#include "EditorView.h"

#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Up to this many characters, the accessible value is the whole text.
constexpr int WholeValueLimit = 64 * 1024;

// The places in `text` where a piece of the given kind starts or ends, from 0 to its length:
// every grapheme boundary, or the boundaries that start or end a word or a sentence (a run of
// blanks between two words is a piece of its own).
std::vector<int> pieceBoundaries(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    std::vector<int> result{0};
    QTextBoundaryFinder finder(type, text);
    const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (type == QTextBoundaryFinder::Grapheme || at == text.size() ||
            (finder.boundaryReasons() & itemEdge))
            result.push_back(int(at));
    }
    if (result.back() != text.size())
        result.push_back(int(text.size()));
    return result;
}

EditorViewAccessible::EventSink eventSink = nullptr;

bool listening()
{
    return eventSink || QAccessible::isActive();
}

void tell(QAccessibleEvent *event)
{
    if (eventSink)
        eventSink(event);
    else
        QAccessible::updateAccessibility(event);
}

QAccessibleInterface *editorViewFactory(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Views derived from EditorView (the document's text, the output console) are asked
    // for under their own class names.
    if (auto *view = qobject_cast<EditorView *>(object))
        return new EditorViewAccessible(view);
    return nullptr;
}

} // namespace

EditorViewAccessible::EditorViewAccessible(EditorView *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{}

void EditorViewAccessible::attach(EditorView *view)
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(editorViewFactory);
        return true;
    }();

    // Without a screen reader, each of these costs one test of a flag.
    QObject::connect(view, &EditorView::contentsChange, view,
                     [view](int position, int removed, int added) {
                         if (!listening())
                             return;
                         const QString inserted = view->store().text(position, added);
                         // The removed text is gone by now; its length is what matters, so
                         // blanks stand in for it, as in Qt's own editors.
                         const QString gone(removed, u' ');
                         if (removed == 0) {
                             QAccessibleTextInsertEvent event(view, position, inserted);
                             tell(&event);
                         } else if (added == 0) {
                             QAccessibleTextRemoveEvent event(view, position, gone);
                             tell(&event);
                         } else {
                             QAccessibleTextUpdateEvent event(view, position, gone, inserted);
                             tell(&event);
                         }
                     });
    QObject::connect(view, &EditorView::cursorPositionChanged, view, [view] {
        if (!listening())
            return;
        QAccessibleTextCursorEvent event(view, view->position());
        tell(&event);
    });
    QObject::connect(view, &EditorView::selectionChanged, view, [view] {
        if (!listening())
            return;
        QAccessibleTextSelectionEvent event(view, view->selectionStart(), view->selectionEnd());
        event.setCursorPosition(view->position());
        tell(&event);
    });
}

void EditorViewAccessible::setEventSink(EventSink sink)
{
    eventSink = sink;
}

EditorView *EditorViewAccessible::view() const
{
    return static_cast<EditorView *>(widget());
}

QAccessible::Role EditorViewAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State EditorViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    if (view()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString EditorViewAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    // Assistive tools read the value again after every change and every move of the caret;
    // copying a file of megabytes each time would make typing crawl. A large text is given
    // through the text interface, piece by piece, and its value is the caret's line.
    const TextStore &store = view()->store();
    if (store.length() <= WholeValueLimit)
        return store.text();
    const int line = store.lineOfPosition(view()->position());
    return store.text(store.lineStart(line), store.lineLength(line));
}

void EditorViewAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    replaceText(0, characterCount(), text);
}

void *EditorViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditorViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && view()->hasSelection()) {
        *startOffset = view()->selectionStart();
        *endOffset = view()->selectionEnd();
    }
}

int EditorViewAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

// The view has one selection: adding one replaces it.
void EditorViewAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditorViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->moveCaret(view()->position());
}

void EditorViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setSelection(startOffset, endOffset);
}

int EditorViewAccessible::cursorPosition() const
{
    return view()->position();
}

void EditorViewAccessible::setCursorPosition(int position)
{
    view()->moveCaret(position);
}

QString EditorViewAccessible::text(int startOffset, int endOffset) const
{
    const int length = characterCount();
    if (endOffset < 0 || endOffset > length)
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, endOffset);
    return view()->store().text(startOffset, endOffset - startOffset);
}

int EditorViewAccessible::characterCount() const
{
    return view()->store().length();
}

int EditorViewAccessible::resolvedOffset(int offset) const
{
    if (offset == -1)
        return characterCount();
    if (offset == -2)
        return cursorPosition();
    return offset;
}

QString EditorViewAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    return localText(Direction::Before, offset, boundaryType, startOffset, endOffset);
}

QString EditorViewAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int *startOffset, int *endOffset) const
{
    return localText(Direction::After, offset, boundaryType, startOffset, endOffset);
}

QString EditorViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    return localText(Direction::At, offset, boundaryType, startOffset, endOffset);
}

// A line runs from its start to after its line break (the last line has none); the line of
// a line break is the one it ends. Lines are paragraphs too: the view does not wrap.
QString EditorViewAccessible::lineText(Direction direction, int offset, int *startOffset,
                                       int *endOffset) const
{
    const TextStore &store = view()->store();
    int line = store.lineOfPosition(offset);
    if (direction == Direction::Before)
        --line;
    else if (direction == Direction::After)
        ++line;
    if (line < 0 || line >= store.lineCount())
        return {};
    *startOffset = store.lineStart(line);
    *endOffset = line + 1 < store.lineCount() ? store.lineStart(line + 1) : store.length();
    return store.text(*startOffset, *endOffset - *startOffset);
}

// Characters, words and sentences never reach across a line break, so they are searched for
// among the lines around the offset only; where its answer touches the edge of those lines,
// more lines are taken, until the answer is inside them or they are the whole text.
QString EditorViewAccessible::localText(Direction direction, int offset,
                                        QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    offset = resolvedOffset(offset);
    const TextStore &store = view()->store();
    const int length = store.length();
    if (offset < 0 || offset > length)
        return {};

    switch (boundaryType) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return lineText(direction, offset, startOffset, endOffset);
    case QAccessible::NoBoundary:
        // Asked for explicitly: the whole text is the one piece there is.
        if (direction != Direction::At)
            return {};
        *startOffset = 0;
        *endOffset = length;
        return store.text();
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
        break;
    }

    const QTextBoundaryFinder::BoundaryType type =
        boundaryType == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
        : boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                    : QTextBoundaryFinder::Sentence;
    const int line = store.lineOfPosition(offset);
    for (int reach = 1;; reach *= 2) {
        const int firstLine = std::max(0, line - reach);
        const int lastLine = std::min(store.lineCount() - 1, line + reach);
        const int from = store.lineStart(firstLine);
        const int to = lastLine + 1 < store.lineCount() ? store.lineStart(lastLine + 1) : length;
        const QString window = store.text(from, to - from);
        const std::vector<int> edges = pieceBoundaries(type, window);
        // The piece holding the offset is [edges[at], edges[at + 1]); at the end of the text
        // it is the empty one after the last.
        const int local = offset - from;
        const int at = int(std::upper_bound(edges.begin(), edges.end(), local) - edges.begin()) - 1;
        int piece = at;
        if (direction == Direction::Before)
            --piece;
        else if (direction == Direction::After)
            ++piece;
        const int last = int(edges.size()) - 1;
        if (piece < 0) {
            if (from == 0)
                return {};
            continue;
        }
        if (piece >= last) {
            if (to < length)
                continue;
            if (piece > last || direction != Direction::At)
                return {};
            *startOffset = *endOffset = length; // the empty piece at the end
            return {};
        }
        const int start = edges[size_t(piece)];
        const int end = edges[size_t(piece) + 1];
        if ((start == 0 && from > 0) || (end == window.size() && to < length))
            continue;
        *startOffset = start + from;
        *endOffset = end + from;
        return window.mid(start, end - start);
    }
}

QRect EditorViewAccessible::characterRect(int offset) const
{
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return {};
    const QRect rect = view()->characterRect(offset);
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int EditorViewAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(local))
        return -1;
    return view()->positionAt(local);
}

// Brings the start of the range into view (and as much of the rest as fits) without moving
// the caret.
void EditorViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    EditorView *editor = view();
    const int length = characterCount();
    startIndex = std::clamp(startIndex, 0, length);
    endIndex = std::clamp(endIndex, startIndex, length);
    const QRect area = editor->viewport()->rect();

    QScrollBar *vertical = editor->verticalScrollBar();
    const int first = editor->store().lineOfPosition(startIndex);
    const int last = editor->store().lineOfPosition(endIndex);
    const int page = std::max(1, vertical->pageStep());
    if (first < vertical->value())
        vertical->setValue(first);
    else if (last >= vertical->value() + page)
        vertical->setValue(std::min(first, last - page + 1));

    QScrollBar *horizontal = editor->horizontalScrollBar();
    const QRect start = editor->characterRect(startIndex);
    const QRect end = editor->characterRect(endIndex);
    int shift = 0;
    if (end.right() > area.right())
        shift = end.right() - area.right();
    if (start.left() - shift < area.left())
        shift = start.left() - area.left();
    if (shift != 0)
        horizontal->setValue(horizontal->value() + shift);
}

// Plain text: no attributes anywhere.
QString EditorViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void EditorViewAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void EditorViewAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

// Through the view's selection, as a typed replacement: one undo step, the usual signals, and
// the caret after the new text.
void EditorViewAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    EditorView *editor = view();
    if (editor->isReadOnly() || !editor->isEnabled())
        return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    editor->setSelection(std::min(startOffset, endOffset), std::max(startOffset, endOffset));
    editor->replaceSelection(EditorView::withLineFeeds(text));
}
