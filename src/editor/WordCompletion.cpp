#include "WordCompletion.h"

#include "JavaLexer.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace WordCompletion {
namespace {

// A character of a Java word; a table for ASCII, since every character of a large text is
// looked at.
const std::array<bool, 128> asciiWordCharacters = [] {
    std::array<bool, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
    return table;
}();

bool isWordCharacter(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit < 128)
        return asciiWordCharacters[unit];
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate() ||
           c.category() == QChar::Symbol_Currency || c.category() == QChar::Punctuation_Connector;
}

// Calls `found(start, end)` for each word of `text` that starts in [from, to) with `prefix`
// and is longer; a word may run on past `to`. The prefix is looked for with the library's
// fast search and the word around it only then: most of a large text is never looked at
// character by character.
template <typename Found>
void forEachMatch(QStringView text, qsizetype from, qsizetype to, QStringView prefix, Found found)
{
    const QStringView searched = text.left(std::min(text.size(), to + prefix.size() - 1));
    const QChar *chars = text.data();
    qsizetype i = from;
    while (true) {
        const qsizetype start = searched.indexOf(prefix, i);
        if (start < 0)
            return;
        i = start + 1;
        if (start > 0 && isWordCharacter(chars[start - 1]))
            continue; // inside a word
        qsizetype end = start + prefix.size();
        while (end < text.size() && isWordCharacter(chars[end]))
            ++end;
        if (end - start > prefix.size())
            found(start, end);
        i = end;
    }
}

template <typename Found> void forEachMatch(QStringView text, QStringView prefix, Found found)
{
    forEachMatch(text, 0, text.size(), prefix, found);
}

// The last few words seen: a word that recurs line after line ("String", "System") is
// recognised without a look into the hash of the words taken.
class RecentWords
{
public:
    bool seen(QStringView word)
    {
        for (const QStringView recent : m_words) {
            if (recent == word)
                return true;
        }
        m_words[m_next] = word;
        m_next = (m_next + 1) % m_words.size();
        return false;
    }

private:
    std::array<QStringView, 4> m_words{};
    size_t m_next = 0;
};

} // namespace

int prefixStart(QStringView text, int caret)
{
    int start = caret;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    return start;
}

QStringList candidates(QStringView text, int caret, QStringView prefix,
                       const QList<QStringView> &others, qsizetype limit)
{
    QStringList words;
    if (prefix.isEmpty() || prefix.front().isDigit())
        return words;
    QHash<QStringView, bool> taken;
    const auto add = [&](QStringView word) {
        if (words.size() >= limit || taken.contains(word))
            return;
        taken.insert(word, true);
        words.append(word.toString());
    };

    // The text in rings around the caret, nearest first: the words that start in a ring are
    // sorted by their distance, and once the list is full the rest of the text is not read,
    // so a large document costs what its words near the caret cost.
    constexpr qsizetype ring = qsizetype(32) * 1024;
    QList<std::pair<qsizetype, QStringView>> found;
    QList<std::pair<qsizetype, qsizetype>> before;
    for (qsizetype reach = 0; words.size() < limit; reach += ring) {
        const qsizetype beforeTo = caret - reach;
        const qsizetype afterFrom = caret + reach;
        if (beforeTo <= 0 && afterFrom >= text.size())
            break;
        found.clear();
        // Nearest first on each side, so that a word seen just before on that side was at
        // least as near and can be passed over.
        const auto collect = [&](RecentWords &recent, qsizetype start, qsizetype end) {
            if (start <= caret && caret <= end)
                return; // the word being typed
            if (recent.seen(text.mid(start, end - start)))
                return;
            found.append(
                {start > caret ? start - caret : caret - end, text.mid(start, end - start)});
        };
        if (beforeTo > 0) {
            before.clear();
            forEachMatch(text, std::max<qsizetype>(0, beforeTo - ring), beforeTo, prefix,
                         [&](qsizetype start, qsizetype end) {
                             before.append({start, end});
                         });
            RecentWords recent;
            for (auto it = before.crbegin(); it != before.crend(); ++it)
                collect(recent, it->first, it->second);
        }
        if (afterFrom < text.size()) {
            RecentWords recent;
            forEachMatch(text, afterFrom, std::min(text.size(), afterFrom + ring), prefix,
                         [&](qsizetype start, qsizetype end) { collect(recent, start, end); });
        }
        std::sort(found.begin(), found.end());
        for (const auto &[distance, word] : found)
            add(word);
    }
    for (const QStringView other : others) {
        if (words.size() >= limit)
            break;
        RecentWords recent;
        forEachMatch(other, prefix, [&](qsizetype start, qsizetype end) {
            if (!recent.seen(other.mid(start, end - start)))
                add(other.mid(start, end - start));
        });
    }
    const QStringList keywords = JavaLexer::keywords();
    for (const QString &keyword : keywords) {
        if (keyword.size() > prefix.size() && keyword.startsWith(prefix))
            add(keyword);
    }
    return words;
}

} // namespace WordCompletion
