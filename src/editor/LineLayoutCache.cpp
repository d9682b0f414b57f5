/*
 * Lays out the lines of a TextStore with QTextLayout for measuring, hit-testing, caret movement
 * and drawing, and caches those layouts by line. A line longer than LongLine is split into
 * stretches, each laid out only when it is reached. Each stretch's measured width is kept, and an
 * unmeasured one is estimated from the width of "x", so an x position can be placed without laying
 * out the whole line. An input method's composition (the preedit) is laid out inside its line, and
 * toLayout() and fromLayout() convert between store columns and layout columns around it. Cached
 * layouts are dropped only through lineEdited(), invalidateLines(), keepOnly(), clear() and the
 * setters; nothing here watches the store.
 */
#include "LineLayoutCache.h"

#include "BidiControls.h"
#include "TextStore.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Laid-out lines kept beyond those in view (the caret's line may be elsewhere), and laid-out
// stretches of one long line.
constexpr size_t CacheLimit = 512;
// Stretches kept per long line; reaching the limit empties that line's stretches but keeps their
// measured widths.
constexpr size_t StretchLimit = 64;

// Characters that would draw nothing (control characters), end the line early (the line and
// paragraph separators) or silently reorder the text after them (the bidirectional controls)
// are drawn as visible marks, one for one so that columns stay those of the text, and the
// caret and the selection can reach them.
QString displayText(QString text)
{
    // Each character is swapped in place, never added or removed, so the layout's text keeps the
    // store's length and columns map one to one.
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        // Tab is the one control character kept, since the text option gives it tab stops.
        if ((code < 0x20 && code != u'\t') || code == 0x7F)
            c = QChar(0x25AF); // white vertical rectangle
        else if (isBidiControl(c))
            c = QChar(0x25C7); // white diamond
        else if (code == 0x2028)
            c = QChar(0x21B5); // downwards arrow with corner leftwards
        else if (code == 0x2029)
            c = QChar(0x00B6); // pilcrow
    }
    return text;
}

} // namespace

// The typical width is measured with the default-constructed font until setFont() replaces it.
LineLayoutCache::LineLayoutCache(const TextStore &store)
    : m_store(store)
    , m_typicalWidth(QFontMetricsF(m_font).horizontalAdvance(u'x'))
{}

LineLayoutCache::~LineLayoutCache() = default;

void LineLayoutCache::setFont(const QFont &font)
{
    // Font, tab width and format provider affect every layout, so each of these setters drops the
    // whole cache.
    m_font = font;
    m_typicalWidth = QFontMetricsF(font).horizontalAdvance(u'x');
    clear();
}

void LineLayoutCache::setTabColumns(int columns)
{
    // Tab stop distance is this count times a space's width; at least 1 keeps that distance above
    // zero.
    m_tabColumns = std::max(1, columns);
    clear();
}

void LineLayoutCache::setFormatsProvider(FormatsProvider provider)
{
    m_formats = std::move(provider);
    clear();
}

void LineLayoutCache::setPreedit(Preedit preedit)
{
    // The line that held the old composition and the line that holds the new one are both rebuilt;
    // when they are the same line, it is erased twice, which does no harm.
    if (!m_preedit.text.isEmpty())
        invalidateLine(m_store.lineOfPosition(m_preedit.position));
    m_preedit = std::move(preedit);
    invalidateLine(m_store.lineOfPosition(m_preedit.position));
}

void LineLayoutCache::clearPreedit()
{
    // Unlike setPreedit(), this drops every line's layout, not only the one that held the
    // composition.
    m_preedit = {};
    clear();
}

bool LineLayoutCache::hasPreedit(int line) const
{
    // An empty preedit counts as none, so toLayout() and fromLayout() then return columns
    // unchanged.
    return !m_preedit.text.isEmpty() && m_store.lineOfPosition(m_preedit.position) == line;
}

void LineLayoutCache::invalidateLine(int line)
{
    m_layouts.erase(line);
    m_longLines.erase(line);
}

void LineLayoutCache::invalidateLines(int first, int last)
{
    const auto inside = [&](const auto &entry) {
        return entry.first >= first && entry.first <= last;
    };
    std::erase_if(m_layouts, inside);
    std::erase_if(m_longLines, inside);
}

void LineLayoutCache::clear()
{
    m_layouts.clear();
    m_longLines.clear();
}

void LineLayoutCache::lineEdited(int line, int column)
{
    // The short-line layout is always rebuilt, even when only a long-line entry is kept.
    m_layouts.erase(line);
    const auto found = m_longLines.find(line);
    if (found == m_longLines.end())
        return;
    // A line that shrank to LongLine or fewer characters is laid out whole from now on, so its
    // stretch data goes.
    if (!isLong(line)) {
        m_longLines.erase(found);
        return;
    }
    // The stretches wholly before the edit keep their text (the one before it too, when
    // the edit may have moved the stretch border off a surrogate pair); the rest moved.
    const int first = std::max(0, column - 1) / StretchLength;
    // Keeping the widths of stretches [0, first) keeps widthBefore() exact for them; the dropped
    // ones are re-measured when next built.
    LongLineLayouts &layouts = found->second;
    if (size_t(first) < layouts.widths.size())
        layouts.widths.resize(size_t(first));
    std::erase_if(layouts.stretches, [&](const auto &entry) { return entry.first >= first; });
}

void LineLayoutCache::keepOnly(int first, int last)
{
    const auto outside = [&](const auto &entry) {
        return entry.first < first || entry.first > last;
    };
    // Used to trim the cache to the lines around the view; the preedit is not consulted, so its
    // line goes too when it lies outside.
    std::erase_if(m_layouts, outside);
    std::erase_if(m_longLines, outside);
}

int LineLayoutCache::toLayout(int line, int column) const
{
    // Columns after the composition's position move right by its length. With the preedit at
    // column 5 and 3 characters long, column 7 becomes 10 and column 5 stays 5.
    if (hasPreedit(line)) {
        const int at = m_preedit.position - m_store.lineStart(line);
        if (column > at)
            return column + int(m_preedit.text.size());
    }
    return column;
}

int LineLayoutCache::fromLayout(int line, int column) const
{
    // The reverse, with the same preedit at 5 and length 3: layout column 9 gives 6, and columns 6
    // to 8, inside the composition, give 5.
    if (hasPreedit(line)) {
        const int at = m_preedit.position - m_store.lineStart(line);
        if (column > at + m_preedit.text.size())
            return column - int(m_preedit.text.size());
        if (column > at)
            return at;
    }
    return column;
}

bool LineLayoutCache::isLong(int line) const
{
    return m_store.lineLength(line) > LongLine;
}

QTextLayout *LineLayoutCache::layout(int line) const
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end())
        return found->second.get();
    // On reaching the limit every cached line is dropped at once rather than one at a time; the
    // layout just built is then the only entry.
    if (m_layouts.size() >= CacheLimit)
        m_layouts.clear();
    return m_layouts.emplace(line, build(line, 0, m_store.lineLength(line))).first->second.get();
}

LineLayoutCache::LongLineLayouts &LineLayoutCache::longLine(int line) const
{
    // The operator[] creates the entry on first use; new widths start at -1, meaning not yet
    // measured.
    LongLineLayouts &layouts = m_longLines[line];
    layouts.widths.resize(size_t(stretchCount(line)), -1);
    return layouts;
}

int LineLayoutCache::stretchCount(int line) const
{
    // Ceiling division: a line of 2.5 stretch lengths has 3 stretches; an empty line still has 1.
    return std::max(1, (m_store.lineLength(line) + StretchLength - 1) / StretchLength);
}

int LineLayoutCache::stretchStart(int line, int index) const
{
    const int length = m_store.lineLength(line);
    // Clamping to the line's length makes index stretchCount() give the line's end, which
    // stretch() uses as the end of the last stretch.
    int column = std::min(index * StretchLength, length);
    // A surrogate pair is never split: the caret could stop inside it.
    const int at = m_store.lineStart(line) + column;
    if (column > 0 && column < length && m_store.at(at).isLowSurrogate() &&
        m_store.at(at - 1).isHighSurrogate())
        ++column;
    return column;
}

qreal LineLayoutCache::widthBefore(const LongLineLayouts &layouts, int index) const
{
    qreal width = 0;
    // An unmeasured stretch counts as StretchLength characters of the typical width, so positions
    // right of it are estimates until it is built.
    for (auto measured = layouts.widths.begin(); measured != layouts.widths.begin() + index;
         ++measured)
        width += *measured >= 0 ? *measured : StretchLength * m_typicalWidth;
    return width;
}

LineLayoutCache::Stretch LineLayoutCache::stretch(int line, int index, qreal x) const
{
    LongLineLayouts &layouts = longLine(line);
    auto found = layouts.stretches.find(index);
    if (found == layouts.stretches.end()) {
        if (layouts.stretches.size() >= StretchLimit)
            layouts.stretches.clear();
        const int start = stretchStart(line, index);
        auto built = build(line, start, stretchStart(line, index + 1) - start);
        // Measuring on build is what turns estimated offsets to the right of this stretch into
        // exact ones.
        layouts.widths[size_t(index)] = built->lineAt(0).naturalTextWidth();
        found = layouts.stretches.emplace(index, std::move(built)).first;
    }
    // The stretch's start is given in layout columns, so a composition earlier in the line shifts
    // it.
    return {found->second.get(), toLayout(line, stretchStart(line, index)), x};
}

LineLayoutCache::Stretch LineLayoutCache::stretchAt(int line, int column) const
{
    if (!isLong(line))
        return {layout(line), 0, 0};
    const LongLineLayouts &layouts = longLine(line);
    // A column of the preedit counts as its position, which is in the stretch holding it.
    const int inLine = fromLayout(line, column);
    // The index is clamped to the last stretch; when a surrogate pair pushed this stretch's start
    // past the column, the column belongs to the previous stretch.
    int index = std::min(inLine / StretchLength, int(layouts.widths.size()) - 1);
    if (index > 0 && inLine < stretchStart(line, index))
        --index;
    return stretch(line, index, widthBefore(layouts, index));
}

int LineLayoutCache::stretchIndexAtX(const LongLineLayouts &layouts, qreal x, qreal &left) const
{
    left = 0;
    const int last = int(layouts.widths.size()) - 1;
    int index = 0;
    // The last stretch is never skipped, so any x past the line's end lands in it.
    for (; index < last; ++index) {
        const qreal measured = layouts.widths[size_t(index)];
        const qreal width = measured >= 0 ? measured : StretchLength * m_typicalWidth;
        if (x < left + width)
            break;
        left += width;
    }
    return index;
}

LineLayoutCache::Stretch LineLayoutCache::stretchAtX(int line, qreal x) const
{
    if (!isLong(line))
        return {layout(line), 0, 0};
    qreal left = 0;
    const int index = stretchIndexAtX(longLine(line), x, left);
    return stretch(line, index, left);
}

std::unique_ptr<QTextLayout> LineLayoutCache::build(int line, int start, int length) const
{
    const int lineStart = m_store.lineStart(line);
    const QString text = m_store.view(lineStart + start, length).toString();
    auto layout = std::make_unique<QTextLayout>(displayText(text), m_font);
    layout->setTextOption(textOption());
    layout->setCacheEnabled(true);
    // Only a layout of the whole line receives the provider's formats; a stretch gets at most the
    // composition's formats.
    const bool whole = length == m_store.lineLength(line);
    const int preeditColumn = m_preedit.position - lineStart;
    // The composition belongs to the stretch holding its column, or to the last one when it sits
    // at the line's very end.
    const bool holdsPreedit =
        hasPreedit(line) && preeditColumn >= start &&
        (preeditColumn < start + length || start + length == m_store.lineLength(line));
    if (holdsPreedit)
        layout->setPreeditArea(preeditColumn - start, m_preedit.text);
    if (whole) {
        layout->setFormats(formatsOf(line, text));
    } else if (holdsPreedit) {
        // The preedit's formats count from the line's start, which is before the stretch and
        // before the composition.
        QList<QTextLayout::FormatRange> formats = m_preedit.formats;
        for (QTextLayout::FormatRange &range : formats)
            range.start -= start;
        layout->setFormats(formats);
    }
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    // No wrapping: the width only matters for alignment, which is left.
    textLine.setLineWidth(qreal(1 << 22));
    textLine.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

QTextOption LineLayoutCache::textOption() const
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // Tab stops are measured in spaces of the current font, so they follow setFont() and
    // setTabColumns().
    option.setTabStopDistance(m_tabColumns *
                              QFontMetricsF(m_font).horizontalAdvance(QLatin1Char(' ')));
    return option;
}

QList<QTextLayout::FormatRange> LineLayoutCache::formatsOf(int line, const QString &text) const
{
    QList<QTextLayout::FormatRange> formats;
    if (m_formats) {
        formats = m_formats(line, text);
        // The provider's ranges count store columns, so each end is moved past the composition; a
        // range spanning the preedit position grows by its length.
        for (QTextLayout::FormatRange &range : formats) {
            const int end = toLayout(line, range.start + range.length);
            range.start = toLayout(line, range.start);
            range.length = end - range.start;
        }
    }
    // The preedit's own formats are added unconverted: they already count layout columns.
    if (hasPreedit(line))
        formats += m_preedit.formats;
    return formats;
}

qreal LineLayoutCache::xOf(int position) const
{
    const int line = m_store.lineOfPosition(position);
    int column = toLayout(line, position - m_store.lineStart(line));
    // At the preedit position the caret sits inside the composition, at its cursor offset, not
    // before it.
    if (hasPreedit(line) && position == m_preedit.position)
        column += m_preedit.cursor;
    const Stretch at = stretchAt(line, column);
    return at.x + at.layout->lineAt(0).cursorToX(column - at.start);
}

int LineLayoutCache::positionAtX(int line, qreal x, QTextLine::CursorPosition at) const
{
    const Stretch under = stretchAtX(line, x);
    // The layout column is converted back, so a click inside the composition returns the
    // composition's position.
    const int column = under.start + under.layout->lineAt(0).xToCursor(x - under.x, at);
    return m_store.lineStart(line) + fromLayout(line, column);
}

qreal LineLayoutCache::lineWidth(int line) const
{
    if (!isLong(line))
        return layout(line)->lineAt(0).naturalTextWidth();
    const LongLineLayouts &layouts = longLine(line);
    const int last = int(layouts.widths.size()) - 1;
    // An unmeasured last stretch is estimated from its real character count, not a full stretch
    // length, so a short tail isn't overstated.
    const qreal lastWidth =
        layouts.widths.back() >= 0
            ? layouts.widths.back()
            : (m_store.lineLength(line) - stretchStart(line, last)) * m_typicalWidth;
    return widthBefore(layouts, last) + lastWidth;
}

int LineLayoutCache::nextCursorPosition(int line, int column, QTextLayout::CursorMode mode) const
{
    const Stretch at = stretchAt(line, column);
    return at.start + at.layout->nextCursorPosition(column - at.start, mode);
}

int LineLayoutCache::previousCursorPosition(int line, int column,
                                            QTextLayout::CursorMode mode) const
{
    // The stretch the column ends, not the one it starts.
    const Stretch at = stretchAt(line, std::max(0, column - 1));
    return at.start + at.layout->previousCursorPosition(column - at.start, mode);
}

void LineLayoutCache::draw(QPainter *painter, int line, const QPointF &origin,
                           const QList<QTextLayout::FormatRange> &selections, qreal left,
                           qreal right) const
{
    if (!isLong(line)) {
        layout(line)->draw(painter, origin, selections);
        return;
    }
    const LongLineLayouts &layouts = longLine(line);
    const int count = int(layouts.widths.size());
    qreal x = 0;
    // Drawing starts at the stretch under the left edge and stops once a stretch starts past the
    // right, so only visible stretches get built.
    for (int index = stretchIndexAtX(layouts, left, x); index < count && x < right; ++index) {
        const Stretch piece = stretch(line, index, x);
        const int length =
            int(piece.layout->text().size() + piece.layout->preeditAreaText().size());
        QList<QTextLayout::FormatRange> shown;
        for (const QTextLayout::FormatRange &range : selections) {
            // Selection ranges count layout columns of the whole line, so each is shifted to the
            // stretch's start and clipped to its text plus composition.
            const int from = std::max(range.start - piece.start, 0);
            const int to = std::min(range.start + range.length - piece.start, length);
            if (to > from)
                shown.append({from, to - from, range.format});
        }
        piece.layout->draw(painter, origin + QPointF(x, 0), shown);
        // stretch() just measured this stretch if it was unmeasured, so the next one is placed at
        // an exact x.
        x += layouts.widths[size_t(index)];
    }
}

void LineLayoutCache::drawCaret(QPainter *painter, int line, const QPointF &origin, int column,
                                int width) const
{
    const Stretch at = stretchAt(line, column);
    // The caret is drawn by the stretch holding its column, offset by that stretch's x.
    at.layout->drawCursor(painter, origin + QPointF(at.x, 0), column - at.start, width);
}
