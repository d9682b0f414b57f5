#include "Document.h"

Document::Document(QObject *parent)
    : TextDocument(parent)
{
    // The history's clean mark says whether the text is the file's; it changes only after an
    // edit, a reset or a step of undo or redo.
    connect(this, &TextDocument::cleanChanged, this, &Document::showModified);
}

QString Document::text() const
{
    return fromEditorText(plainText());
}

DocumentSlot Document::slot() const
{
    return m_slot >= 1 && m_slot <= DocumentTable::slotCount() ? m_slot : 0;
}

void Document::setSlot(DocumentSlot slot)
{
    const QString before = caption();
    m_slot = slot;
    // A document leaving the table is closing: its window keeps its title to the end.
    if (slot && caption() != before)
        Q_EMIT captionChanged(caption());
}

void Document::setFilePath(const QString &path)
{
    const QString before = caption();
    m_filePath = path;
    if (caption() != before)
        Q_EMIT captionChanged(caption());
}

QString Document::caption() const
{
    return isUntitled() ? QStringLiteral("Untitled:") + QString::number(m_slot) : m_filePath;
}

void Document::setModified(bool modified)
{
    m_fileDiffers = modified;
    if (!modified)
        markClean();
    showModified();
}

void Document::showModified()
{
    const bool modified = m_fileDiffers || !isClean();
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}
