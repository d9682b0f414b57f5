#pragma once

#include <QByteArray>
#include <QString>

// Documents are UTF-8 on disk, lossless for every byte: a byte that does not belong to a valid
// UTF-8 sequence becomes one lone surrogate U+DC80 to U+DCFF in the text and is written back
// as that same byte. So any file, a Windows-1252 one or one with NUL bytes included, loads and
// saves byte for byte.
namespace TextCodec {

QString decode(const QByteArray &bytes);

// The inverse of decode(). A lone surrogate that decode() never produces (U+D800 to U+DC7F,
// U+DD00 to U+DFFF) has no byte of its own and is written as U+FFFD.
QByteArray encode(QStringView text);
// encode() with every LF of `text` written as `lineBreak` and `end` written after the text:
// an editor's text (one LF per line break) goes to its file without a converted copy of it.
QByteArray encode(QStringView text, QByteArrayView lineBreak, QByteArrayView end);

// decode() for the editor: characters the editor widget would take for a line break rather
// than keep (U+2029 and the two frame markers U+FDD0, U+FDD1) stay as their bytes, so that
// they too reach the file again unchanged.
QString decodeForEditor(const QByteArray &bytes);
// decodeForEditor() with every line break (CR-LF, a lone LF, a lone CR) made one LF, the text
// box's own form, in the same single pass: a large file is not copied again to convert it.
// The string keeps room for `spare` more characters.
QString decodeForEditorWithLineFeeds(QByteArrayView bytes, qsizetype spare = 0);

} // namespace TextCodec
