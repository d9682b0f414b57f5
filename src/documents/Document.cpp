#include "Document.h"

#include "LineBreaks.h"

Document::Document(QObject *parent)
    : TextDocument(parent)
{
    connect(this, &TextDocument::edited, this, [this] { setDirty(true); });
    connect(this, &TextDocument::reset, this, [this] { setDirty(true); });
}

QString Document::text() const
{
    return fromEditorText(plainText());
}

DocumentSlot Document::slot() const
{
    return m_slot >= 1 && m_slot <= DocumentTable::slotCount() ? m_slot : 0;
}

void Document::setCaption(const QString &caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

bool Document::isDirty() const
{
    const DocumentSlot s = slot();
    return s && DocumentTable::state(s).dirty;
}

void Document::setDirty(bool dirty)
{
    if (const DocumentSlot s = slot())
        DocumentTable::state(s).dirty = dirty;
    Q_EMIT dirtySet(dirty);
}
