#include "EditorText.h"

#include "documents/TextBox.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The pattern as the editor's text has it, each CR-LF one LF; none when it could match half
// of a line break there (an LF not after a CR, a CR at its end), which only the CR-LF form of
// the text shows.
std::optional<QString> editorFormOf(const QString &pattern)
{
    if (pattern.endsWith(u'\r'))
        return std::nullopt;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'\n' && (i == 0 || pattern[i - 1] != u'\r'))
            return std::nullopt;
    }
    return toEditorLineBreaks(pattern);
}

char16_t asciiUpperCase(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// Passes over the blocks of a text in which no occurrence can begin: blocks of ASCII without a
// unit whose upper case is the pattern's first unit, almost every block of a source file, each
// in a few vector instructions. A unit beyond ASCII is always a candidate; the exact test
// decides.
class CandidateFilter
{
public:
    static constexpr qsizetype block = 16;

    explicit CandidateFilter(char16_t first)
#if defined(__SSE2__)
        // An ASCII letter stands for its small form too: with 0x20 set, both read the same.
        : m_fold(_mm_set1_epi16(isAsciiLetter(first) ? 0x20 : 0))
        , m_first(_mm_set1_epi16(short(isAsciiLetter(first) ? first | 0x20 : first)))
#else
        : m_first(first)
#endif
    {}

    bool anyIn(const char16_t *units) const
    {
#if defined(__SSE2__)
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(_mm_or_si128(low, m_fold), m_first),
                                          _mm_cmpeq_epi16(_mm_or_si128(high, m_fold), m_first));
        const __m128i ascii =
            _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(short(0xFF80))),
                            _mm_setzero_si128());
        return _mm_movemask_epi8(hits) != 0 || _mm_movemask_epi8(ascii) != 0xFFFF;
#else
        bool candidate = false;
        for (qsizetype k = 0; k < block; ++k)
            candidate |= asciiUpperCase(units[k]) == m_first || units[k] >= 0x80;
        return candidate;
#endif
    }

private:
    static bool isAsciiLetter(char16_t c)
    {
        return c >= u'A' && c <= u'Z';
    }

#if defined(__SSE2__)
    __m128i m_fold;
    __m128i m_first;
#else
    char16_t m_first;
#endif
};

char16_t upperCaseAt(QStringView text, qsizetype i)
{
    const char16_t c = text.utf16()[i];
    return c < 0x80 ? asciiUpperCase(c) : UpperCaseUnitAt(text, i);
}

bool upperCaseReadsAt(QStringView text, QStringView wanted, qsizetype at)
{
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (upperCaseAt(text, at + i) != wanted[i].unicode())
            return false;
    }
    return true;
}

// The first position in [from, end) where the per-character upper case of `text` reads
// `wanted` (upper case itself); -1 when there is none.
qsizetype indexOfUpperCase(QStringView text, QStringView wanted, qsizetype from, qsizetype end)
{
    const qsizetype last = qMin(end, text.size() - wanted.size() + 1);
    const CandidateFilter filter(wanted[0].unicode());
    const char16_t *units = text.utf16();
    for (qsizetype at = from; at < last;) {
        if (last - at >= CandidateFilter::block && !filter.anyIn(units + at)) {
            at += CandidateFilter::block;
            continue;
        }
        for (const qsizetype blockEnd = qMin(last, at + CandidateFilter::block); at < blockEnd;
             ++at) {
            if (upperCaseReadsAt(text, wanted, at))
                return at;
        }
    }
    return -1;
}

// The same with the case as it is.
qsizetype indexOfExact(QStringView text, QStringView wanted, qsizetype from, qsizetype end)
{
    return text.first(qMin(text.size(), end + wanted.size() - 1)).indexOf(wanted, from);
}

} // namespace

EditorText::EditorText(const TextBox *box)
    : m_box(box)
{}

qsizetype EditorText::size() const
{
    return m_box ? m_box->textLength() : 0;
}

int EditorText::positionAtOrAfter(qsizetype offset) const
{
    const int clamped = int(qBound(qsizetype(0), offset, size()));
    const int position = m_box->toPosition(clamped);
    // An offset between a CR and its LF lies after the position of the line break.
    return m_box->toOffset(position) < clamped ? position + 1 : position;
}

QString EditorText::text(qsizetype offset, qsizetype count) const
{
    if (!m_box || count <= 0)
        return {};
    const int first = positionAtOrAfter(offset);
    const int last = positionAtOrAfter(offset + count);
    QString text = fromEditorText(m_box->store().text(first, last - first));
    // The range may begin with the LF of a line break and end with its CR.
    if (m_box->toOffset(first) > offset)
        text.prepend(u'\n');
    text.truncate(count);
    return text;
}

qsizetype EditorText::find(const SearchPattern &pattern, qsizetype from, qsizetype before) const
{
    if (!m_box || pattern.text.isEmpty())
        return -1;
    const std::optional<QString> inEditor = editorFormOf(pattern.text);
    if (!inEditor) {
        if (!m_copy)
            m_copy.emplace(m_box->text());
        return m_copy->find(pattern, from, before);
    }
    const QString wanted = pattern.matchCase ? *inEditor : UpperCasePerCharacter(*inEditor);
    const TextStore &store = m_box->store();
    // One view of the whole text: the store closes its gap if it lies inside, and nothing is
    // copied.
    const QStringView text = store.view(0, store.length());
    // A line break is one character here, and stays a delimiter for whole words.
    const qsizetype end = positionAtOrAfter(before);
    for (qsizetype at = positionAtOrAfter(from);; ++at) {
        at = pattern.matchCase ? indexOfExact(text, wanted, at, end)
                               : indexOfUpperCase(text, wanted, at, end);
        if (at < 0)
            return -1;
        if (!pattern.wholeWord || IsWholeWordAt(text, at, wanted.size()))
            return m_box->toOffset(int(at));
    }
}
