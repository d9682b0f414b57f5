#include "ReplaceAll.h"

#include "FindEngine.h"

ReplaceAllResult ReplaceAllInText(const SearchState &state, const SearchableText &text,
                                  const QString &replacement)
{
    ReplaceAllResult result;
    // Compared as a Find Next compares: in upper case when case is ignored, which keeps every
    // offset, so the occurrences are cut from the text itself.
    const QStringView compared = state.MatchCase ? text.text() : text.upperText();
    const QString wanted =
        state.MatchCase ? state.SearchText : UpperCasePerCharacter(state.SearchText);
    const qsizetype length = wanted.size();
    if (length == 0)
        return result;
    qsizetype copiedUpTo = 0;
    for (qsizetype at = compared.indexOf(QStringView(wanted)); at >= 0;
         at = compared.indexOf(QStringView(wanted), at)) {
        if (state.WholeWord && !IsWholeWordAt(compared, at, length)) {
            ++at;
            continue;
        }
        if (result.count == 0) {
            result.start = int(at);
            copiedUpTo = at;
        }
        result.replaced += text.text().sliced(copiedUpTo, at - copiedUpTo);
        result.replaced += replacement;
        ++result.count;
        at += length;
        copiedUpTo = at;
    }
    result.length = int(copiedUpTo) - result.start;
    return result;
}

QString ReplaceAllMessage(int count, const QString &searchText)
{
    if (count == 0)
        return NotFoundMessage(searchText);
    if (count == 1)
        return QStringLiteral("1 occurrence replaced.");
    return QString::number(count) + QStringLiteral(" occurrences replaced.");
}
