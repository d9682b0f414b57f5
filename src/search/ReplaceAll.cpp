#include "ReplaceAll.h"

#include "FindEngine.h"

ReplaceAllResult replaceAllInText(const SearchState &state, const SearchableText &text,
                                  const QString &replacement)
{
    ReplaceAllResult result;
    // Found as a Find Next finds them; case is compared character by character, which keeps
    // every offset, so the occurrences are cut from the text itself.
    const SearchPattern pattern{state.searchText, state.matchCase, state.wholeWord};
    const qsizetype length = pattern.text.size();
    const qsizetype size = text.size();
    if (length == 0)
        return result;
    qsizetype copiedUpTo = 0;
    for (qsizetype at = text.find(pattern, 0, size); at >= 0; at = text.find(pattern, at, size)) {
        if (result.count == 0) {
            result.start = int(at);
            copiedUpTo = at;
        }
        result.replaced += text.text(copiedUpTo, at - copiedUpTo);
        result.replaced += replacement;
        ++result.count;
        at += length;
        copiedUpTo = at;
    }
    result.length = int(copiedUpTo) - result.start;
    return result;
}

QString replaceAllMessage(int count, const QString &searchText)
{
    if (count == 0)
        return notFoundMessage(searchText);
    if (count == 1)
        return QStringLiteral("1 occurrence replaced.");
    return QString::number(count) + QStringLiteral(" occurrences replaced.");
}
