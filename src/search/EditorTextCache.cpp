#include "EditorTextCache.h"

#include "documents/TextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Room to grow in place, so typing into a large document does not reallocate it each time.
qsizetype withRoom(qsizetype size)
{
    return size + size / 16 + 4096;
}

} // namespace

const SearchableText &EditorTextCache::follow(TextBox *box)
{
    if (box != m_box) {
        disconnect(m_changes);
        invalidate();
        m_box = box;
        if (box)
            m_changes = connect(box->document(), &QTextDocument::contentsChange, this,
                                &EditorTextCache::onContentsChange);
    }
    return *this;
}

void EditorTextCache::invalidate()
{
    m_valid = false;
    m_hasUpper = false;
    m_text.clear();
    m_upper.clear();
}

void EditorTextCache::rebuild() const
{
    m_hasUpper = false;
    m_upper = QString();
    m_text = QString();
    if (m_box) {
        // Line by line into one buffer: a large document is copied once, not several times.
        const QTextDocument *doc = m_box->document();
        m_text.reserve(withRoom(m_box->textLength()));
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            if (block != doc->begin())
                m_text += QLatin1String("\r\n");
            m_text += block.text();
        }
    }
    m_valid = true;
}

QStringView EditorTextCache::text() const
{
    if (!m_box)
        return {};
    if (!m_valid)
        rebuild();
    return m_text;
}

QStringView EditorTextCache::upperText() const
{
    if (!m_box)
        return {};
    if (!m_valid)
        rebuild();
    if (!m_hasUpper) {
        m_upper.reserve(withRoom(m_text.size()));
        m_upper.resize(m_text.size());
        UpperCasePerCharacterInto(m_text, reinterpret_cast<char16_t *>(m_upper.data()));
        m_hasUpper = true;
    }
    return m_upper;
}

// `position`, `removed` and `added` count the document's own characters, where a line break
// is one character; the cached text has CR-LF for it.
void EditorTextCache::onContentsChange(int position, int removed, int added)
{
    if (!m_valid || !m_box)
        return;
    const QTextDocument *doc = m_box->document();
    const int documentLength = doc->characterCount() - 1;
    // The document may count its closing paragraph mark in both numbers.
    const int overshoot = qMax(0, position + added - documentLength);
    removed -= overshoot;
    added -= overshoot;
    if (position < 0 || removed < 0 || added < 0) {
        invalidate();
        return;
    }

    // The text before `position` is unchanged, so are its line breaks.
    const qsizetype offset = m_box->toOffset(position);
    qsizetype end = offset;
    for (int i = 0; i < removed && end < m_text.size(); ++i)
        end += (m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n') ? 2 : 1;

    QTextCursor cursor(m_box->document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString inserted = fromEditorText(cursor.selectedText());

    m_text.replace(offset, end - offset, inserted);
    if (m_text.size() != m_box->textLength()) {
        invalidate(); // an account of the change we cannot follow: read the text afresh
        return;
    }
    if (m_hasUpper) {
        m_upper.replace(offset, end - offset, inserted);
        // Redo one character more on each side, whole: an edit may have joined or split a
        // surrogate pair.
        qsizetype from = qMax(qsizetype(0), offset - 1);
        if (from > 0 && m_text[from].isLowSurrogate() && m_text[from - 1].isHighSurrogate())
            --from;
        qsizetype to = qMin(m_text.size(), offset + inserted.size() + 1);
        if (to < m_text.size() && m_text[to - 1].isHighSurrogate() && m_text[to].isLowSurrogate())
            ++to;
        UpperCasePerCharacterInto(QStringView(m_text).mid(from, to - from),
                                  reinterpret_cast<char16_t *>(m_upper.data()) + from);
    }
}
