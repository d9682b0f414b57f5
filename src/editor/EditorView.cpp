#include "EditorView.h"

#include "CaretMotion.h"
#include "EditorViewAccessible.h"
#include "LineLayoutCache.h"
#include "LineNumberGutter.h"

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
#include <limits>
#include <utility>

namespace {

// Room between the viewport's edges and the text, as the usual Qt editors leave.
constexpr int LeftMargin = 4;
constexpr int TopMargin = 2;
constexpr int RightMargin = 4;
constexpr int AutoScrollInterval = 50;
// Room either side of the line numbers.
constexpr int GutterPadding = 4;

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
        , layouts(view->store())
        , motion(view->store(), layouts)
    {
        layouts.setFont(view->font());
    }

    EditorView *q;
    LineLayoutCache layouts;
    CaretMotion motion;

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

    bool lastUndoAvailable = false;
    // Where the caret goes after the change the view is making; < 0: it follows the text.
    int caretAfter = -1;
    // Typed text takes the place of the characters after the caret (Insert toggles it).
    bool overwrite = false;

    // Null while line numbers are off.
    LineNumberGutter *gutter = nullptr;
    int caretLine = 0;

    const TextStore &store() const { return q->store(); }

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

    int lineAtY(qreal y) const
    {
        const int line = firstLine() + int(std::floor((y - TopMargin) / lineHeight()));
        return std::clamp(line, 0, store().lineCount() - 1);
    }

    int positionAt(QPoint point) const
    {
        return layouts.positionAtX(lineAtY(point.y()), point.x() - textLeft());
    }

    // The caret's rectangle in viewport coordinates.
    QRectF caretRect() const
    {
        const int line = store().lineOfPosition(q->m_position);
        return QRectF(textLeft() + layouts.xOf(q->m_position), lineTop(line), caretWidth(),
                      lineHeight());
    }

    // Overwriting, the caret covers the character it will replace.
    int caretWidth() const
    {
        const int position = q->m_position;
        if (!overwrite || position >= store().lineEnd(store().lineOfPosition(position)))
            return 1;
        const qreal width = layouts.xOf(motion.nextCharacter(position)) - layouts.xOf(position);
        return std::max(1, int(std::abs(width)));
    }

    int gutterWidth() const
    {
        if (!gutter)
            return 0;
        int digits = 1;
        for (int count = store().lineCount(); count >= 10; count /= 10)
            ++digits;
        return 2 * GutterPadding +
               int(std::ceil(std::max(digits, 2) *
                             QFontMetricsF(q->font()).horizontalAdvance(QLatin1Char('9'))));
    }

    // The gutter as wide as the numbers need, beside the viewport.
    void placeGutter()
    {
        if (!gutter)
            return;
        const int width = gutterWidth();
        if (q->viewportMargins().left() != width)
            q->setViewportMargins(width, 0, 0, 0);
        const QRect area = q->viewport()->geometry();
        gutter->setGeometry(area.left() - width, area.top(), width, area.height());
        gutter->update();
    }

    // Only the lines in view are drawn; the caret's line on the highlight's colours.
    void paintGutter(QPainter &painter, const QRect &area) const
    {
        const QPalette &colors = q->palette();
        painter.fillRect(area, colors.window());
        painter.setFont(q->font());
        const int height = lineHeight();
        const int width = gutter->width() - GutterPadding;
        const int first = std::max(firstLine(), lineAtY(area.top()));
        const int last = std::min(store().lineCount() - 1, lineAtY(area.bottom()) + 1);
        for (int line = first; line <= last; ++line) {
            const QRect row(0, int(lineTop(line)), gutter->width(), height);
            const bool current = line == caretLine;
            if (current)
                painter.fillRect(row, colors.highlight());
            painter.setPen(current ? colors.highlightedText().color()
                                   : colors.windowText().color());
            painter.drawText(row.adjusted(0, 0, width - row.width(), 0),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
        }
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
        placeGutter();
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

    // A width in whole pixels for the scroll bar, whose range is an int: a line of a billion
    // characters is wider than that, and its end is then out of reach rather than wrong.
    static int scrollPixels(qreal width)
    {
        return int(std::min(std::ceil(width), qreal(std::numeric_limits<int>::max()) / 2));
    }

    void setHorizontalRange(qreal contentWidth)
    {
        QScrollBar *bar = q->horizontalScrollBar();
        const int width = q->viewport()->width();
        const int total = scrollPixels(contentWidth) + LeftMargin + RightMargin;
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
        const int needed = scrollPixels(width) + LeftMargin + RightMargin - q->viewport()->width();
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
        updateLine(store().lineOfPosition(q->m_position));
    }

    // The row of `line` across the viewport: what a change within the line repaints.
    void updateLine(int line) const
    {
        q->viewport()->update(QRect(0, int(lineTop(line)), q->viewport()->width(), lineHeight()));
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
        caretLine = line;
    }

    void notifyUndo()
    {
        const bool available = q->m_document->canUndo();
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
        q->m_anchor = motion.clamped(anchor);
        q->m_position = motion.clamped(position);
        q->m_document->breakMerging();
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

    bool navigate(QKeyEvent *event);
    bool edit(QKeyEvent *event);
    void extendMouseSelection(QPoint point);
};

EditorView::EditorView(QWidget *parent)
    : EditorView(nullptr, parent)
{}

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
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    // The paint fills what it paints, so scrolling may move pixels rather than repaint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    d->updateVerticalRange();
    d->updateHorizontalRange();
    EditorViewAccessible::attach(this);
}

EditorView::~EditorView() = default;

void EditorView::setPlainText(QString text)
{
    m_document->setPlainText(std::move(text));
}

void EditorView::followReset(int oldLength)
{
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
    Q_EMIT contentsChange(0, oldLength, store().length());
    Q_EMIT contentsChanged();
    d->notifyUndo();
    d->notifyCaret(oldAnchor, oldPosition);
}

void EditorView::appendText(QStringView text)
{
    applyChange(store().length(), 0, text, UndoHistory::Merge::Never);
}

QString EditorView::withLineFeeds(QString text)
{
    if (text.contains(u'\r')) {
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
    d->caretAfter = caretAfter;
    m_document->apply(position, removed, inserted, merge);
}

void EditorView::followEdit(const TextEdit &edit)
{
    const int position = edit.position;
    const int removed = int(edit.removed.size());
    const int added = int(edit.inserted.size());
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

    if (linesChange) {
        d->layouts.clear();
        d->updateVerticalRange();
    } else {
        d->layouts.lineEdited(firstLine, position - text.lineStart(firstLine));
    }
    if (d->longestKnown) {
        const int lastLine = firstLine + int(edit.inserted.count(u'\n'));
        for (int line = firstLine; line <= lastLine; ++line)
            d->longest = std::max(d->longest, text.lineLength(line));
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
    if (caretAfter >= 0) {
        d->preferredX = -1;
        ensureCaretVisible();
    }
    d->notifyCaret(oldAnchor, oldPosition);
}

void EditorView::ensureCaretVisible()
{
    QScrollBar *vertical = verticalScrollBar();
    const int line = store().lineOfPosition(m_position);
    const int page = d->pageLines();
    if (vertical->maximum() < store().lineCount() - page)
        d->updateVerticalRange();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + page)
        vertical->setValue(line - page + 1);

    QScrollBar *horizontal = horizontalScrollBar();
    const qreal x = LeftMargin + d->layouts.xOf(m_position);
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
    position = std::clamp(position, 0, store().length());
    const int line = store().lineOfPosition(position);
    const qreal left = d->layouts.xOf(position);
    const qreal right = position < store().lineEnd(line)
                            ? d->layouts.xOf(d->motion.nextCharacter(position))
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
        d->layouts.clearPreedit();
    else
        d->layouts.clear();
    d->restartBlink();
}

bool EditorView::lineNumbersVisible() const
{
    return d->gutter != nullptr;
}

void EditorView::setLineNumbersVisible(bool visible)
{
    if (visible == lineNumbersVisible())
        return;
    if (visible) {
        d->gutter = new LineNumberGutter(
            this, [this](QPainter &painter, const QRect &area) { d->paintGutter(painter, area); });
        d->gutter->show();
        d->placeGutter();
    } else {
        delete d->gutter;
        d->gutter = nullptr;
        setViewportMargins(0, 0, 0, 0);
    }
    d->updateVerticalRange();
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

void EditorView::setTabColumns(int columns)
{
    d->layouts.setTabColumns(columns);
    d->widestLaidOut = 0;
    d->dropLayouts();
}

void EditorView::setLineFormatsProvider(LineLayoutCache::FormatsProvider provider)
{
    d->layouts.setFormatsProvider(std::move(provider));
    d->dropLayouts();
}

void EditorView::lineFormatsChanged(int firstLine, int lastLine)
{
    d->layouts.invalidateLines(firstLine, lastLine);
    // Only the rows in view: a bracket pair met by the caret recolours two lines, not the page.
    const int first = std::max(firstLine, d->firstLine());
    const int last = std::min(lastLine, d->firstLine() + d->pageLines() + 1);
    if (first <= last)
        viewport()->update(QRect(0, int(d->lineTop(first)), viewport()->width(),
                                 (last - first + 1) * d->lineHeight()));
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
    const QString text = withLineFeeds(QGuiApplication::clipboard()->text());
    if (!text.isEmpty())
        replaceSelection(text);
}

void EditorView::selectAll()
{
    d->moveTo(0, store().length());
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
    const QRect area = event->rect();
    painter.fillRect(area, colors.base());
    painter.setPen(colors.text().color());

    const int height = d->lineHeight();
    const qreal left = d->textLeft();
    const int selStart = selectionStart();
    const int selEnd = selectionEnd();
    const int caretLine = store().lineOfPosition(m_position);
    const bool showCaret = !m_readOnly && hasFocus() && d->caretOn;
    // The selection keeps its active colours in an inactive window, where some styles draw it
    // like the background: a search dialog that keeps the keyboard shows what it found in the
    // editor behind it.
    const QBrush &selectionColor = colors.brush(QPalette::Active, QPalette::Highlight);
    QTextCharFormat selected;
    selected.setBackground(selectionColor);
    selected.setForeground(colors.brush(QPalette::Active, QPalette::HighlightedText));
    const qreal breakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) / 2;

    // Only the rows the event covers: a key repaints one line, and drawing the others (clipped
    // away, yet shaped run by run) would cost as much again for every colour on screen.
    const int last = std::min({store().lineCount() - 1, d->lineAtY(area.bottom()),
                               d->firstLine() + (viewport()->height() - TopMargin) / height + 1});
    qreal widest = 0;
    for (int line = std::max(d->firstLine(), d->lineAtY(area.top())); line <= last; ++line) {
        const QPointF origin(left, d->lineTop(line));
        const int start = store().lineStart(line);
        const int end = store().lineEnd(line);
        QList<QTextLayout::FormatRange> selections;
        if (selStart < selEnd && selStart <= end && selEnd >= start) {
            const int from = d->layouts.toLayout(line, std::max(selStart, start) - start);
            const int to = d->layouts.toLayout(line, std::min(selEnd, end) - start);
            if (to > from)
                selections.append({from, to - from, selected});
        }
        d->layouts.draw(&painter, line, origin, selections, area.left() - left,
                        area.right() + 1 - left);
        const qreal width = d->layouts.lineWidth(line);
        widest = std::max(widest, width);
        if (selStart <= end && selEnd > end && line + 1 < store().lineCount())
            painter.fillRect(QRectF(origin.x() + width, origin.y(), breakWidth, height),
                             selectionColor);
        if (showCaret && line == caretLine) {
            int column = d->layouts.toLayout(line, m_position - start);
            if (d->layouts.hasPreedit(line)) {
                column += d->layouts.preedit().cursor;
                if (!d->layouts.preedit().cursorVisible)
                    continue;
            }
            d->layouts.drawCaret(&painter, line, origin, column, d->caretWidth());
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
        d->layouts.keepOnly(first - 1, last);
    }
    // What stays in view moves as pixels; only what comes into view is painted. The strip
    // above the first line stays empty.
    const int pixels = dy * d->lineHeight();
    if (std::abs(pixels) < viewport()->height() && std::abs(dx) < viewport()->width()) {
        viewport()->scroll(dx, pixels);
        if (pixels != 0)
            viewport()->update(QRect(0, 0, viewport()->width(), TopMargin));
    } else {
        viewport()->update();
    }
    if (d->gutter && dy != 0)
        d->gutter->update();
    updateMicroFocus(Qt::ImCursorRectangle);
}

bool EditorView::Private::navigate(QKeyEvent *event)
{
    using Move = CaretMotion::Move;
    struct Binding {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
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
        bar->setValue(bar->value() + (move == Move::PageDown ? pageLines() : -pageLines()));
    }
    moveTo(select ? q->m_anchor : target, target, CaretMotion::isVertical(move));
    if (select)
        setPrimarySelection();
    return true;
}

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
        if (event->modifiers() != Qt::NoModifier)
            return false;
        insertTyped(QStringLiteral("\t"), UndoHistory::Merge::Typing);
        return true;
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Insert:
        if (modifiers != Qt::NoModifier || (event->modifiers() & Qt::ShiftModifier))
            return false;
        q->setOverwriteMode(!overwrite);
        return true;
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
    const UndoHistory::Merge merge =
        oneCharacter ? UndoHistory::Merge::Typing : UndoHistory::Merge::Never;
    const int position = q->m_position;
    if (overwrite && !q->hasSelection() &&
        position < store().lineEnd(store().lineOfPosition(position))) {
        const int replaced = motion.nextCharacter(position) - position;
        q->applyChange(position, replaced, text, merge, position + int(text.size()));
        return true;
    }
    insertTyped(text, merge);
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
    const QString commit = withLineFeeds(event->commitString());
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

    LineLayoutCache::Preedit preedit;
    preedit.text = event->preeditString();
    preedit.position = m_position;
    preedit.cursor = int(preedit.text.size());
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
    d->layouts.setPreedit(std::move(preedit));
    viewport()->update();
    ensureCaretVisible();
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int line = store().lineOfPosition(m_position);
    const int start = store().lineStart(line);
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
    if (!d->layouts.preedit().text.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        d->mouseSelecting = true;
        d->lastMousePos = point;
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
            d->moveTo(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
        }
        event->accept();
    } else if (event->button() == Qt::MiddleButton) {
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
    const auto [from, to] = d->motion.wordAt(
        d->layouts.positionAtX(line, point.x() - d->textLeft(), QTextLine::CursorOnCharacter));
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
        d->layouts.setFont(font());
        d->dropLayouts();
        d->updateVerticalRange();
        d->setHorizontalRange(d->longest * d->charWidth());
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) {
        viewport()->update();
        if (d->gutter)
            d->gutter->update();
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
