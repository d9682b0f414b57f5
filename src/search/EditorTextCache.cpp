#include "EditorTextCache.h"

#include "documents/TextBox.h"

namespace {

// Room to grow in place, so typing into a large document does not reallocate it each time.
qsizetype withRoom(qsizetype size)
{
    return size + size / 16 + 4096;
}

void append(QString &to, QStringView text, bool upperCase)
{
    if (!upperCase) {
        to += text;
        return;
    }
    const qsizetype at = to.size();
    to.resize(at + text.size());
    UpperCasePerCharacterInto(text, reinterpret_cast<char16_t *>(to.data()) + at);
}

} // namespace

const SearchableText &EditorTextCache::follow(TextBox *box)
{
    if (box != m_box) {
        disconnect(m_changes);
        forget();
        m_box = box;
        if (box)
            m_changes =
                connect(box, &EditorView::contentsChange, this, &EditorTextCache::onContentsChange);
    }
    return *this;
}

// The buffers keep their room: reading the next document into them costs no new memory.
void EditorTextCache::forget()
{
    m_exact.valid = false;
    m_upper.valid = false;
}

QStringView EditorTextCache::text() const
{
    return current(m_exact);
}

QStringView EditorTextCache::upperText() const
{
    return current(m_upper);
}

QStringView EditorTextCache::current(Form &form) const
{
    if (!m_box)
        return {};
    if (!form.valid)
        read(form);
    return form.text;
}

// Line by line into one buffer: a large document is copied once, not several times over.
void EditorTextCache::read(Form &form) const
{
    const TextStore &store = m_box->store();
    form.text.resize(0);
    form.text.reserve(withRoom(m_box->textLength()));
    for (int line = 0; line < store.lineCount(); ++line) {
        if (line > 0)
            form.text += QLatin1String("\r\n");
        append(form.text, store.view(store.lineStart(line), store.lineLength(line)),
               form.upperCase);
    }
    form.valid = true;
}

// `position`, `removed` and `added` count the view's own characters, where a line break is
// one character; the forms have CR-LF for it.
void EditorTextCache::onContentsChange(int position, int removed, int added)
{
    if (!m_box || (!m_exact.valid && !m_upper.valid))
        return;
    // The text before `position` is unchanged, and so are its line breaks.
    const qsizetype offset = m_box->toOffset(position);
    const QString inserted = fromEditorText(m_box->store().text(position, added));
    if (m_exact.valid)
        splice(m_exact, offset, removed, inserted);
    if (m_upper.valid)
        splice(m_upper, offset, removed, inserted);
}

void EditorTextCache::splice(Form &form, qsizetype offset, int removed, const QString &inserted)
{
    QString &text = form.text;
    qsizetype end = offset;
    for (int i = 0; i < removed && end < text.size(); ++i)
        end += (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1;
    if (form.upperCase)
        text.replace(offset, end - offset, UpperCasePerCharacter(inserted));
    else
        text.replace(offset, end - offset, inserted);

    const qsizetype after = offset + inserted.size();
    // A surrogate at either seam may have been joined to or parted from its partner, which
    // changes its upper case; such rare edits read that form afresh.
    const bool seamInPair = form.upperCase && ((offset > 0 && text[offset - 1].isSurrogate()) ||
                                               (after < text.size() && text[after].isSurrogate()));
    // An account of the change that does not add up is not followed either.
    if (seamInPair || text.size() != m_box->textLength())
        form.valid = false;
}
