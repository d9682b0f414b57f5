#pragma once

#include "storage/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class Document;

// Unsaved text kept on disk while the program runs, so that a crash or a kill loses nothing:
// one file per editor window with unsaved changes, in $XDG_STATE_HOME/Zephlyn/ (mode 0600),
// written while typing goes on and once it pauses (RecoverySchedule), and removed on save,
// on close and on exit. The next start offers to restore what a run that did not end normally
// left behind.
namespace Recovery {

// A recovery file's content: the document's path (empty for an untitled one) and its text as
// the editor holds it (a line break as one LF).
struct Entry {
    QString path;
    QString text;
};

// The start of a recovery file, before the text (encoded as a file's text is): the format's
// name and the document's path.
QByteArray headerOf(const QString &path);
// Nothing when the bytes are not a recovery file.
std::optional<Entry> parse(const QByteArray &bytes);

QString folder();

// What keeping a document's recovery file came to.
enum class Outcome {
    Kept,        // written
    Removed,     // the document has nothing unsaved (or is no document): its file is gone
    NoMemory,    // the text could not be encoded in the memory available; the last copy stays
    WriteFailed, // the folder or the file could not be written; the last copy stays
};
struct KeepResult {
    Outcome outcome = Outcome::Kept;
    std::optional<WriteFailure> failure; // for WriteFailed
};

// Writes the document's recovery file now, or removes it when it has nothing unsaved. The
// text goes to disk a piece at a time, so a large document needs little memory beside it, and
// a write that fails leaves the previous copy as it was.
KeepResult keep(const Document &document);
void remove(const Document &document);

// Recovery files of runs that are no longer running, oldest first: everything in the folder
// that is named like one, whatever it is.
QStringList leftOver();

// At start: offers each left-over file, opens a window (marked unsaved) for those the user
// takes back, and removes every file offered. What cannot be restored stays on disk under
// another name, and the question (or a message of its own) says where: a file that is not a
// recovery file (damaged, or no regular file at all) and one larger than a document can hold.
void offerLeftOvers();

// Opens a new window, marked unsaved, with the entry's text, under its path (untitled when it
// has none); its recovery file is written at once. False when the text did not fit in the
// memory available; nothing of it stays open then.
bool reopen(const Entry &entry);

} // namespace Recovery
