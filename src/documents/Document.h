#pragma once

#include "DocumentTable.h"
#include "FileStamp.h"
#include "LineBreaks.h"
#include "editor/TextDocument.h"

// A file's document, without any widget: its text and undo history, the file it belongs to
// (none while it is untitled) with the line breaks and the stamp the file had when it was
// loaded or last saved, whether it changed since, and the slot of the document table it holds.
// An editor window shows it and follows its signals; what needs only the document (the
// recovery copies, printing, the tools) works on it without a widget.
class Document : public TextDocument
{
    Q_OBJECT

public:
    explicit Document(QObject *parent = nullptr);

    // The text with every line break as CR-LF, as the program's file format has them.
    QString text() const;

    // 0 while the document holds no slot (or the slot lies beyond the table).
    DocumentSlot slot() const;
    void setSlot(DocumentSlot slot);

    // The file's path, as it was opened or saved; empty while the document is untitled.
    QString filePath() const { return m_filePath; }
    bool isUntitled() const { return m_filePath.isEmpty(); }
    void setFilePath(const QString &path);
    // What the windows show: the path, or "Untitled:" and the slot.
    QString caption() const;

    // Whether the text differs from the file's as last loaded or saved. A change of the text
    // sets it, and undo or redo back to the text as loaded or saved clears it again.
    // setModified(false) marks the text as it stands as the file's; setModified(true) says the
    // file no longer holds any text of the history (changed or deleted elsewhere), until the
    // next save or reload.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // The line breaks the file is written with.
    LineBreaks::Format lineBreakFormat() const { return m_lineBreakFormat; }
    void setLineBreakFormat(LineBreaks::Format format) { m_lineBreakFormat = format; }

    // The file as the document last knew it: as loaded or saved, or as the user last agreed
    // to after another program changed it.
    const FileStamp &diskStamp() const { return m_diskStamp; }
    void setDiskStamp(const FileStamp &stamp) { m_diskStamp = stamp; }

Q_SIGNALS:
    void captionChanged(const QString &caption);
    // Sent only when isModified() changes.
    void modifiedChanged(bool modified);

private:
    void showModified();

    DocumentSlot m_slot = 0;
    QString m_filePath;
    bool m_modified = false;
    bool m_fileDiffers = false;
    LineBreaks::Format m_lineBreakFormat = LineBreaks::Format::CrLf;
    FileStamp m_diskStamp;
};
