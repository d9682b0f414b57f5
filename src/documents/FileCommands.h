#pragma once

#include "FileStamp.h"
#include "LineBreaks.h"

#include <QString>
#include <QStringList>

#include <limits>

class EditorWindow;

// Moving documents between files and editor windows. A save writes the document it started
// from, whichever window becomes active while its dialogs are up; the "Active" commands start
// from the frame's active editor window.

// File > Open: the dialog, then the file unless it is larger than the Open command takes.
void openDocument();
// Opens a file in a new editor window, or activates the window that already shows it, by
// whatever name. Used by every way of opening; only a file larger than a document can hold, or
// than the free memory can hold, is refused with a message, and then nothing changes. The
// window that shows the file, or null when it could not be opened.
EditorWindow *openDocumentFile(const QString &path);
// Both return true when the document ended up written to its file.
bool saveActiveDocument();
bool saveActiveDocumentAs();
bool saveDocument(EditorWindow &window);
bool saveDocumentAs(EditorWindow &window);
// Asks for a name to save under, starting from `proposal` (a path or a bare file name);
// empty when the user cancels.
QString askSaveFileName(const QString &proposal);
// Writes the active document's text to `path`; true on success. A file that is read-only, or
// that another program changed since the document last read or wrote it, is written only when
// the user agrees. A failure is reported and leaves the file on disk, the document's file and
// its modified state as they were.
bool writeActiveDocument(const QString &path);
bool writeDocument(EditorWindow &window, const QString &path);
// Opens each dropped ".java" file; reports every other one.
void openDroppedFiles(const QStringList &files);

namespace FileCommands {

// The largest file the Open command takes, in bytes.
inline constexpr qint64 openLimit = 65000;

// The largest file a document can hold, in bytes: the editor counts positions in `int`, a
// CR-LF as two, and a file of nothing but line feeds has two positions per byte.
inline constexpr qint64 documentLimit = (std::numeric_limits<int>::max() - 1) / 2;

// The message for a file beyond documentLimit, or (outOfMemory) one that did not fit in memory.
QString tooLargeMessage(const QString &path, qint64 size, bool outOfMemory);

// The name Save As offers first: the document's file, else the class the text declares &
// ".java", else "untitled.java".
QString saveAsProposal(const QString &filePath, const QString &text);

// A file's text as an editor holds it (one LF per line break, without the final line break
// its format writes after the text), with what the document keeps of the file.
struct FileText {
    QString text;
    LineBreaks::Format format = LineBreaks::Format::CrLf;
    FileStamp stamp; // as it was read
    qint64 size = 0;
};
enum class ReadResult { Read, CannotOpen, TooLarge, OutOfMemory };
// Reads the plain file `path` whole. `read.size` is set once known, so that a refusal can name
// it; nothing is read beyond documentLimit, and memory that runs out gives OutOfMemory.
ReadResult readFileText(const QString &path, FileText &read);
// Says why a file could not be read, in the words of the Open command.
void reportReadFailure(ReadResult result, const QString &path, qint64 size);

// The text an editor shows for a file's bytes, and the bytes it writes for an editor's text.
QString textOfFile(const QByteArray &bytes);
// textOfFile() with its line breaks as the text box keeps them (one LF each), made in one
// pass over the bytes: what Open puts into the editor, with room for its first edit. The
// final line break that `format` writes after the text is left out.
QString editorTextOfFile(const QByteArray &bytes,
                         LineBreaks::Format format = LineBreaks::Format::CrLf);
QByteArray fileOfText(const QString &text);
// The bytes written for an editor's text (line breaks as LF, the text box's own form) in
// `format`.
QByteArray fileOfEditorText(QStringView editorText, LineBreaks::Format format);

// The line breaks a new document is written with, as the options set them.
LineBreaks::Format newFileFormat();

} // namespace FileCommands
