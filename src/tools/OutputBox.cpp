#include "OutputBox.h"

#include "ui/Fonts.h"
#include "ui/Zoom.h"

namespace {

// CR-LF and a lone CR become LF, in place; `afterCarriageReturn` carries a CR at the end of
// one piece over to an LF at the start of the next.
void toLineFeeds(QString &text, bool &afterCarriageReturn)
{
    // Most programs here write LF only: one fast search instead of a pass that rewrites.
    if (!afterCarriageReturn && !text.contains(u'\r'))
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
    setFont(EditorFont());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // Undo is of no use in a read-only box and would keep a copy of every piece.
    setUndoEnabled(false);
    Zoom::install(this);

    m_insertTimer.setSingleShot(true);
    connect(&m_insertTimer, &QTimer::timeout, this, [this] {
        insertPending();
        m_sinceTimedInsert.start();
    });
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
    m_afterCarriageReturn = false;
    QString lines = text;
    toLineFeeds(lines, m_afterCarriageReturn);
    setPlainText(std::move(lines));
    moveCaretToEnd();
}

void OutputBox::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending += text;
    if (m_insertTimer.isActive())
        return;
    const bool recently =
        m_sinceTimedInsert.isValid() && m_sinceTimedInsert.elapsed() < InsertInterval;
    m_insertTimer.start(recently ? InsertInterval - int(m_sinceTimedInsert.elapsed()) : 0);
}

void OutputBox::clear()
{
    m_pending.resize(0);
    m_afterCarriageReturn = false;
    EditorView::clear();
}

void OutputBox::insertPending() const
{
    if (m_pending.isEmpty())
        return;
    // The buffer keeps its room for the next pieces.
    toLineFeeds(m_pending, m_afterCarriageReturn);
    auto *self = const_cast<OutputBox *>(this);
    self->EditorView::appendText(m_pending);
    m_pending.resize(0);
    self->moveCaretToEnd();
}

void OutputBox::moveCaretToEnd()
{
    moveCaret(store().length());
    ensureCaretVisible();
}
