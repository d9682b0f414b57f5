#include "EditorViewPrivate.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

// The view's painting: the text, the selection and the caret, the line numbers' gutter, and
// the scrolling that moves them.

namespace {

// A width in whole pixels for the scroll bar, whose range is an int: a line of a billion
// characters is wider than that, and its end is then out of reach rather than wrong.
int scrollPixels(qreal width)
{
    return int(std::min(std::ceil(width), qreal(std::numeric_limits<int>::max()) / 2));
}

} // namespace

QRectF EditorView::Private::caretRect() const
{
    const int line = store().lineOfPosition(q->m_position);
    return QRectF(textLeft() + layouts.xOf(q->m_position), lineTop(line), caretWidth(),
                  lineHeight());
}

int EditorView::Private::caretWidth() const
{
    const int position = q->m_position;
    if (!overwrite || position >= store().lineEnd(store().lineOfPosition(position)))
        return 1;
    const qreal width = layouts.xOf(motion.nextCharacter(position)) - layouts.xOf(position);
    return std::max(1, int(std::abs(width)));
}

int EditorView::Private::gutterWidth() const
{
    if (!gutter)
        return 0;
    int digits = 1;
    for (int count = store().lineCount(); count >= 10; count /= 10)
        ++digits;
    return markColumnWidth() + 2 * GutterPadding +
           int(std::ceil(std::max(digits, 2) *
                         QFontMetricsF(q->font()).horizontalAdvance(QLatin1Char('9'))));
}

void EditorView::Private::placeGutter()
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

// Only the lines in view are drawn; the caret's line on the highlight's colours, the marks'
// icons left of the numbers.
void EditorView::Private::paintGutter(QPainter &painter, const QRect &area) const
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
        painter.setPen(current ? colors.highlightedText().color() : colors.windowText().color());
        painter.drawText(row.adjusted(0, 0, width - row.width(), 0),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(line + 1));
        paintMarkIcon(painter, line, row);
    }
}

void EditorView::Private::dropLayouts()
{
    layouts.clear();
    q->viewport()->update();
}

void EditorView::Private::updateVerticalRange()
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
void EditorView::Private::updateHorizontalRange()
{
    rangePending = false;
    if (!longestKnown) {
        longest = store().longestLineLength();
        longestKnown = true;
        widestLaidOut = 0;
    }
    setHorizontalRange(std::max(longest * charWidth(), widestLaidOut));
}

void EditorView::Private::setHorizontalRange(qreal contentWidth)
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
void EditorView::Private::scheduleHorizontalRange()
{
    if (rangePending)
        return;
    rangePending = true;
    QMetaObject::invokeMethod(
        q, [this] { updateHorizontalRange(); }, Qt::QueuedConnection);
}

// A laid-out line wider than the range allows widens it at once.
void EditorView::Private::noteWidth(qreal width)
{
    if (width <= widestLaidOut)
        return;
    widestLaidOut = width;
    QScrollBar *bar = q->horizontalScrollBar();
    const int needed = scrollPixels(width) + LeftMargin + RightMargin - q->viewport()->width();
    if (needed > bar->maximum())
        bar->setMaximum(needed);
}

void EditorView::Private::restartBlink()
{
    caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (q->hasFocus() && flash > 0)
        blinkTimer.start(flash / 2, q);
    else
        blinkTimer.stop();
    updateLine(store().lineOfPosition(q->m_position));
}

void EditorView::Private::updateLine(int line) const
{
    q->viewport()->update(QRect(0, int(lineTop(line)), q->viewport()->width(), lineHeight()));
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
    const qreal x = Private::LeftMargin + d->layouts.xOf(m_position);
    const int width = viewport()->width();
    int value = horizontal->value();
    if (x - Private::LeftMargin < value)
        value = int(std::floor(x - Private::LeftMargin));
    else if (x + Private::RightMargin > value + width)
        value = int(std::ceil(x + Private::RightMargin)) - width;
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

bool EditorView::lineNumbersVisible() const
{
    return d->gutter != nullptr;
}

bool EditorView::whitespaceShown() const
{
    return d->whitespaceShown;
}

void EditorView::setWhitespaceShown(bool shown)
{
    if (shown == d->whitespaceShown)
        return;
    d->whitespaceShown = shown;
    viewport()->update();
}

void EditorView::Private::paintWhitespace(QPainter &painter, int line, QPointF origin, qreal left,
                                          qreal right) const
{
    const int start = store().lineStart(line);
    const int length = store().lineLength(line);
    // A line laid out a stretch at a time (a minified file) is not marked: its blanks are
    // rarely what the user looks for, and each mark costs a look into the layout.
    if (length > LineLayoutCache::LongLine)
        return;
    const QStringView text = store().view(start, length);
    QColor faint = q->palette().color(QPalette::Text);
    faint.setAlphaF(0.35);
    painter.save();
    painter.setPen(QPen(faint, 1));
    const qreal middle = origin.y() + lineHeight() / 2.0;
    for (int column = 0; column < length; ++column) {
        const QChar c = text[column];
        if (c != u' ' && c != u'\t')
            continue;
        const qreal x0 = layouts.xOf(start + column);
        const qreal x1 = layouts.xOf(start + column + 1);
        if (x1 < left || x0 > right)
            continue;
        if (c == u' ') {
            painter.drawPoint(QPointF(origin.x() + (x0 + x1) / 2, middle));
        } else {
            const qreal from = origin.x() + x0 + 2;
            const qreal to = origin.x() + std::max(x1 - 2, x0 + 4);
            painter.drawLine(QPointF(from, middle), QPointF(to, middle));
            painter.drawLine(QPointF(to - 3, middle - 3), QPointF(to, middle));
            painter.drawLine(QPointF(to - 3, middle + 3), QPointF(to, middle));
        }
    }
    painter.restore();
}

void EditorView::setLineNumbersVisible(bool visible)
{
    if (visible == lineNumbersVisible())
        return;
    if (visible) {
        d->gutter = new LineNumberGutter(
            this, [this](QPainter &painter, const QRect &area) { d->paintGutter(painter, area); },
            [this](QPoint point) { return d->gutterToolTip(point); });
        d->gutter->show();
        d->placeGutter();
    } else {
        delete d->gutter;
        d->gutter = nullptr;
        setViewportMargins(0, 0, 0, 0);
    }
    d->updateVerticalRange();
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
    const int last =
        std::min({store().lineCount() - 1, d->lineAtY(area.bottom()),
                  d->firstLine() + (viewport()->height() - Private::TopMargin) / height + 1});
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
        if (d->whitespaceShown)
            d->paintWhitespace(painter, line, origin, area.left() - left, area.right() + 1 - left);
        d->paintMarkLines(painter, line, origin, area.left(), area.right() + 1);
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
            viewport()->update(QRect(0, 0, viewport()->width(), Private::TopMargin));
    } else {
        viewport()->update();
    }
    if (d->gutter && dy != 0)
        d->gutter->update();
    updateMicroFocus(Qt::ImCursorRectangle);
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

void EditorView::Private::toggleBlink()
{
    caretOn = !caretOn;
    q->viewport()->update(caretRect().toAlignedRect().adjusted(-1, 0, 1, 0));
}
