#include "OutputBox.h"

#include "ui/Fonts.h"

namespace {

// CR-LF and a lone CR become LF; `afterCarriageReturn` carries a CR at the end of one piece
// over to an LF at the start of the next.
QString withLineFeeds(const QString &text, bool &afterCarriageReturn)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *dst = result.data();
    for (const QChar c : text) {
        if (c == u'\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = c == u'\r';
        *dst++ = afterCarriageReturn ? QChar(u'\n') : c;
    }
    result.truncate(dst - result.constData());
    return result;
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

    m_insertTimer.setSingleShot(true);
    m_insertTimer.setInterval(0);
    connect(&m_insertTimer, &QTimer::timeout, this, [this] { insertPending(); });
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
    m_pending.clear();
    m_afterCarriageReturn = false;
    setPlainText(withLineFeeds(text, m_afterCarriageReturn));
    moveCaretToEnd();
}

void OutputBox::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending += text;
    if (!m_insertTimer.isActive())
        m_insertTimer.start();
}

void OutputBox::clear()
{
    m_pending.clear();
    m_afterCarriageReturn = false;
    EditorView::clear();
}

void OutputBox::insertPending() const
{
    if (m_pending.isEmpty())
        return;
    const QString text = withLineFeeds(std::exchange(m_pending, QString()), m_afterCarriageReturn);
    auto *self = const_cast<OutputBox *>(this);
    self->EditorView::appendText(text);
    self->moveCaretToEnd();
}

void OutputBox::moveCaretToEnd()
{
    moveCaret(store().length());
    ensureCaretVisible();
}
