#include "JavaColouring.h"

#include "EditorColours.h"
#include "EditorView.h"

#include <QColor>
#include <QEvent>
#include <QTextCharFormat>

namespace {

QTextCharFormat formatFor(JavaLexer::Kind kind, const EditorColours::Set &colours)
{
    QTextCharFormat format;
    format.setForeground(EditorColours::of(colours, kind));
    switch (kind) {
    case JavaLexer::Kind::Keyword:
        format.setFontWeight(QFont::Bold);
        break;
    case JavaLexer::Kind::LineComment:
    case JavaLexer::Kind::BlockComment:
    case JavaLexer::Kind::Javadoc:
        format.setFontItalic(true);
        break;
    default:
        break;
    }
    return format;
}

QTextCharFormat bracketFormat(const EditorColours::Set &colours)
{
    QTextCharFormat format;
    format.setBackground(colours.bracketBackground);
    format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

JavaColouring::JavaColouring(EditorView *view)
    : QObject(view)
    , m_view(view)
    , m_highlighter(view->store())
{
    connect(view, &EditorView::contentsChange, this,
            [this](int position, int, int added) { textChanged(position, added); });
    connect(view, &EditorView::cursorPositionChanged, this, &JavaColouring::updateBracketPair);
    view->setLineFormatsProvider([this](int line, const QString &) { return formats(line); });
    view->installEventFilter(this);
    updateBracketPair();
}

bool JavaColouring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::PaletteChange)
        m_view->lineFormatsChanged(0, m_view->store().lineCount() - 1);
    return QObject::eventFilter(watched, event);
}

void JavaColouring::textChanged(int position, int added)
{
    const JavaHighlighter::LineRange changed = m_highlighter.textChanged(position, added);
    m_pairCaret = -1;
    // The view lays out and repaints the changed lines by itself; only lines after them
    // whose colours changed (a comment opened above them) need telling, so typing repaints
    // one line as it would without colours.
    const int lastEdited = m_view->store().lineOfPosition(position + added);
    if (changed.last > lastEdited)
        m_view->lineFormatsChanged(lastEdited + 1, changed.last);
    updateBracketPair();
}

void JavaColouring::updateBracketPair()
{
    // A typed key changes the text and then moves the caret: one search serves both.
    if (m_pairCaret == m_view->position())
        return;
    m_pairCaret = m_view->position();
    const TextStore &store = m_view->store();
    const std::optional<BracketPair> pair = findBracketPair(
        store, m_view->position(), [this](int line) { return m_highlighter.stateAtStart(line); });
    if (pair == m_pair)
        return;
    // The lines of the old pair are where they were unless the text changed, and a change
    // lays out its lines again by itself.
    for (const std::optional<BracketPair> &shown : {m_pair, pair}) {
        if (!shown)
            continue;
        for (const int position : {shown->bracket, shown->partner}) {
            if (position <= store.length()) {
                const int line = store.lineOfPosition(position);
                m_view->lineFormatsChanged(line, line);
            }
        }
    }
    m_pair = pair;
}

void JavaColouring::setColoursShown(bool shown)
{
    if (shown == m_coloursShown)
        return;
    m_coloursShown = shown;
    m_view->lineFormatsChanged(0, m_view->store().lineCount() - 1);
}

QList<QTextLayout::FormatRange> JavaColouring::formats(int line)
{
    QList<QTextLayout::FormatRange> ranges;
    // The editor's background chooses the light or the dark set.
    const EditorColours::Set &colours =
        EditorColours::forBackground(m_view->palette().color(QPalette::Base));
    if (m_coloursShown) {
        for (const JavaLexer::Span &span : m_highlighter.spans(line))
            ranges.append({span.start, span.length, formatFor(span.kind, colours)});
    }
    if (m_pair) {
        const TextStore &store = m_view->store();
        const int start = store.lineStart(line);
        for (const int position : {m_pair->bracket, m_pair->partner}) {
            if (position >= start && position < store.lineEnd(line))
                ranges.append({position - start, 1, bracketFormat(colours)});
        }
    }
    return ranges;
}
