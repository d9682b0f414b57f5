#include "OutputBox.h"

#include "documents/LargeBuffers.h"
#include "ui/Fonts.h"
#include "ui/Zoom.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// Whether toLineFeeds has anything to do: most programs here write LF only, and one fast
// search is cheaper than a pass that rewrites.
bool hasCarriageReturns(const QString &text, bool afterCarriageReturn)
{
    return afterCarriageReturn || text.contains(u'\r');
}

// CR-LF and a lone CR become LF, in place; `afterCarriageReturn` carries a CR at the end of
// one piece over to an LF at the start of the next.
void toLineFeeds(QString &text, bool &afterCarriageReturn)
{
    if (!hasCarriageReturns(text, afterCarriageReturn))
        return;
    QChar *dst = text.data();
    for (const QChar c : std::as_const(text)) {
        if (c == u'\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = c == u'\r';
        *dst++ = afterCarriageReturn ? QChar(u'\n') : c;
    }
    text.truncate(dst - text.constData());
}

} // namespace

OutputBox::OutputBox(QWidget *parent)
    : EditorView(parent)
{
    setReadOnly(true);
    setFont(editorFont());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // Undo is of no use in a read-only box and would keep a copy of every piece.
    setUndoEnabled(false);
    Zoom::install(this);

    setLineFormatsProvider(
        [this](int line, const QString &text) { return lineColours(line, text); });
    m_insertTimer.setSingleShot(true);
    connect(&m_insertTimer, &QTimer::timeout, this, [this] { insertPending(); });
}

QString OutputBox::droppedNotice()
{
    return tr("[Earlier output was dropped: only the latest output is kept.]");
}

QColor OutputBox::colourOf(Stream stream)
{
    switch (stream) {
    case Stream::Error:
        return {0xb0, 0x00, 0x00};
    case Stream::Warning:
        return {0x9a, 0x5b, 0x00};
    case Stream::Output:
        break;
    }
    return Qt::black;
}

OutputBox::Stream OutputBox::streamAt(qsizetype position) const
{
    insertPending();
    for (const ColouredSpan &span : m_spans) {
        if (position >= span.start && position < span.end)
            return span.stream;
    }
    return Stream::Output;
}

QList<QTextLayout::FormatRange> OutputBox::lineColours(int line, const QString &text) const
{
    QList<QTextLayout::FormatRange> ranges;
    if (m_spans.isEmpty())
        return ranges;
    const qsizetype lineStart = store().lineStart(line);
    const qsizetype lineEnd = lineStart + text.size();
    auto span = std::lower_bound(
        m_spans.cbegin(), m_spans.cend(), lineStart,
        [](const ColouredSpan &coloured, qsizetype position) { return coloured.end <= position; });
    for (; span != m_spans.cend() && span->start < lineEnd; ++span) {
        const qsizetype from = qMax(span->start, lineStart) - lineStart;
        const qsizetype to = qMin(span->end, lineEnd) - lineStart;
        if (to <= from)
            continue;
        QTextLayout::FormatRange range;
        range.start = int(from);
        range.length = int(to - from);
        range.format.setForeground(colourOf(span->stream));
        ranges.append(range);
    }
    return ranges;
}

QString OutputBox::text() const
{
    insertPending();
    return plainText();
}

bool OutputBox::isEmpty() const
{
    return m_pending.isEmpty() && store().isEmpty();
}

void OutputBox::setText(const QString &text)
{
    m_pending.resize(0);
    m_spans.clear();
    m_afterCarriageReturn = false;
    QString lines = text;
    toLineFeeds(lines, m_afterCarriageReturn);
    setPlainText(std::move(lines));
    m_hasRoom = false;
    moveCaretToEnd();
}

void OutputBox::appendText(const QString &text)
{
    append(text, Stream::Output);
}

void OutputBox::append(const QString &text, Stream stream)
{
    if (text.isEmpty())
        return;
    if (stream != m_pendingStream) {
        insertPending();
        m_pendingStream = stream;
    }
    const qint64 sinceInsert =
        m_sinceInsert.isValid() ? m_sinceInsert.elapsed() : qint64(InsertInterval);
    // A large piece, or the first one a frame after the last insert, goes in at once and
    // without a copy; the small ones that follow within the frame wait for its end.
    if (text.size() >= LargeOutput || (m_pending.isEmpty() && sinceInsert >= InsertInterval)) {
        insertPending();
        if (!hasCarriageReturns(text, m_afterCarriageReturn)) {
            insertLines(text, stream);
            return;
        }
        QString lines = text;
        toLineFeeds(lines, m_afterCarriageReturn);
        insertLines(lines, stream);
        return;
    }
    m_pending += text;
    // A flood within one frame goes in at once, so that waiting output is bounded as well.
    if (m_pending.size() > MaxCharacters) {
        insertPending();
        return;
    }
    if (!m_insertTimer.isActive())
        m_insertTimer.start(int(qMax<qint64>(0, InsertInterval - sinceInsert)));
}

void OutputBox::appendLine(const QString &line)
{
    insertPending();
    const int length = store().length();
    const bool atLineStart = length == 0 || store().text(length - 1, 1) == QLatin1String("\n");
    appendText((atLineStart ? QString() : QStringLiteral("\n")) + line + QLatin1Char('\n'));
}

void OutputBox::clear()
{
    m_pending.resize(0);
    m_spans.clear();
    m_afterCarriageReturn = false;
    m_hasRoom = false;
    EditorView::clear();
}

void OutputBox::insertPending() const
{
    if (m_pending.isEmpty())
        return;
    toLineFeeds(m_pending, m_afterCarriageReturn);
    insertLines(m_pending, m_pendingStream);
    // The buffer keeps its room for the next pieces.
    m_pending.resize(0);
}

void OutputBox::insertLines(QStringView lines, Stream stream) const
{
    auto *self = const_cast<OutputBox *>(this);
    // Once the output grows large, its text gets room for all the box keeps, as address
    // space only, touched as output arrives (in huge pages where the system allows). So the
    // text is never copied to grow, and each page of it costs one fault at most.
    if (!m_hasRoom && store().length() + lines.size() >= LargeOutput) {
        constexpr qsizetype room = MaxCharacters + MaxCharacters / 4;
        QString text;
        text.reserve(room);
        LargeBuffers::adviseHugePages(text.data(), room * qsizetype(sizeof(QChar)));
        text += store().text();
        self->setPlainText(std::move(text));
        m_hasRoom = true;
    }
    const qsizetype start = store().length();
    self->EditorView::appendText(lines);
    if (stream != Stream::Output) {
        const qsizetype end = store().length();
        if (!m_spans.isEmpty() && m_spans.last().end == start && m_spans.last().stream == stream)
            m_spans.last().end = end;
        else
            m_spans.append({start, end, stream});
    }
    self->keepWithinLimits();
    self->moveCaretToEnd();
    m_sinceInsert.start();
}

QStringList OutputBox::lines(int first, int count) const
{
    insertPending();
    QStringList result;
    const TextStore &text = store();
    for (int line = qMax(0, first); line < qMin(text.lineCount(), first + count); ++line)
        result.append(text.text(text.lineStart(line), text.lineLength(line)));
    return result;
}

void OutputBox::setLineActivation(std::function<bool(int)> activate)
{
    m_activate = std::move(activate);
}

void OutputBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    EditorView::mouseDoubleClickEvent(event);
    if (m_activate && event->button() == Qt::LeftButton)
        m_activate(store().lineOfPosition(positionAt(event->position().toPoint())));
}

void OutputBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Enter belongs to the box even on a line that leads nowhere: passed on, it would
        // press the window's default button (Run) behind the user's back.
        if (m_activate)
            m_activate(store().lineOfPosition(position()));
        event->accept();
        return;
    }
    EditorView::keyPressEvent(event);
}

void OutputBox::keepWithinLimits()
{
    const TextStore &text = store();
    if (text.length() <= MaxCharacters && text.lineCount() <= MaxLines)
        return;
    // A quarter of the limits goes at once, so that dropping is rare however fast the
    // output comes.
    int cut = 0;
    if (text.length() > MaxCharacters)
        cut = text.length() - MaxCharacters / 4 * 3;
    if (text.lineCount() > MaxLines)
        cut = qMax(cut, text.lineStart(text.lineCount() - MaxLines / 4 * 3));
    // Whole lines go, unless one line alone is too long.
    const int line = text.lineOfPosition(cut);
    if (text.lineStart(line) != cut && line + 1 < text.lineCount())
        cut = text.lineStart(line + 1);
    const QString notice = droppedNotice() + QLatin1Char('\n');
    setSelection(0, cut);
    replaceSelection(notice);
    // The colours move with their text; those of the text dropped go with it.
    const qsizetype shift = notice.size() - cut;
    QList<ColouredSpan> kept;
    for (ColouredSpan span : std::as_const(m_spans)) {
        span.start = qMax(span.start + shift, notice.size());
        span.end += shift;
        if (span.end > span.start)
            kept.append(span);
    }
    m_spans = kept;
}

void OutputBox::moveCaretToEnd()
{
    moveCaret(store().length());
    ensureCaretVisible();
}
