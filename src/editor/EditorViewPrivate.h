#pragma once

#include "CaretMotion.h"
#include "EditorView.h"
#include "LineEdits.h"
#include "LineLayoutCache.h"
#include "LineNumberGutter.h"

#include <QBasicTimer>

#include <QFontMetricsF>
#include <QPoint>
#include <QScrollBar>
#include <optional>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

class QKeyEvent;
class QPainter;

// What the view's parts share. The view is split by concern: its API and the following of
// the document's changes (EditorView.cpp), the input from keys, input methods and the mouse
// (EditorViewInput.cpp), the commands on whole lines (EditorViewLineEdits.cpp), and the
// painting of the text and the gutter with the scrolling that moves them
// (EditorViewPainting.cpp). The geometry every part asks for is here, inline, since the paint
// asks for it per line.
struct EditorView::Private {
    // Room between the viewport's edges and the text, as the usual Qt editors leave.
    static constexpr int LeftMargin = 4;
    static constexpr int TopMargin = 2;
    static constexpr int RightMargin = 4;
    static constexpr int AutoScrollInterval = 50;
    // Room either side of the line numbers.
    static constexpr int GutterPadding = 4;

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
    bool whitespaceShown = false;
    QBasicTimer blinkTimer;

    // The x the caret keeps over Up/Down/PageUp/PageDown; < 0: take it from the caret.
    qreal preferredX = -1;

    enum class Unit { Character, Word, Line };
    Unit selectUnit = Unit::Character;
    bool mouseSelecting = false;
    // A press inside the selection: a drag of it may follow; a release without one places
    // the caret there.
    std::optional<QPoint> dragFrom;
    bool droppedHere = false; // the drag that started here ended in this view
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

    // Sorted by line and column.
    TextMarks marks;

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

    // Following the document (EditorView.cpp).
    void notifyCaret(int oldAnchor, int oldPosition);
    void notifyUndo();
    // A move of the caret by the user or the caller: a new undo step starts after it.
    void moveTo(int anchor, int position, bool keepPreferredX = false);

    // Input (EditorViewInput.cpp).
    void setPrimarySelection() const;
    void insertTyped(const QString &text, UndoHistory::Merge merge);
    void deleteTo(int target, UndoHistory::Merge merge);
    bool navigate(QKeyEvent *event);
    bool edit(QKeyEvent *event);
    void extendMouseSelection(QPoint point);

    // Commands on whole lines (EditorViewLineEdits.cpp).
    using BlockEditor =
        std::function<LineEdits::BlockEdit(QStringView block, int anchor, int position)>;
    LineEdits::LineSpan selectedLines() const;
    // Replaces `lines` by what `edit` makes of them, as one change, and puts the selection
    // where it says.
    void editLines(LineEdits::LineSpan lines, const BlockEditor &edit);

    // Painting, gutter and scrolling (EditorViewPainting.cpp).
    // The caret's rectangle in viewport coordinates.
    QRectF caretRect() const;
    // Overwriting, the caret covers the character it will replace.
    int caretWidth() const;
    int gutterWidth() const;
    // The gutter as wide as the numbers need, beside the viewport.
    void placeGutter();
    void paintGutter(QPainter &painter, const QRect &area) const;

    // The marks at the text (EditorViewMarks.cpp).
    // Room at the gutter's left for the marks' icons.
    int markColumnWidth() const { return lineHeight(); }
    // The marks of `line` (from 0), as a range of `marks`.
    std::pair<TextMarks::const_iterator, TextMarks::const_iterator> marksOnLine(int line) const;
    // The wavy lines of the marks of `line` at `origin`, within the x range [left, right].
    void paintMarkLines(QPainter &painter, int line, QPointF origin, qreal left, qreal right) const;
    // Drags the selected text away; a move out of this view removes it here.
    void dragSelection();

    // Faint marks for the line's spaces (a dot) and tabs (an arrow) between left and right.
    void paintWhitespace(QPainter &painter, int line, QPointF origin, qreal left,
                         qreal right) const;
    void paintMarkIcon(QPainter &painter, int line, const QRect &row) const;
    // The x range of a mark's wavy line, from the text's left.
    std::pair<qreal, qreal> markExtent(const TextMark &mark) const;
    QString gutterToolTip(QPoint point) const;
    void dropLayouts();
    void updateVerticalRange();
    void updateHorizontalRange();
    void setHorizontalRange(qreal contentWidth);
    void scheduleHorizontalRange();
    void noteWidth(qreal width);
    void restartBlink();
    void toggleBlink();
    // The row of `line` across the viewport: what a change within the line repaints.
    void updateLine(int line) const;
};
