#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Decodes a byte stream that arrives in pieces as UTF-8, losing nothing: a byte that is not
// part of valid UTF-8 becomes one lone surrogate (U+DC80 to U+DCFF, the byte's value plus
// 0xDC00), and a character split between two pieces is held back until it is whole.
class Utf8StreamDecoder
{
public:
    // The text of `bytes` after what was held back; an incomplete character at the end is
    // kept for the next call.
    QString decode(QByteArrayView bytes);
    // The same, written over `text`, which keeps its room when no one else shares it.
    void decode(QByteArrayView bytes, QString &text);
    // What is still held back, as lone surrogates; the decoder is empty afterwards.
    QString flush();
    // Bytes held back (at most 3). Each byte held or given produces at most one UTF-16 unit,
    // except a four-byte character, which gives two.
    int pending() const { return int(m_pending.size()); }

private:
    QByteArray m_pending;
};

// The bytes of a text decoded as above: lone surrogates U+DC80 to U+DCFF become their byte
// again, everything else UTF-8.
QByteArray encodeLosslessUtf8(const QString &text);
