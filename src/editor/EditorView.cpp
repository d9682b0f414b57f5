#include "EditorView.h"

#include "EditorViewAccessible.h"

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
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Room between the viewport's edges and the text, as the usual Qt editors leave.
constexpr int LeftMargin = 4;
constexpr int TopMargin = 2;
constexpr int RightMargin = 4;
// Laid-out lines kept beyond those in view (the caret's line may be elsewhere).
constexpr size_t LayoutCacheLimit = 512;
constexpr int AutoScrollInterval = 50;

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.isMark() || c.isSurrogate();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// Clipboard and input-method text uses any of the usual line breaks; the store keeps LF only.
QString normalizedLineBreaks(QString text)
{
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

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

struct EditorView::Private {
    explicit Private(EditorView *view)
        : q(view)
    {}

    EditorView *q;
    int tabColumns = 8;
    // Laid-out lines by line number; dropped when the text, the font or the view changes.
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts;

    // The widest line laid out since the last full measure, in pixels.
    qreal widestLaidOut = 0;
    // The longest line in characters; valid only while `longestKnown`.
    int longest = 0;
    bool longestKnown = false;
    bool rangePending = false;

    bool caretOn = true;
    QBasicTimer blinkTimer;

    // The x the caret keeps over Up/Down/PageUp/PageDown; < 0: take it from the caret.
    qreal preferredX = -1;

    enum class Unit { Character, Word, Line };
    Unit selectUnit = Unit::Character;
    bool mouseSelecting = false;
    // The word or line the double or triple click selected: dragging keeps it selected.
    int unitStart = 0;
    int unitEnd = 0;
    QPoint lastMousePos;
    QBasicTimer autoScrollTimer;
    QBasicTimer tripleClickTimer;
    QPoint tripleClickPoint;

    // Input-method composition shown at `preeditPosition`, not part of the text.
    QString preedit;
    QList<QTextLayout::FormatRange> preeditFormats;
    int preeditPosition = 0;
    int preeditCursor = 0;
    bool preeditCursorVisible = true;

    bool lastUndoAvailable = false;
    bool applyingHistory = false;

    const TextStore &store() const { return q->m_store; }

    qreal charWidth() const { return QFontMetricsF(q->font()).averageCharWidth(); }
    int lineHeight() const { return std::max(1, q->fontMetrics().lineSpacing()); }
    int firstLine() const { return q->verticalScrollBar()->value(); }
    // Lines wholly in view (at least one).
    int pageLines() const
    {
        return std::max(1, (q->viewport()->height() - TopMargin) / lineHeight());
    }
    qreal lineTop(int line) const { return TopMargin + qreal(line - firstLine()) * lineHeight(); }
    qreal textLeft() const { return LeftMargin - q->horizontalScrollBar()->value(); }

    bool hasPreedit(int line) const
    {
        return !preedit.isEmpty() && store().lineOfPosition(preeditPosition) == line;
    }
    // Between positions in the line and in its layout, which also holds the preedit text.
    int toLayout(int line, int column) const
    {
        if (hasPreedit(line)) {
            const int at = preeditPosition - store().lineStart(line);
            if (column > at)
                return column + int(preedit.size());
        }
        return column;
    }
    int fromLayout(int line, int column) const
    {
        if (hasPreedit(line)) {
            const int at = preeditPosition - store().lineStart(line);
            if (column > at + preedit.size())
                return column - int(preedit.size());
            if (column > at)
                return at;
        }
        return column;
    }

    QTextOption textOption() const
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTabStopDistance(tabColumns *
                                  QFontMetricsF(q->font()).horizontalAdvance(QLatin1Char(' ')));
        return option;
    }

    QTextLayout *layout(int line) const
    {
        const auto found = layouts.find(line);
        if (found != layouts.end())
            return found->second.get();
        if (layouts.size() >= LayoutCacheLimit)
            layouts.clear();
        const int start = store().lineStart(line);
        auto layout = std::make_unique<QTextLayout>(
            store().view(start, store().lineLength(line)).toString(), q->font());
        layout->setTextOption(textOption());
        layout->setCacheEnabled(true);
        if (hasPreedit(line)) {
            layout->setPreeditArea(preeditPosition - start, preedit);
            layout->setFormats(preeditFormats);
        }
        layout->beginLayout();
        QTextLine textLine = layout->createLine();
        // No wrapping: the width only matters for alignment, which is left.
        textLine.setLineWidth(qreal(1 << 22));
        textLine.setPosition(QPointF(0, 0));
        layout->endLayout();
        QTextLayout *result = layout.get();
        layouts.emplace(line, std::move(layout));
        return result;
    }

    qreal lineWidth(int line) const { return layout(line)->lineAt(0).naturalTextWidth(); }

    // The x of `position` within its line's layout.
    qreal xOf(int position) const
    {
        const int line = store().lineOfPosition(position);
        int column = toLayout(line, position - store().lineStart(line));
        if (hasPreedit(line) && position == preeditPosition)
            column += preeditCursor;
        return layout(line)->lineAt(0).cursorToX(column);
    }

    int positionAtX(int line, qreal x) const
    {
        const int column = layout(line)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
        return store().lineStart(line) + fromLayout(line, column);
    }

    int lineAtY(qreal y) const
    {
        const int line = firstLine() + int(std::floor((y - TopMargin) / lineHeight()));
        return std::clamp(line, 0, store().lineCount() - 1);
    }

    int positionAt(QPoint point) const
    {
        return positionAtX(lineAtY(point.y()), point.x() - textLeft());
    }

    // The caret's rectangle in viewport coordinates.
    QRectF caretRect() const
    {
        const int line = store().lineOfPosition(q->m_position);
        return QRectF(textLeft() + xOf(q->m_position), lineTop(line), 1, lineHeight());
    }

    // The next or previous caret stop: a grapheme or a word start within the line, the line
    // break at its ends. Layouts count in their own positions, which differ only around a
    // preedit.
    int nextStop(int position, QTextLayout::CursorMode mode) const
    {
        const int line = store().lineOfPosition(position);
        const int start = store().lineStart(line);
        if (position >= store().lineEnd(line))
            return std::min(position + 1, store().length());
        const int column = layout(line)->nextCursorPosition(toLayout(line, position - start), mode);
        return start + fromLayout(line, column);
    }

    int previousStop(int position, QTextLayout::CursorMode mode) const
    {
        const int line = store().lineOfPosition(position);
        const int start = store().lineStart(line);
        if (position <= start)
            return std::max(position - 1, 0);
        const int column =
            layout(line)->previousCursorPosition(toLayout(line, position - start), mode);
        return start + fromLayout(line, column);
    }

    int nextCharacter(int position) const
    {
        return nextStop(position, QTextLayout::SkipCharacters);
    }
    int previousCharacter(int position) const
    {
        return previousStop(position, QTextLayout::SkipCharacters);
    }
    int nextWord(int position) const { return nextStop(position, QTextLayout::SkipWords); }
    int previousWord(int position) const { return previousStop(position, QTextLayout::SkipWords); }

    // Backspace takes one code point, so that an accent typed after a letter can be taken
    // back alone; a surrogate pair goes as a whole.
    int previousCodePoint(int position) const
    {
        if (position <= 0)
            return 0;
        if (position >= 2 && store().at(position - 1).isLowSurrogate() &&
            store().at(position - 2).isHighSurrogate())
            return position - 2;
        return position - 1;
    }

    // The word (or run of blanks, or single other character) at `position`, for a double click.
    std::pair<int, int> wordAt(int position) const
    {
        const int line = store().lineOfPosition(position);
        const int start = store().lineStart(line);
        const int end = store().lineEnd(line);
        if (start == end)
            return {position, position};
        int at = std::min(position, end - 1);
        const QChar c = store().at(at);
        auto same = [&](QChar other) {
            return isWordChar(c) ? isWordChar(other) : isBlank(c) ? isBlank(other) : false;
        };
        if (!isWordChar(c) && !isBlank(c))
            return {at, nextCharacter(at)};
        int from = at;
        while (from > start && same(store().at(from - 1)))
            --from;
        int to = at + 1;
        while (to < end && same(store().at(to)))
            ++to;
        return {from, to};
    }

    std::pair<int, int> lineAt(int position) const
    {
        const int line = store().lineOfPosition(position);
        const int end =
            line + 1 < store().lineCount() ? store().lineStart(line + 1) : store().lineEnd(line);
        return {store().lineStart(line), end};
    }

    int clamped(int position) const
    {
        position = std::clamp(position, 0, store().length());
        if (position > 0 && position < store().length() && store().at(position).isLowSurrogate() &&
            store().at(position - 1).isHighSurrogate())
            ++position;
        return position;
    }

    void dropLayouts()
    {
        layouts.clear();
        q->viewport()->update();
    }

    void updateVerticalRange()
    {
        QScrollBar *bar = q->verticalScrollBar();
        const int page = pageLines();
        bar->setRange(0, std::max(0, store().lineCount() - page));
        bar->setPageStep(page);
        bar->setSingleStep(1);
    }

    // The widest content: the longest line at the average width, or a laid-out line that is
    // wider (tabs, wide characters).
    void updateHorizontalRange()
    {
        rangePending = false;
        if (!longestKnown) {
            longest = store().longestLineLength();
            longestKnown = true;
            widestLaidOut = 0;
        }
        setHorizontalRange(std::max(longest * charWidth(), widestLaidOut));
    }

    void setHorizontalRange(qreal contentWidth)
    {
        QScrollBar *bar = q->horizontalScrollBar();
        const int width = q->viewport()->width();
        const int total = int(std::ceil(contentWidth)) + LeftMargin + RightMargin;
        bar->setRange(0, std::max(0, total - width));
        bar->setPageStep(std::max(1, width));
        bar->setSingleStep(std::max(1, int(charWidth())));
    }

    // Measuring the longest line walks every line start: done once per turn of the event
    // loop at most, however many changes came in meanwhile.
    void scheduleHorizontalRange()
    {
        if (rangePending)
            return;
        rangePending = true;
        QMetaObject::invokeMethod(
            q, [this] { updateHorizontalRange(); }, Qt::QueuedConnection);
    }

    // A laid-out line wider than the range allows widens it at once.
    void noteWidth(qreal width)
    {
        if (width <= widestLaidOut)
            return;
        widestLaidOut = width;
        QScrollBar *bar = q->horizontalScrollBar();
        const int needed =
            int(std::ceil(width)) + LeftMargin + RightMargin - q->viewport()->width();
        if (needed > bar->maximum())
            bar->setMaximum(needed);
    }

    void restartBlink()
    {
        caretOn = true;
        const int flash = QApplication::cursorFlashTime();
        if (q->hasFocus() && flash > 0)
            blinkTimer.start(flash / 2, q);
        else
            blinkTimer.stop();
        q->viewport()->update();
    }

    void notifyCaret(int oldAnchor, int oldPosition)
    {
        const bool had = oldAnchor != oldPosition;
        const bool has = q->hasSelection();
        const bool moved = oldPosition != q->m_position;
        if ((had || has) && (moved || oldAnchor != q->m_anchor))
            Q_EMIT q->selectionChanged();
        if (had != has)
            Q_EMIT q->copyAvailable(has);
        if (moved)
            Q_EMIT q->cursorPositionChanged();
        if (moved || oldAnchor != q->m_anchor) {
            restartBlink();
            q->updateMicroFocus();
        }
    }

    void notifyUndo()
    {
        const bool available = q->m_history.canUndo();
        if (available != lastUndoAvailable) {
            lastUndoAvailable = available;
            Q_EMIT q->undoAvailable(available);
        }
    }

    // A move of the caret by the user or the caller: a new undo step starts after it.
    void moveTo(int anchor, int position, bool keepPreferredX = false)
    {
        const int oldAnchor = q->m_anchor;
        const int oldPosition = q->m_position;
        q->m_anchor = clamped(anchor);
        q->m_position = clamped(position);
        q->m_history.breakMerging();
        if (!keepPreferredX)
            preferredX = -1;
        q->ensureCaretVisible();
        notifyCaret(oldAnchor, oldPosition);
    }

    void setPrimarySelection() const
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (q->hasSelection() && clipboard->supportsSelection())
            clipboard->setText(q->selectedText(), QClipboard::Selection);
    }

    void insertTyped(const QString &text, UndoHistory::Merge merge)
    {
        const int start = q->selectionStart();
        q->applyChange(start, q->selectionEnd() - start, text, merge, start + int(text.size()));
    }

    void deleteTo(int target, UndoHistory::Merge merge)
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

    int verticalTarget(int lines)
    {
        const int line = store().lineOfPosition(q->m_position);
        if (preferredX < 0)
            preferredX = xOf(q->m_position);
        const int target = line + lines;
        if (target < 0)
            return 0;
        if (target >= store().lineCount())
            return store().length();
        return positionAtX(target, preferredX);
    }

    bool navigate(QKeyEvent *event);
    bool edit(QKeyEvent *event);
    void extendMouseSelection(QPoint point);
};

EditorView::EditorView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    d->updateVerticalRange();
    d->updateHorizontalRange();
    EditorViewAccessible::attach(this);
}

EditorView::~EditorView() = default;

void EditorView::setPlainText(QString text)
{
    const int oldLength = m_store.length();
    const int oldAnchor = m_anchor;
    const int oldPosition = m_position;
    d->preedit.clear();
    m_store.setText(std::move(text));
    m_history.clear();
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
    Q_EMIT contentsChange(0, oldLength, m_store.length());
    Q_EMIT contentsChanged();
    d->notifyUndo();
    d->notifyCaret(oldAnchor, oldPosition);
}

void EditorView::appendText(QStringView text)
{
    applyChange(m_store.length(), 0, text, UndoHistory::Merge::Never);
}

QString EditorView::selectedText() const
{
    return m_store.text(selectionStart(), selectionEnd() - selectionStart());
}

void EditorView::setSelection(int anchor, int position)
{
    d->moveTo(anchor, position);
}

void EditorView::replaceSelection(QStringView text)
{
    const int start = selectionStart();
    applyChange(start, selectionEnd() - start, text, UndoHistory::Merge::Never,
                start + int(text.size()));
}

void EditorView::applyChange(int position, int removed, QStringView inserted,
                             UndoHistory::Merge merge, int caretAfter)
{
    if (removed == 0 && inserted.isEmpty()) {
        if (caretAfter >= 0)
            d->moveTo(caretAfter, caretAfter);
        return;
    }
    const int oldAnchor = m_anchor;
    const int oldPosition = m_position;
    const int firstLine = m_store.lineOfPosition(position);
    const QString removedText = m_store.text(position, removed);
    const bool linesChange = removedText.contains(u'\n') || inserted.contains(u'\n');

    // The longest line is kept up to date here while that is cheap: only a change that may
    // shorten the longest line (or join lines) needs a new measure.
    if (d->longestKnown &&
        (removedText.contains(u'\n') ||
         ((removed > 0 || linesChange) && m_store.lineLength(firstLine) >= d->longest)))
        d->longestKnown = false;

    m_store.remove(position, removed);
    m_store.insert(position, inserted);

    if (m_undoEnabled && !d->applyingHistory) {
        m_history.record(TextChange{position, removedText, inserted.toString()}, merge);
        if (merge == UndoHistory::Merge::Never)
            m_history.breakMerging();
    }

    const int added = int(inserted.size());
    auto follow = [&](int at) {
        if (at > position + removed || (removed > 0 && at == position + removed))
            return at - removed + added;
        return std::min(at, position);
    };
    if (!d->preedit.isEmpty())
        d->preeditPosition = follow(d->preeditPosition);
    if (caretAfter >= 0) {
        m_anchor = m_position = caretAfter;
    } else {
        m_anchor = follow(m_anchor);
        m_position = follow(m_position);
    }

    if (linesChange) {
        d->layouts.clear();
        d->updateVerticalRange();
    } else {
        d->layouts.erase(firstLine);
    }
    if (d->longestKnown) {
        const int lastLine = firstLine + int(inserted.count(u'\n'));
        for (int line = firstLine; line <= lastLine; ++line)
            d->longest = std::max(d->longest, m_store.lineLength(line));
        d->setHorizontalRange(std::max(d->longest * d->charWidth(), d->widestLaidOut));
    } else {
        d->scheduleHorizontalRange();
    }
    viewport()->update();

    Q_EMIT contentsChange(position, removed, added);
    Q_EMIT contentsChanged();
    d->notifyUndo();
    if (caretAfter >= 0) {
        d->preferredX = -1;
        ensureCaretVisible();
    }
    d->notifyCaret(oldAnchor, oldPosition);
}

void EditorView::ensureCaretVisible()
{
    QScrollBar *vertical = verticalScrollBar();
    const int line = m_store.lineOfPosition(m_position);
    const int page = d->pageLines();
    if (vertical->maximum() < m_store.lineCount() - page)
        d->updateVerticalRange();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + page)
        vertical->setValue(line - page + 1);

    QScrollBar *horizontal = horizontalScrollBar();
    const qreal x = LeftMargin + d->xOf(m_position);
    const int width = viewport()->width();
    int value = horizontal->value();
    if (x - LeftMargin < value)
        value = int(std::floor(x - LeftMargin));
    else if (x + RightMargin > value + width)
        value = int(std::ceil(x + RightMargin)) - width;
    value = std::max(0, value);
    if (value > horizontal->maximum())
        horizontal->setMaximum(value);
    horizontal->setValue(value);
}

QRect EditorView::characterRect(int position) const
{
    position = std::clamp(position, 0, m_store.length());
    const int line = m_store.lineOfPosition(position);
    const qreal left = d->xOf(position);
    const qreal right = position < m_store.lineEnd(line)
                            ? d->xOf(d->nextCharacter(position))
                            : left + QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) / 2;
    return QRectF(d->textLeft() + left, d->lineTop(line), std::max<qreal>(1, right - left),
                  d->lineHeight())
        .toAlignedRect();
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
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (readOnly)
        d->preedit.clear();
    d->layouts.clear();
    d->restartBlink();
}

void EditorView::setUndoEnabled(bool enabled)
{
    m_undoEnabled = enabled;
    if (!enabled)
        clearUndo();
}

void EditorView::clearUndo()
{
    m_history.clear();
    d->notifyUndo();
}

void EditorView::setTabColumns(int columns)
{
    d->tabColumns = std::max(1, columns);
    d->widestLaidOut = 0;
    d->dropLayouts();
}

void EditorView::undo()
{
    if (m_readOnly || !m_history.canUndo())
        return;
    const TextChange change = m_history.takeUndo();
    replay(change.position, change.inserted, change.removed);
}

void EditorView::redo()
{
    if (m_readOnly || !m_history.canRedo())
        return;
    const TextChange change = m_history.takeRedo();
    replay(change.position, change.removed, change.inserted);
}

// A step of the history taken back or done again: not recorded, the caret after its text.
void EditorView::replay(int position, const QString &current, const QString &restored)
{
    d->applyingHistory = true;
    applyChange(position, int(current.size()), restored, UndoHistory::Merge::Never,
                position + int(restored.size()));
    d->applyingHistory = false;
    d->notifyUndo();
}

void EditorView::cut()
{
    if (m_readOnly || !hasSelection())
        return;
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
    const QString text = normalizedLineBreaks(QGuiApplication::clipboard()->text());
    if (!text.isEmpty())
        replaceSelection(text);
}

void EditorView::selectAll()
{
    d->moveTo(0, m_store.length());
    d->setPrimarySelection();
}

bool EditorView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window's shortcuts come first; what none of them takes arrives as a key press.
        event->ignore();
        return false;
    case QEvent::KeyPress: {
        // Tab is text here, not a move of the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !m_readOnly &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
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

void EditorView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPalette &colors = palette();
    painter.fillRect(event->rect(), colors.base());
    painter.setPen(colors.text().color());

    const int height = d->lineHeight();
    const qreal left = d->textLeft();
    const int selStart = selectionStart();
    const int selEnd = selectionEnd();
    const int caretLine = m_store.lineOfPosition(m_position);
    const bool showCaret = !m_readOnly && hasFocus() && d->caretOn;
    // The selection keeps its active colours in an inactive window, where some styles draw it
    // like the background: a search dialog that keeps the keyboard shows what it found in the
    // editor behind it.
    const QBrush &selectionColor = colors.brush(QPalette::Active, QPalette::Highlight);
    QTextCharFormat selected;
    selected.setBackground(selectionColor);
    selected.setForeground(colors.brush(QPalette::Active, QPalette::HighlightedText));
    const qreal breakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) / 2;

    const int last = std::min(m_store.lineCount() - 1,
                              d->firstLine() + (viewport()->height() - TopMargin) / height + 1);
    qreal widest = 0;
    for (int line = d->firstLine(); line <= last; ++line) {
        QTextLayout *layout = d->layout(line);
        const QPointF origin(left, d->lineTop(line));
        const int start = m_store.lineStart(line);
        const int end = m_store.lineEnd(line);
        QList<QTextLayout::FormatRange> selections;
        if (selStart < selEnd && selStart <= end && selEnd >= start) {
            const int from = d->toLayout(line, std::max(selStart, start) - start);
            const int to = d->toLayout(line, std::min(selEnd, end) - start);
            if (to > from)
                selections.append({from, to - from, selected});
        }
        layout->draw(&painter, origin, selections);
        const qreal width = layout->lineAt(0).naturalTextWidth();
        widest = std::max(widest, width);
        if (selStart <= end && selEnd > end && line + 1 < m_store.lineCount())
            painter.fillRect(QRectF(origin.x() + width, origin.y(), breakWidth, height),
                             selectionColor);
        if (showCaret && line == caretLine) {
            int column = d->toLayout(line, m_position - start);
            if (d->hasPreedit(line)) {
                column += d->preeditCursor;
                if (!d->preeditCursorVisible)
                    continue;
            }
            layout->drawCursor(&painter, origin, column, 1);
        }
    }
    d->noteWidth(widest);
}

void EditorView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    d->updateVerticalRange();
    d->setHorizontalRange(std::max(d->longest * d->charWidth(), d->widestLaidOut));
}

void EditorView::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx);
    if (dy != 0) {
        // Lines that left the view are laid out again if they come back.
        const int first = d->firstLine();
        const int last = first + d->pageLines() + 1;
        std::erase_if(d->layouts, [&](const auto &entry) {
            return entry.first < first - 1 || entry.first > last;
        });
    }
    viewport()->update();
    updateMicroFocus(Qt::ImCursorRectangle);
}

bool EditorView::Private::navigate(QKeyEvent *event)
{
    enum Move {
        None,
        Left,
        Right,
        WordLeft,
        WordRight,
        Up,
        Down,
        LineStart,
        LineEnd,
        DocStart,
        DocEnd,
        PageUp,
        PageDown
    };
    struct Binding {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
    static const Binding bindings[] = {
        {QKeySequence::MoveToNextChar, Right, false},
        {QKeySequence::MoveToPreviousChar, Left, false},
        {QKeySequence::SelectNextChar, Right, true},
        {QKeySequence::SelectPreviousChar, Left, true},
        {QKeySequence::MoveToNextWord, WordRight, false},
        {QKeySequence::MoveToPreviousWord, WordLeft, false},
        {QKeySequence::SelectNextWord, WordRight, true},
        {QKeySequence::SelectPreviousWord, WordLeft, true},
        {QKeySequence::MoveToNextLine, Down, false},
        {QKeySequence::MoveToPreviousLine, Up, false},
        {QKeySequence::SelectNextLine, Down, true},
        {QKeySequence::SelectPreviousLine, Up, true},
        {QKeySequence::MoveToStartOfLine, LineStart, false},
        {QKeySequence::MoveToEndOfLine, LineEnd, false},
        {QKeySequence::SelectStartOfLine, LineStart, true},
        {QKeySequence::SelectEndOfLine, LineEnd, true},
        {QKeySequence::MoveToStartOfBlock, LineStart, false},
        {QKeySequence::MoveToEndOfBlock, LineEnd, false},
        {QKeySequence::SelectStartOfBlock, LineStart, true},
        {QKeySequence::SelectEndOfBlock, LineEnd, true},
        {QKeySequence::MoveToStartOfDocument, DocStart, false},
        {QKeySequence::MoveToEndOfDocument, DocEnd, false},
        {QKeySequence::SelectStartOfDocument, DocStart, true},
        {QKeySequence::SelectEndOfDocument, DocEnd, true},
        {QKeySequence::MoveToNextPage, PageDown, false},
        {QKeySequence::MoveToPreviousPage, PageUp, false},
        {QKeySequence::SelectNextPage, PageDown, true},
        {QKeySequence::SelectPreviousPage, PageUp, true},
    };
    Move move = None;
    bool select = false;
    for (const Binding &binding : bindings) {
        if (event->matches(binding.key)) {
            move = binding.move;
            select = binding.select;
            break;
        }
    }
    if (move == None)
        return false;

    const int position = q->m_position;
    const int line = store().lineOfPosition(position);
    int target = position;
    bool vertical = false;
    switch (move) {
    case None:
        break;
    case Left:
        // Without Shift, a selection collapses to its start.
        target = q->hasSelection() && !select ? q->selectionStart() : previousCharacter(position);
        break;
    case Right:
        target = q->hasSelection() && !select ? q->selectionEnd() : nextCharacter(position);
        break;
    case WordLeft:
        target = previousWord(position);
        break;
    case WordRight:
        target = nextWord(position);
        break;
    case Up:
        target = verticalTarget(-1);
        vertical = true;
        break;
    case Down:
        target = verticalTarget(1);
        vertical = true;
        break;
    case LineStart:
        target = store().lineStart(line);
        break;
    case LineEnd:
        target = store().lineEnd(line);
        break;
    case DocStart:
        target = 0;
        break;
    case DocEnd:
        target = store().length();
        break;
    case PageUp:
    case PageDown: {
        // The page scrolls with the caret, which keeps its place in the view.
        const int lines = move == PageDown ? pageLines() : -pageLines();
        target = verticalTarget(lines);
        vertical = true;
        q->verticalScrollBar()->setValue(q->verticalScrollBar()->value() + lines);
        break;
    }
    }
    moveTo(select ? q->m_anchor : target, target, vertical);
    if (select)
        setPrimarySelection();
    return true;
}

bool EditorView::Private::edit(QKeyEvent *event)
{
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteTo(previousWord(q->m_position), UndoHistory::Merge::Never);
        return true;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(nextWord(q->m_position), UndoHistory::Merge::Never);
        return true;
    }
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (modifiers != Qt::NoModifier)
            return false;
        deleteTo(previousCodePoint(q->m_position), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Delete:
        if (modifiers != Qt::NoModifier || (event->modifiers() & Qt::ShiftModifier))
            return false;
        deleteTo(nextCharacter(q->m_position), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        insertTyped(QStringLiteral("\n"), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Tab:
        if (event->modifiers() != Qt::NoModifier)
            return false;
        insertTyped(QStringLiteral("\t"), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Text typed with AltGr arrives as Ctrl+Alt on some systems.
    if (modifiers != Qt::NoModifier && modifiers != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QString text = event->text();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.isEmpty())
        return false;
    const bool oneCharacter =
        text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
    insertTyped(text, oneCharacter ? UndoHistory::Merge::Typing : UndoHistory::Merge::Never);
    return true;
}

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

void EditorView::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    const QString commit = normalizedLineBreaks(event->commitString());
    if (!commit.isEmpty() || event->replacementLength() > 0 || hasSelection()) {
        int start = selectionStart();
        int end = selectionEnd();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = d->clamped(m_position + event->replacementStart());
            end = d->clamped(start + event->replacementLength());
        }
        if (!commit.isEmpty() || end > start)
            applyChange(start, end - start, commit, UndoHistory::Merge::Never,
                        start + int(commit.size()));
    }

    const int oldLine = d->preedit.isEmpty() ? -1 : m_store.lineOfPosition(d->preeditPosition);
    d->preedit = event->preeditString();
    d->preeditPosition = m_position;
    d->preeditFormats.clear();
    d->preeditCursor = int(d->preedit.size());
    d->preeditCursorVisible = true;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            d->preeditCursor = attribute.start;
            d->preeditCursorVisible = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                d->preeditFormats.append(
                    {int(m_position - m_store.lineStart(m_store.lineOfPosition(m_position))) +
                         attribute.start,
                     attribute.length, format});
        }
    }
    if (oldLine >= 0)
        d->layouts.erase(oldLine);
    d->layouts.erase(m_store.lineOfPosition(m_position));
    viewport()->update();
    ensureCaretVisible();
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int line = m_store.lineOfPosition(m_position);
    const int start = m_store.lineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        return d->caretRect().toAlignedRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_position - start;
    case Qt::ImAnchorPosition:
        return std::clamp(m_anchor, start, m_store.lineEnd(line)) - start;
    case Qt::ImSurroundingText:
        return m_store.text(start, m_store.lineLength(line));
    case Qt::ImCurrentSelection: {
        // Like the surrounding text, only the caret's line: a whole selected file would be
        // copied at every move of the caret.
        const int end = m_store.lineEnd(line);
        const int from = std::clamp(selectionStart(), start, end);
        return m_store.text(from, std::clamp(selectionEnd(), start, end) - from);
    }
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void EditorView::Private::extendMouseSelection(QPoint point)
{
    const int at = positionAt(point);
    switch (selectUnit) {
    case Unit::Character:
        moveTo(q->m_anchor, at);
        break;
    case Unit::Word:
    case Unit::Line: {
        const auto [from, to] = selectUnit == Unit::Word ? wordAt(at) : lineAt(at);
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
    if (!d->preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        d->mouseSelecting = true;
        d->lastMousePos = point;
        if (d->tripleClickTimer.isActive() &&
            (point - d->tripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
            d->tripleClickTimer.stop();
            const auto [from, to] = d->lineAt(d->positionAt(point));
            d->selectUnit = Private::Unit::Line;
            d->unitStart = from;
            d->unitEnd = to;
            d->moveTo(from, to);
        } else {
            d->selectUnit = Private::Unit::Character;
            const int at = d->positionAt(point);
            d->moveTo(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
        }
        event->accept();
    } else if (event->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QString text = normalizedLineBreaks(clipboard->text(QClipboard::Selection));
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
    if (!d->mouseSelecting || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    d->lastMousePos = point;
    if (viewport()->rect().contains(point))
        d->autoScrollTimer.stop();
    else if (!d->autoScrollTimer.isActive())
        d->autoScrollTimer.start(AutoScrollInterval, this);
    d->extendMouseSelection(point);
    event->accept();
}

void EditorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && d->mouseSelecting) {
        d->mouseSelecting = false;
        d->autoScrollTimer.stop();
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
    const int column = d->layout(line)->lineAt(0).xToCursor(point.x() - d->textLeft(),
                                                            QTextLine::CursorOnCharacter);
    const auto [from, to] = d->wordAt(m_store.lineStart(line) + d->fromLayout(line, column));
    d->selectUnit = Private::Unit::Word;
    d->unitStart = from;
    d->unitEnd = to;
    d->mouseSelecting = true;
    d->moveTo(from, to);
    d->tripleClickPoint = point;
    d->tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    event->accept();
}

void EditorView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the keyboard's menu key, the menu opens at the caret.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(d->caretRect().toAlignedRect().bottomLeft())
                          : event->globalPos();
    menu->popup(at);
    event->accept();
}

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
        editable && m_history.canUndo(), [this] { undo(); });
    add(QStringLiteral("actionRedo"), tr("&Redo"), QKeySequence::Redo,
        editable && m_history.canRedo(), [this] { redo(); });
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
        !m_store.isEmpty(), [this] { selectAll(); });
    return menu;
}

void EditorView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    d->restartBlink();
}

void EditorView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    d->blinkTimer.stop();
    viewport()->update();
}

void EditorView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->widestLaidOut = 0;
        d->dropLayouts();
        d->updateVerticalRange();
        d->setHorizontalRange(d->longest * d->charWidth());
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) {
        viewport()->update();
    }
}

void EditorView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->blinkTimer.timerId()) {
        d->caretOn = !d->caretOn;
        viewport()->update(d->caretRect().toAlignedRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == d->autoScrollTimer.timerId()) {
        const QPoint point = d->lastMousePos;
        const QRect area = viewport()->rect();
        QScrollBar *vertical = verticalScrollBar();
        QScrollBar *horizontal = horizontalScrollBar();
        // The farther the pointer is outside, the faster the view follows it.
        const int height = d->lineHeight();
        if (point.y() < area.top())
            vertical->setValue(vertical->value() - 1 - (area.top() - point.y()) / height);
        else if (point.y() > area.bottom())
            vertical->setValue(vertical->value() + 1 + (point.y() - area.bottom()) / height);
        const int step = horizontal->singleStep();
        if (point.x() < area.left())
            horizontal->setValue(horizontal->value() -
                                 step * (1 + (area.left() - point.x()) / step));
        else if (point.x() > area.right())
            horizontal->setValue(horizontal->value() +
                                 step * (1 + (point.x() - area.right()) / step));
        d->extendMouseSelection(point);
    } else if (event->timerId() == d->tripleClickTimer.timerId()) {
        d->tripleClickTimer.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
