#include "LineLayoutCache.h"

#include "TextStore.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// Laid-out lines kept beyond those in view (the caret's line may be elsewhere).
constexpr size_t CacheLimit = 512;

// Characters that would draw nothing (control characters) or end the line early (the line and
// paragraph separators) are drawn as visible marks, one for one so that columns stay those of
// the text, and the caret and the selection can reach them.
QString displayText(QString text)
{
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t') || code == 0x7F)
            c = QChar(0x25AF); // white vertical rectangle
        else if (code == 0x2028)
            c = QChar(0x21B5); // downwards arrow with corner leftwards
        else if (code == 0x2029)
            c = QChar(0x00B6); // pilcrow
    }
    return text;
}

} // namespace

LineLayoutCache::LineLayoutCache(const TextStore &store)
    : m_store(store)
{}

LineLayoutCache::~LineLayoutCache() = default;

void LineLayoutCache::setFont(const QFont &font)
{
    m_font = font;
    clear();
}

void LineLayoutCache::setTabColumns(int columns)
{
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
    if (!m_preedit.text.isEmpty())
        invalidateLine(m_store.lineOfPosition(m_preedit.position));
    m_preedit = std::move(preedit);
    invalidateLine(m_store.lineOfPosition(m_preedit.position));
}

void LineLayoutCache::clearPreedit()
{
    m_preedit = {};
    clear();
}

bool LineLayoutCache::hasPreedit(int line) const
{
    return !m_preedit.text.isEmpty() && m_store.lineOfPosition(m_preedit.position) == line;
}

void LineLayoutCache::invalidateLines(int first, int last)
{
    std::erase_if(m_layouts,
                  [&](const auto &entry) { return entry.first >= first && entry.first <= last; });
}

void LineLayoutCache::keepOnly(int first, int last)
{
    std::erase_if(m_layouts,
                  [&](const auto &entry) { return entry.first < first || entry.first > last; });
}

int LineLayoutCache::toLayout(int line, int column) const
{
    if (hasPreedit(line)) {
        const int at = m_preedit.position - m_store.lineStart(line);
        if (column > at)
            return column + int(m_preedit.text.size());
    }
    return column;
}

int LineLayoutCache::fromLayout(int line, int column) const
{
    if (hasPreedit(line)) {
        const int at = m_preedit.position - m_store.lineStart(line);
        if (column > at + m_preedit.text.size())
            return column - int(m_preedit.text.size());
        if (column > at)
            return at;
    }
    return column;
}

QTextLayout *LineLayoutCache::layout(int line) const
{
    const auto found = m_layouts.find(line);
    if (found != m_layouts.end())
        return found->second.get();
    if (m_layouts.size() >= CacheLimit)
        m_layouts.clear();
    return m_layouts.emplace(line, build(line)).first->second.get();
}

std::unique_ptr<QTextLayout> LineLayoutCache::build(int line) const
{
    const int start = m_store.lineStart(line);
    const QString text = m_store.view(start, m_store.lineLength(line)).toString();
    auto layout = std::make_unique<QTextLayout>(displayText(text), m_font);
    layout->setTextOption(textOption());
    layout->setCacheEnabled(true);
    if (hasPreedit(line))
        layout->setPreeditArea(m_preedit.position - start, m_preedit.text);
    layout->setFormats(formatsOf(line, text));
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
    option.setTabStopDistance(m_tabColumns *
                              QFontMetricsF(m_font).horizontalAdvance(QLatin1Char(' ')));
    return option;
}

QList<QTextLayout::FormatRange> LineLayoutCache::formatsOf(int line, const QString &text) const
{
    QList<QTextLayout::FormatRange> formats;
    if (m_formats) {
        formats = m_formats(line, text);
        for (QTextLayout::FormatRange &range : formats) {
            const int end = toLayout(line, range.start + range.length);
            range.start = toLayout(line, range.start);
            range.length = end - range.start;
        }
    }
    if (hasPreedit(line))
        formats += m_preedit.formats;
    return formats;
}

qreal LineLayoutCache::xOf(int position) const
{
    const int line = m_store.lineOfPosition(position);
    int column = toLayout(line, position - m_store.lineStart(line));
    if (hasPreedit(line) && position == m_preedit.position)
        column += m_preedit.cursor;
    return layout(line)->lineAt(0).cursorToX(column);
}

int LineLayoutCache::positionAtX(int line, qreal x) const
{
    const int column = layout(line)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    return m_store.lineStart(line) + fromLayout(line, column);
}
