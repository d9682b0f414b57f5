#include "TextCodec.h"

#include "LargeBuffers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextCodec {
namespace {

constexpr char16_t firstEscape = 0xDC80; // stands for byte 0x80; 0xDCFF for byte 0xFF

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Length and code point of the valid UTF-8 sequence at data[i], or 0 when there is none:
// overlong forms, surrogates, values above U+10FFFF and cut-off sequences are not valid.
int validSequence(const unsigned char *data, qsizetype i, qsizetype size, char32_t &cp)
{
    const unsigned char b0 = data[i];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int length = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (size - i < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char b = data[i + k];
        if (!isContinuation(b))
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

bool editorTakesAsBreak(char32_t cp)
{
    return cp == 0x2029 || cp == 0xFDD0 || cp == 0xFDD1;
}

QString decodeBytes(QByteArrayView bytes, bool forEditor, bool lineFeeds = false,
                    qsizetype spare = 0)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two). The spare
    // room is only reserved: its pages are touched when it is used.
    QString text(size + spare, Qt::Uninitialized);
    LargeBuffers::adviseHugePages(text.data(), text.size() * qsizetype(sizeof(QChar)));
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const begin = out;
    for (qsizetype i = 0; i < size;) {
        if (data[i] < 0x80) {
            if (lineFeeds && data[i] == '\r') {
                *out++ = u'\n';
                i += (i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
                continue;
            }
            *out++ = data[i++];
            continue;
        }
        char32_t cp = 0;
        const int length = validSequence(data, i, size, cp);
        if (length == 0 || (forEditor && editorTakesAsBreak(cp))) {
            // Every byte of an invalid (or kept) sequence stands for itself.
            const int count = length == 0 ? 1 : length;
            for (int k = 0; k < count; ++k)
                *out++ = char16_t(firstEscape + data[i + k] - 0x80);
            i += count;
            continue;
        }
        if (cp >= 0x10000) {
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
        } else {
            *out++ = char16_t(cp);
        }
        i += length;
    }
    text.truncate(out - begin);
    return text;
}

int utf8Length(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

char *putUtf8(char *out, char32_t cp)
{
    switch (utf8Length(cp)) {
    case 1:
        *out++ = char(cp);
        break;
    case 2:
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
        break;
    case 3:
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
        break;
    default:
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
        break;
    }
    return out;
}

// The units at text[i] as one code point, or as the byte a lone escape stands for
// (rawByte), and how many units they take.
struct Unit {
    int units;
    char32_t cp;
    int rawByte; // -1 when cp holds the character
};

Unit unitAt(const char16_t *text, qsizetype i, qsizetype size)
{
    const char16_t c = text[i];
    if (!QChar::isSurrogate(c))
        return {1, c, -1};
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1]))
        return {2, QChar::surrogateToUcs4(c, text[i + 1]), -1};
    if (c >= firstEscape && c <= firstEscape + 0x7F)
        return {1, 0, 0x80 + (c - firstEscape)};
    return {1, 0xFFFD, -1};
}

// The text is encoded a block of units at a time. A block of plain ASCII without a line break
// to widen, most blocks of a source file, takes a few vector instructions, so that encoding a
// large file costs little beside writing it; any other block goes unit by unit.
constexpr int block = 16;

struct BlockKind {
    bool ascii;
    int lineFeeds;
};

BlockKind kindOfBlock(const char16_t *units)
{
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8));
    const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i none = _mm_setzero_si128();
    const __m128i ascii =
        _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), beyondAscii), none);
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i lineFeeds =
        _mm_packs_epi16(_mm_cmpeq_epi16(low, lineFeed), _mm_cmpeq_epi16(high, lineFeed));
    return {_mm_movemask_epi8(ascii) == 0xFFFF,
            __builtin_popcount(unsigned(_mm_movemask_epi8(lineFeeds)))};
#else
    unsigned seen = 0;
    int lineFeeds = 0;
    for (int k = 0; k < block; ++k) {
        seen |= units[k];
        lineFeeds += units[k] == u'\n' ? 1 : 0;
    }
    return {seen < 0x80, lineFeeds};
#endif
}

// The units of a block of ASCII as bytes.
void narrowBlock(const char16_t *units, char *out)
{
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(low, high));
#else
    for (int k = 0; k < block; ++k)
        out[k] = char(units[k]);
#endif
}

bool isSurrogate(char16_t c)
{
    return (c & 0xF800) == 0xD800;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    return decodeBytes(bytes, false);
}

QString decodeForEditor(const QByteArray &bytes)
{
    return decodeBytes(bytes, true);
}

QString decodeForEditorWithLineFeeds(QByteArrayView bytes, qsizetype spare)
{
    return decodeBytes(bytes, true, true, spare);
}

QByteArray encode(QStringView text)
{
    return encode(text, "\n", {});
}

QByteArray encode(QStringView text, QByteArrayView lineBreak, QByteArrayView end)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    const qsizetype widening = lineBreak.size() - 1; // bytes added to each LF
    // Measured first, so a long text is written in one allocation.
    qsizetype length = end.size();
    for (qsizetype i = 0; i < size;) {
        if (size - i >= block) {
            if (const BlockKind kind = kindOfBlock(data + i); kind.ascii) {
                length += block + kind.lineFeeds * widening;
                i += block;
                continue;
            }
        }
        for (const qsizetype blockEnd = qMin(size, i + block); i < blockEnd;) {
            const Unit u = unitAt(data, i, size);
            length += u.cp == u'\n' ? lineBreak.size() : u.rawByte >= 0 ? 1 : utf8Length(u.cp);
            i += u.units;
        }
    }

    QByteArray bytes(length, Qt::Uninitialized);
    LargeBuffers::adviseHugePages(bytes.data(), bytes.size());
    char *out = bytes.data();
    for (qsizetype i = 0; i < size;) {
        if (size - i >= block) {
            if (const BlockKind kind = kindOfBlock(data + i);
                kind.ascii && (kind.lineFeeds == 0 || widening == 0)) {
                narrowBlock(data + i, out);
                out += block;
                i += block;
                continue;
            }
        }
        for (const qsizetype blockEnd = qMin(size, i + block); i < blockEnd;) {
            const char16_t c = data[i];
            if (c == u'\n') {
                for (const char b : lineBreak)
                    *out++ = b;
                ++i;
            } else if (!isSurrogate(c)) {
                out = putUtf8(out, c);
                ++i;
            } else {
                const Unit u = unitAt(data, i, size);
                if (u.rawByte >= 0)
                    *out++ = char(u.rawByte);
                else
                    out = putUtf8(out, u.cp);
                i += u.units;
            }
        }
    }
    for (const char b : end)
        *out++ = b;
    return bytes;
}

} // namespace TextCodec
