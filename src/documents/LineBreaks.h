#pragma once

#include <QByteArrayView>
#include <QString>

class TextStore;

// The line breaks of a loaded file, made CR-LF throughout, and the line breaks a document is
// written with. Each step is one pass over the text, whatever its length.
namespace LineBreaks {

// How a document's line breaks are written to its file. Inside the editor every document is
// the same; only the bytes on disk differ.
enum class Format {
    CrLf,          // CR-LF, and one more CR-LF after the text: the program's own format
    LineFeed,      // LF, and one LF after the text
    LineFeedNoEnd, // LF, nothing after the text
};

// The format that writes a file back as it was: LineFeed or LineFeedNoEnd when every line
// break is a lone LF, CrLf when the file holds any CR. A file without line breaks shows none
// and takes `withoutBreaks`.
Format formatOfFile(QByteArrayView bytes, Format withoutBreaks);

// One final CR-LF removed (only one): the one the program writes after the text.
QString removeFinalCrLf(QString text);
// Every LF that is not preceded by a CR, also one at the very start, becomes CR-LF.
QString expandLoneLineFeeds(const QString &text);
// Every CR that is not followed by an LF, also one at the very end, becomes CR-LF.
QString expandLoneCarriageReturns(const QString &text);

// The three steps above, in this order: the text a loaded file shows in the editor.
QString normaliseLoadedText(QString text);

} // namespace LineBreaks

// Converts between the CR-LF text of the program and the editor's LF text.
QString toEditorLineBreaks(const QString &crlfText);
QString fromEditorText(const QString &editorText);

// Offsets in the CR-LF text against positions of the editor's store (one LF per line break),
// without building that text: its length, the offset of a position, and the position of an
// offset (one inside or after a CR-LF stays at the end of its line).
int crLfLength(const TextStore &store);
int crLfOffset(const TextStore &store, int position);
int positionOfCrLfOffset(const TextStore &store, int offset);
