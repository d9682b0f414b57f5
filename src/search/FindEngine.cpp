#include "FindEngine.h"

namespace {

constexpr char16_t delimiterChars[] = u" '\"+-*/=!<>.,;:()[]{}\\\t\r\n";

} // namespace

const QStringView WordDelimiters(delimiterChars, std::size(delimiterChars) - 1);

SearchState &searchState()
{
    static SearchState state;
    return state;
}

char16_t upperCaseUnitAt(QStringView text, qsizetype index)
{
    const char16_t c = text.utf16()[index];
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
    // A surrogate pair is upper-cased as the one character it makes, a lone surrogate stays.
    char32_t character = c;
    if (QChar::isHighSurrogate(c) && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        character = QChar::surrogateToUcs4(c, text[index + 1].unicode());
    else if (QChar::isLowSurrogate(c) && index > 0 && text[index - 1].isHighSurrogate())
        character = QChar::surrogateToUcs4(text[index - 1].unicode(), c);
    const char32_t upper = QChar::toUpper(character);
    // A mapping that would change the number of units keeps the character as it is.
    if (QChar::requiresSurrogates(upper) != QChar::requiresSurrogates(character))
        return c;
    if (!QChar::requiresSurrogates(upper))
        return char16_t(upper);
    return QChar::isHighSurrogate(c) ? QChar::highSurrogate(upper) : QChar::lowSurrogate(upper);
}

QString upperCasePerCharacter(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(upper.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = upperCaseUnitAt(text, i);
    return upper;
}

TextSnapshot::TextSnapshot(QString text)
    : m_text(std::move(text))
{}

QString TextSnapshot::text(qsizetype offset, qsizetype count) const
{
    return m_text.mid(offset, count);
}

QStringView TextSnapshot::upperText() const
{
    if (!m_hasUpper) {
        m_upper = upperCasePerCharacter(m_text);
        m_hasUpper = true;
    }
    return m_upper;
}

qsizetype TextSnapshot::find(const SearchPattern &pattern, qsizetype from, qsizetype before) const
{
    const QStringView compared = pattern.matchCase ? QStringView(m_text) : upperText();
    const QString wanted = pattern.matchCase ? pattern.text : upperCasePerCharacter(pattern.text);
    const qsizetype length = wanted.size();
    if (length == 0)
        return -1;
    // Only occurrences that start before `before` lie wholly in the range.
    const QStringView range =
        compared.first(qBound(qsizetype(0), before + length - 1, compared.size()));
    for (qsizetype at = range.indexOf(QStringView(wanted), from); at >= 0;
         at = range.indexOf(QStringView(wanted), at + 1)) {
        if (!pattern.wholeWord || isWholeWordAt(compared, at, length))
            return at;
    }
    return -1;
}

QString notFoundMessage(const QString &searchText)
{
    return QStringLiteral("Cannot find \"") + searchText + QLatin1Char('"');
}

bool isWholeWordAt(QStringView text, qsizetype position, qsizetype length)
{
    const qsizetype after = position + length;
    const bool delimitedBefore = position <= 0 || WordDelimiters.contains(text[position - 1]);
    const bool delimitedAfter = after >= text.size() || WordDelimiters.contains(text[after]);
    return delimitedBefore && delimitedAfter;
}

namespace {

// A cycle's phases count differently for plain searches (0, 1, 3 between two searches) and
// whole-word searches (0, 2, 5). When the user switches Find Whole Word Only during a cycle,
// the kept phase is read as the same stage of the cycle in the other kind of search, so the
// cycle goes on where it stood instead of jumping to its wrapped part or testing whole words
// that are no longer asked for.
int phaseForKind(int phase, bool wholeWord)
{
    if (phase < 0 || phase > 5)
        return 0;
    if (wholeWord) {
        if (phase == 1)
            return 2;
        if (phase == 3)
            return 5;
    } else {
        if (phase == 2)
            return 1;
        if (phase == 4 || phase == 5)
            return 3;
    }
    return phase;
}

} // namespace

FindResult findInText(const SearchState &state, const SearchableText &source, int selStart,
                      int selLength)
{
    FindResult result;
    result.state = state;
    SearchState &s = result.state;
    s.phase = phaseForKind(s.phase, s.wholeWord);

    const qsizetype length = s.searchText.size();
    const qsizetype size = source.size();
    const qsizetype from = qBound(qsizetype(0), qsizetype(selStart), size);

    // Stepping over the match just found: the selection holds the search text, in any case.
    const bool matchSelected =
        selLength == length &&
        upperCasePerCharacter(source.text(from, qMin(qsizetype(selLength), size - from))) ==
            upperCasePerCharacter(s.searchText);
    const qsizetype continuePoint = from + (matchSelected ? 1 : 0);
    qsizetype pastCandidate = 0;

    // The first occurrence at or after `start` (with `wholeWordOnly`, the first whole word);
    // with the end limit only occurrences that begin before StartPosition count, the first
    // part of the cycle having covered the rest.
    auto search = [&](qsizetype start, bool endLimit, bool wholeWordOnly = false) -> qsizetype {
        if (length == 0)
            return -1;
        const qsizetype before = endLimit ? qMax(qsizetype(0), qsizetype(s.startPosition)) : size;
        const qsizetype found =
            source.find(SearchPattern{s.searchText, s.matchCase, wholeWordOnly}, start, before);
        if (found >= 0)
            pastCandidate = found + 1;
        return found;
    };
    auto accept = [&](qsizetype position, int phase) {
        s.phase = phase;
        result.found = true;
        result.matchStart = int(position);
        result.matchLength = int(length);
        return result;
    };
    auto fail = [&] {
        s.phase = 0;
        result.found = false;
        result.message = notFoundMessage(s.searchText);
        return result;
    };
    // Delimiters have no case: the text as it is tells.
    auto wholeWord = [&](qsizetype position) {
        const qsizetype first = qMax(qsizetype(0), position - 1);
        const qsizetype end = qMin(size, position + length + 1);
        return isWholeWordAt(source.text(first, end - first), position - first, length);
    };

    // Every step either ends the search or moves it strictly forward through the text (the
    // scanning steps pass over the occurrences that are not whole words), so the loop always
    // ends.
    for (;;) {
        const int mode = s.phase + (s.wholeWord ? 4 : 0);
        qsizetype p = -1;
        switch (mode) {
        case 0:
            s.startPosition = int(from);
            p = search(from, false);
            if (p < 0) {
                s.phase = 2;
                continue;
            }
            return accept(p, 1);
        case 1:
            p = search(continuePoint, false);
            if (p < 0) {
                s.phase = 2;
                continue;
            }
            return accept(p, 1);
        case 2:
            p = search(0, true);
            if (p < 0)
                return fail();
            return accept(p, 3);
        case 3:
            p = search(continuePoint, true);
            if (p < 0)
                return fail();
            return accept(p, 3);
        case 4:
            s.startPosition = int(from);
            p = search(from, false);
            if (p < 0) {
                s.phase = 3;
                continue;
            }
            if (!wholeWord(p)) {
                s.phase = 1;
                continue;
            }
            return accept(p, 2);
        case 5:
            p = search(pastCandidate, false, true);
            if (p < 0) {
                s.phase = 3;
                continue;
            }
            return accept(p, 2);
        case 6:
            p = search(continuePoint, false);
            if (p < 0) {
                s.phase = 3;
                continue;
            }
            if (!wholeWord(p)) {
                s.phase = 1;
                continue;
            }
            return accept(p, 2);
        case 7:
            p = search(0, true);
            if (p < 0)
                return fail();
            if (!wholeWord(p)) {
                s.phase = 4;
                continue;
            }
            return accept(p, 5);
        case 8:
            p = search(pastCandidate, true, true);
            if (p < 0)
                return fail();
            return accept(p, 5);
        case 9:
            p = search(continuePoint, true);
            if (p < 0)
                return fail();
            if (!wholeWord(p)) {
                s.phase = 4;
                continue;
            }
            return accept(p, 5);
        default:
            s.phase = 0;
            continue;
        }
    }
}
