#pragma once

#include "DocumentTable.h"
#include "editor/TextDocument.h"

// A file's document, without any widget: its text and undo history, the caption (the file's
// path, or "Untitled:" and the slot), the slot of the document table it holds, and whether it
// changed since it was last loaded or saved. An editor window shows it and follows its
// signals; what needs only the text, the caption or the Dirty flag (the recovery copies,
// printing, the tools) works on the document, without a widget.
class Document : public TextDocument
{
    Q_OBJECT

public:
    explicit Document(QObject *parent = nullptr);

    // The text with every line break as CR-LF, as the program's file format has them.
    QString text() const;

    // 0 while the document holds no slot (or the slot lies beyond the table).
    DocumentSlot slot() const;
    void setSlot(DocumentSlot slot) { m_slot = slot; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Kept in the slot's state of the document table; without a slot it is never dirty. Any
    // change of the text sets it.
    bool isDirty() const;
    void setDirty(bool dirty);

Q_SIGNALS:
    void captionChanged(const QString &caption);
    // On every setDirty(), also when the flag stays as it was: a save that keeps the document
    // clean still ends its recovery copy.
    void dirtySet(bool dirty);

private:
    DocumentSlot m_slot = 0;
    QString m_caption;
};
