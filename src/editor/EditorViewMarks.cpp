/*
 * Keeps the marks sorted by line and column, finds a line's marks by binary search, and paints
 * them under the text and in the gutter. A mark's line and columns are 1-based while the store's
 * lines and columns are 0-based, so each lookup adds or subtracts one. marksOnLine relies on the
 * sort that setTextMarks does.
 */
#include "EditorColours.h"
#include "EditorViewPrivate.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// The marks at the text: wavy lines under their spans, icons in the gutter, their messages as
// tooltips. Only the lines in view are ever looked at.

namespace {

// The wave's step and height in pixels, as the usual editors draw a spelling or compile error.
constexpr qreal WaveStep = 2;
constexpr qreal WaveHeight = 2;

// Lighter on a dark background, where the deep red would sink into it.
QColor markColor(TextMark::Severity severity, const QColor &background)
{
    // Errors get the red pair; every other severity gets the amber one.
    const bool dark = EditorColours::isDark(background);
    if (severity == TextMark::Severity::Error)
        return dark ? QColor(0xff, 0x6b, 0x6b) : QColor(0xd3, 0x2f, 0x2f);
    return dark ? QColor(0xff, 0xc1, 0x07) : QColor(0xe0, 0x98, 0x00);
}

// Only line and column decide the order. Since stable_sort uses it, marks at the same place keep
// the order they were given in.
bool markBefore(const TextMark &a, const TextMark &b)
{
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
}

} // namespace

std::pair<TextMarks::const_iterator, TextMarks::const_iterator>
EditorView::Private::marksOnLine(int line) const
{
    const auto first =
        std::lower_bound(marks.cbegin(), marks.cend(), line + 1,
                         [](const TextMark &mark, int markLine) { return mark.line < markLine; });
    const auto last = std::find_if(first, marks.cend(),
                                   [line](const TextMark &mark) { return mark.line != line + 1; });
    return {first, last};
}

std::pair<qreal, qreal> EditorView::Private::markExtent(const TextMark &mark) const
{
    const int line = mark.line - 1;
    const int start = store().lineStart(line);
    const int length = store().lineEnd(line) - start;
    // Columns are clamped into the line. The end may reach one past the line's length, which
    // stands for the line break and reaches the laid-out width plus one character.
    const int column = std::clamp(mark.column - 1, 0, length);
    const int end = std::clamp(mark.endColumn - 1, column, length + 1);
    const qreal left = layouts.xOf(start + column);
    const qreal right =
        end <= length ? layouts.xOf(start + end) : layouts.lineWidth(line) + charWidth();
    // A mark is never narrower than one character, so a mark of zero length still shows.
    return {left, std::max(right, left + charWidth())};
}

void EditorView::Private::paintMarkLines(QPainter &painter, int line, QPointF origin, qreal left,
                                         qreal right) const
{
    const auto [first, last] = marksOnLine(line);
    if (first == last)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal bottom = origin.y() + lineHeight() - 1;
    for (auto mark = first; mark != last; ++mark) {
        auto [from, to] = markExtent(*mark);
        from += origin.x();
        // The wave runs two steps past the painted area so its end is not cut at the clip.
        to = std::min(to + origin.x(), right + 2 * WaveStep);
        // A long span is drawn only where the paint asks, in step with the wave's phase.
        if (from < left - 2 * WaveStep)
            from += std::floor((left - from) / (2 * WaveStep)) * 2 * WaveStep - 2 * WaveStep;
        QPainterPath wave(QPointF(from, bottom));
        // Odd steps go up and even ones down; the last point is clamped to the span's end.
        const int steps = int(std::ceil((to - from) / WaveStep));
        for (int step = 1; step <= steps; ++step) {
            wave.lineTo(std::min(from + step * WaveStep, to),
                        step % 2 == 1 ? bottom - WaveHeight : bottom);
        }
        painter.setPen(QPen(markColor(mark->severity, q->palette().base().color()), 1));
        painter.drawPath(wave);
    }
    painter.restore();
}

// An error is a red disc with a white cross, a warning an amber triangle with a "!"; a line
// with both shows the error.
void EditorView::Private::paintMarkIcon(QPainter &painter, int line, const QRect &row) const
{
    const auto [first, last] = marksOnLine(line);
    if (first == last)
        return;
    const bool error = std::any_of(first, last, [](const TextMark &mark) {
        return mark.severity == TextMark::Severity::Error;
    });
    // The icon is the smaller of the row height and the mark column, less 4, and never under 6
    // pixels.
    const qreal size = std::max(6, std::min(row.height(), markColumnWidth()) - 4);
    const QRectF box(GutterPadding / 2.0, row.top() + (row.height() - size) / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is judged against the window colour that the gutter is filled with, not the text
    // base.
    const QColor color = markColor(error ? TextMark::Severity::Error : TextMark::Severity::Warning,
                                   q->palette().window().color());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const qreal inset = size / 4;
    if (error) {
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, std::max(1.5, size / 8)));
        const QRectF cross = box.adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    } else {
        painter.drawPolygon(
            QPolygonF{{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()});
        painter.setPen(QPen(Qt::black, std::max(1.2, size / 10)));
        const qreal x = box.center().x();
        painter.drawLine(QPointF(x, box.top() + inset * 1.4), QPointF(x, box.bottom() - inset));
        painter.drawPoint(QPointF(x, box.bottom() - inset / 2));
    }
    painter.restore();
}

QString EditorView::Private::gutterToolTip(QPoint point) const
{
    const int line = lineAtY(point.y());
    // A point outside the chosen line's row shows no tooltip; inside it, every message of the line
    // is shown.
    if (point.y() < lineTop(line) || point.y() >= lineTop(line) + lineHeight())
        return {};
    return q->markMessages(line + 1);
}

void EditorView::setTextMarks(TextMarks marks)
{
    // The list is sorted before the comparison, so an equal list causes no repaint.
    std::stable_sort(marks.begin(), marks.end(), markBefore);
    if (marks == d->marks)
        return;
    d->marks = std::move(marks);
    viewport()->update();
    if (d->gutter)
        d->gutter->update();
}

const TextMarks &EditorView::textMarks() const
{
    return d->marks;
}

// Line is 1-based. Column 0 takes every mark on the line; any other column takes the marks whose
// [column, endColumn) holds it. Messages are joined by line breaks.
QString EditorView::markMessages(int line, int column) const
{
    QStringList messages;
    const auto [first, last] = d->marksOnLine(line - 1);
    for (auto mark = first; mark != last; ++mark) {
        if (column == 0 || (mark->column <= column && column < mark->endColumn))
            messages.append(mark->message);
    }
    return messages.join(u'\n');
}

bool EditorView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int line = d->lineAtY(help->pos().y());
    const qreal x = help->pos().x() - d->textLeft();
    QStringList messages;
    const auto [first, last] = d->marksOnLine(line);
    for (auto mark = first; mark != last; ++mark) {
        // The same extent as the wave, so the tooltip appears exactly over the underlined span.
        const auto [from, to] = d->markExtent(*mark);
        if (from <= x && x < to)
            messages.append(mark->message);
    }
    // Returns true either way, so no other tooltip handling runs for the viewport.
    if (messages.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), messages.join(u'\n'), viewport());
    }
    return true;
}
