#include "EditorText.h"

#include "documents/LineBreaks.h"
#include "editor/TextStore.h"

#include <QtAlgorithms>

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

// Finds where in a block of units an occurrence may begin: where the unit and the next one
// may read as the pattern's first two units in upper case. An ASCII unit is told exactly; a
// unit beyond ASCII always may, and the exact test decides. In a source file few positions
// are left, and a block is sorted out in a few vector instructions.
class CandidateFilter
{
public:
    static constexpr qsizetype block = 16;

    // `wanted` is upper case; with one unit only, the next unit is not looked at.
    explicit CandidateFilter(QStringView wanted)
        : m_first(wanted[0].unicode())
        , m_second(wanted.size() > 1 ? wanted[1].unicode() : 0)
        , m_twoUnits(wanted.size() > 1)
    {}

    // One bit for each position of the block at `units`, lowest first. With a pattern of two
    // units or more the unit after the block is read too.
    unsigned candidatesIn(const char16_t *units) const
    {
#if defined(__SSE2__)
        __m128i low = mayRead(load(units), m_first);
        __m128i high = mayRead(load(units + 8), m_first);
        if (m_twoUnits) {
            low = _mm_and_si128(low, mayRead(load(units + 1), m_second));
            high = _mm_and_si128(high, mayRead(load(units + 9), m_second));
        }
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
        unsigned candidates = 0;
        for (qsizetype k = 0; k < block; ++k) {
            if (mayRead(units[k], m_first) && (!m_twoUnits || mayRead(units[k + 1], m_second)))
                candidates |= 1u << k;
        }
        return candidates;
#endif
    }

private:
#if defined(__SSE2__)
    static __m128i load(const char16_t *units)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    }

    // All ones in each lane whose unit may read `wanted` in upper case.
    static __m128i mayRead(__m128i units, char16_t wanted)
    {
        // An ASCII letter stands for its small form too: with 0x20 set, both read the same.
        const bool letter = wanted >= u'A' && wanted <= u'Z';
        const __m128i folded = _mm_or_si128(units, _mm_set1_epi16(letter ? 0x20 : 0));
        const __m128i same =
            _mm_cmpeq_epi16(folded, _mm_set1_epi16(short(wanted | (letter ? 0x20 : 0))));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))),
                                              _mm_setzero_si128());
        return _mm_or_si128(same, _mm_andnot_si128(ascii, _mm_set1_epi16(-1)));
    }
#else
    static bool mayRead(char16_t unit, char16_t wanted)
    {
        return unit >= 0x80 || asciiUpperCase(unit) == wanted;
    }
#endif

    char16_t m_first;
    char16_t m_second;
    bool m_twoUnits;
};

char16_t upperCaseAt(QStringView text, qsizetype i)
{
    const char16_t c = text.utf16()[i];
    return c < 0x80 ? asciiUpperCase(c) : upperCaseUnitAt(text, i);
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
    const CandidateFilter filter(wanted);
    const char16_t *units = text.utf16();
    qsizetype at = from;
    // A whole block and the unit after it lie in the text: last <= size - wanted.size() + 1.
    for (; last - at >= CandidateFilter::block; at += CandidateFilter::block) {
        for (unsigned candidates = filter.candidatesIn(units + at); candidates != 0;
             candidates &= candidates - 1) {
            const qsizetype candidate = at + qCountTrailingZeroBits(candidates);
            if (upperCaseReadsAt(text, wanted, candidate))
                return candidate;
        }
    }
    for (; at < last; ++at) {
        if (upperCaseReadsAt(text, wanted, at))
            return at;
    }
    return -1;
}

// The same with the case as it is.
qsizetype indexOfExact(QStringView text, QStringView wanted, qsizetype from, qsizetype end)
{
    return text.first(qMin(text.size(), end + wanted.size() - 1)).indexOf(wanted, from);
}

} // namespace

EditorText::EditorText(const TextStore *store)
    : m_store(store)
{}

qsizetype EditorText::size() const
{
    return m_store ? crLfLength(*m_store) : 0;
}

int EditorText::positionAtOrAfter(qsizetype offset) const
{
    const int clamped = int(qBound(qsizetype(0), offset, size()));
    const int position = positionOfCrLfOffset(*m_store, clamped);
    // An offset between a CR and its LF lies after the position of the line break.
    return crLfOffset(*m_store, position) < clamped ? position + 1 : position;
}

QString EditorText::text(qsizetype offset, qsizetype count) const
{
    if (!m_store || count <= 0)
        return {};
    const int first = positionAtOrAfter(offset);
    const int last = positionAtOrAfter(offset + count);
    QString text = fromEditorText(m_store->text(first, last - first));
    // The range may begin with the LF of a line break and end with its CR.
    if (crLfOffset(*m_store, first) > offset)
        text.prepend(u'\n');
    text.truncate(count);
    return text;
}

qsizetype EditorText::find(const SearchPattern &pattern, qsizetype from, qsizetype before) const
{
    if (!m_store || pattern.text.isEmpty())
        return -1;
    const std::optional<QString> inEditor = editorFormOf(pattern.text);
    if (!inEditor) {
        if (!m_copy)
            m_copy.emplace(fromEditorText(m_store->text()));
        return m_copy->find(pattern, from, before);
    }
    const QString wanted = pattern.matchCase ? *inEditor : upperCasePerCharacter(*inEditor);
    const TextStore &store = *m_store;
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
        if (!pattern.wholeWord || isWholeWordAt(text, at, wanted.size()))
            return crLfOffset(*m_store, int(at));
    }
}
