#include "Utf8StreamDecoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Widens a run of ASCII at p into out, 16 bytes at a time, and returns how many bytes it took:
// a tool's output is mostly ASCII, and this is most of its decoding.
qsizetype widenAscii(const unsigned char *p, qsizetype size, char16_t *out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#else
    Q_UNUSED(p);
    Q_UNUSED(size);
    Q_UNUSED(out);
#endif
    return i;
}

constexpr char16_t loneSurrogate(unsigned char byte)
{
    return char16_t(0xDC00 + byte);
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether `byte` may stand at position `index` (1 to 3) of the sequence started by `lead`;
// the narrower second-byte ranges shut out overlong forms, surrogates and values past U+10FFFF.
bool validContinuation(unsigned char lead, int index, unsigned char byte)
{
    if (index == 1) {
        switch (lead) {
        case 0xE0:
            return byte >= 0xA0 && byte <= 0xBF;
        case 0xED:
            return byte >= 0x80 && byte <= 0x9F;
        case 0xF0:
            return byte >= 0x90 && byte <= 0xBF;
        case 0xF4:
            return byte >= 0x80 && byte <= 0x8F;
        default:
            break;
        }
    }
    return byte >= 0x80 && byte <= 0xBF;
}

} // namespace

// Written straight into the result, which cannot outgrow the bytes: every byte gives at most
// one UTF-16 unit, a four-byte character two.
QString Utf8StreamDecoder::decode(QByteArrayView bytes)
{
    QString text;
    decode(bytes, text);
    return text;
}

void Utf8StreamDecoder::decode(QByteArrayView bytes, QString &text)
{
    QByteArray joined;
    if (!m_pending.isEmpty()) {
        joined = std::exchange(m_pending, QByteArray()).append(bytes);
        bytes = joined;
    }

    text.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (const qsizetype ascii = widenAscii(p + i, size - i, out)) {
            i += ascii;
            out += ascii;
            continue;
        }
        const unsigned char lead = p[i];
        const int length = sequenceLength(lead);
        if (length == 1) {
            *out++ = lead;
            ++i;
            continue;
        }
        if (length == 0) {
            *out++ = loneSurrogate(lead);
            ++i;
            continue;
        }
        int valid = 1;
        while (valid < length && i + valid < size && validContinuation(lead, valid, p[i + valid]))
            ++valid;
        if (valid == length) {
            char32_t code = lead & (0x7F >> length);
            for (int k = 1; k < length; ++k)
                code = (code << 6) | (p[i + k] & 0x3F);
            if (QChar::requiresSurrogates(code)) {
                *out++ = QChar::highSurrogate(code);
                *out++ = QChar::lowSurrogate(code);
            } else {
                *out++ = char16_t(code);
            }
            i += length;
        } else if (i + valid == size) {
            // A character cut off by the end of this piece: wait for the rest.
            m_pending = bytes.sliced(i).toByteArray();
            break;
        } else {
            *out++ = loneSurrogate(lead);
            ++i;
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t *>(text.constData()));
}

QString Utf8StreamDecoder::flush()
{
    QString text;
    for (const char byte : std::as_const(m_pending))
        text.append(QChar(loneSurrogate(static_cast<unsigned char>(byte))));
    m_pending.clear();
    return text;
}

QByteArray encodeLosslessUtf8(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype start = 0; // start of the run of ordinary text not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        if (high && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // a pair: ordinary text
            continue;
        }
        if (u >= 0xDC80 && u <= 0xDCFF) {
            bytes += QStringView(text).mid(start, i - start).toUtf8();
            bytes += char(u - 0xDC00);
            start = i + 1;
        }
    }
    bytes += QStringView(text).mid(start).toUtf8();
    return bytes;
}
