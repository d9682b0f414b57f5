#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Document;

// Unsaved text kept on disk while the program runs, so that a crash or a kill loses nothing:
// one file per editor window with unsaved changes, in $XDG_STATE_HOME/Zephlyn/ (mode 0600),
// written shortly after typing pauses and removed on save, on close and on exit. The next start
// offers to restore what a run that did not end normally left behind.
namespace Recovery {

// A recovery file's content: the document's path (empty for an untitled one) and its text as
// the editor holds it (a line break as one LF).
struct Entry {
    QString path;
    QString text;
};

QByteArray format(const Entry &entry);
// Nothing when the bytes are not a recovery file.
std::optional<Entry> parse(const QByteArray &bytes);

QString folder();

// Writes the document's recovery file now, or removes it when it has nothing unsaved.
void keep(const Document &document);
void remove(const Document &document);

// Recovery files of runs that are no longer running, oldest first.
QStringList leftOver();

// At start: offers each left-over file, opens a window (marked unsaved) for those the user
// takes back, and removes every file offered.
void offerLeftOvers();

} // namespace Recovery
