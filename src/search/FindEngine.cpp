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

void UpperCasePerCharacterInto(QStringView text, char16_t *out)
{
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, in[i + 1]));
            const bool fits = QChar::requiresSurrogates(upper);
            out[i] = fits ? QChar::highSurrogate(upper) : c;
            out[i + 1] = fits ? QChar::lowSurrogate(upper) : in[i + 1];
            ++i;
        } else {
            // A mapping that would need a second code unit keeps the character as it is.
            const char32_t upper = QChar::toUpper(char32_t(c));
            out[i] = QChar::requiresSurrogates(upper) ? c : char16_t(upper);
        }
    }
}

QString UpperCasePerCharacter(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    UpperCasePerCharacterInto(text, reinterpret_cast<char16_t *>(upper.data()));
    return upper;
}

TextSnapshot::TextSnapshot(QString text)
    : m_text(std::move(text))
{}

QStringView TextSnapshot::upperText() const
{
    if (!m_hasUpper) {
        m_upper = UpperCasePerCharacter(m_text);
        m_hasUpper = true;
    }
    return m_upper;
}

QString NotFoundMessage(const QString &searchText)
{
    return QStringLiteral("Cannot find \"") + searchText + QLatin1Char('"');
}

bool IsWholeWordAt(QStringView text, qsizetype position, qsizetype length)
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

FindResult FindInText(const SearchState &state, const SearchableText &source, int selStart,
                      int selLength)
{
    FindResult result;
    result.state = state;
    SearchState &s = result.state;
    s.Phase = phaseForKind(s.Phase, s.WholeWord);

    // Only the form the comparison needs is read: upper case when case is ignored. Delimiters
    // have no case, so the whole-word test reads the same form.
    const QStringView compared = s.MatchCase ? source.text() : source.upperText();
    const QString wanted = s.MatchCase ? s.SearchText : UpperCasePerCharacter(s.SearchText);
    const qsizetype length = wanted.size();
    const qsizetype from = qBound(qsizetype(0), qsizetype(selStart), compared.size());

    // Stepping over the match just found: the selection holds the search text, in any case.
    const bool matchSelected =
        selLength == length &&
        UpperCasePerCharacter(compared.mid(from, selLength)) == UpperCasePerCharacter(s.SearchText);
    const qsizetype continuePoint = from + (matchSelected ? 1 : 0);
    qsizetype pastCandidate = 0;

    // The first occurrence at or after `start`; with the end limit only occurrences that
    // begin before StartPosition count, the first part of the cycle having covered the rest.
    auto search = [&](qsizetype start, bool endLimit) -> qsizetype {
        if (length == 0)
            return -1;
        QStringView range = compared;
        if (endLimit) {
            const qsizetype limit = qMax(qsizetype(0), qsizetype(s.StartPosition));
            range = compared.first(qMin(compared.size(), limit + length - 1));
        }
        if (start > range.size())
            return -1;
        const qsizetype found = range.indexOf(QStringView(wanted), start);
        if (found >= 0)
            pastCandidate = found + 1;
        return found;
    };
    auto accept = [&](qsizetype position, int phase) {
        s.Phase = phase;
        result.found = true;
        result.matchStart = int(position);
        result.matchLength = int(length);
        return result;
    };
    auto fail = [&] {
        s.Phase = 0;
        result.found = false;
        result.message = NotFoundMessage(s.SearchText);
        return result;
    };
    auto wholeWord = [&](qsizetype position) { return IsWholeWordAt(compared, position, length); };

    // Every step either ends the search or moves it strictly forward through the text (the
    // scanning steps continue past the occurrence they rejected), so the loop always ends.
    for (;;) {
        const int mode = s.Phase + (s.WholeWord ? 4 : 0);
        qsizetype p = -1;
        switch (mode) {
        case 0:
            s.StartPosition = int(from);
            p = search(from, false);
            if (p < 0) {
                s.Phase = 2;
                continue;
            }
            return accept(p, 1);
        case 1:
            p = search(continuePoint, false);
            if (p < 0) {
                s.Phase = 2;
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
            s.StartPosition = int(from);
            p = search(from, false);
            if (p < 0) {
                s.Phase = 3;
                continue;
            }
            if (!wholeWord(p)) {
                s.Phase = 1;
                continue;
            }
            return accept(p, 2);
        case 5:
            p = search(pastCandidate, false);
            if (p < 0) {
                s.Phase = 3;
                continue;
            }
            if (!wholeWord(p))
                continue;
            return accept(p, 2);
        case 6:
            p = search(continuePoint, false);
            if (p < 0) {
                s.Phase = 3;
                continue;
            }
            if (!wholeWord(p)) {
                s.Phase = 1;
                continue;
            }
            return accept(p, 2);
        case 7:
            p = search(0, true);
            if (p < 0)
                return fail();
            if (!wholeWord(p)) {
                s.Phase = 4;
                continue;
            }
            return accept(p, 5);
        case 8:
            p = search(pastCandidate, true);
            if (p < 0)
                return fail();
            if (!wholeWord(p))
                continue;
            return accept(p, 5);
        case 9:
            p = search(continuePoint, true);
            if (p < 0)
                return fail();
            if (!wholeWord(p)) {
                s.Phase = 4;
                continue;
            }
            return accept(p, 5);
        default:
            s.Phase = 0;
            continue;
        }
    }
}
