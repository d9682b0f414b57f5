#include "SearchCycle.h"

#include "FindEngine.h"

namespace {

// Between two searches a cycle is new (0), before its wrap (1) or after it (3), as the plain
// cycle counts.
constexpr int beforeWrap = 1;
constexpr int afterWrap = 3;

} // namespace

CycleResult findInCycle(const SearchState &state, const QList<qsizetype> &documentSizes, int active,
                        qsizetype selStart, qsizetype selLength, const DocumentFinder &finder)
{
    CycleResult result;
    result.state = state;
    SearchState &s = result.state;
    const int count = int(documentSizes.size());
    auto fail = [&] {
        s.phase = 0;
        result.message = notFoundMessage(s.searchText);
        return result;
    };
    if (count == 0 || active < 0 || active >= count)
        return fail();

    qsizetype from = qBound(qsizetype(0), selStart, documentSizes[active]);
    // A cycle whose first document was closed since cannot end there: a new one begins.
    if (s.phase != beforeWrap && s.phase != afterWrap)
        s.phase = 0;
    if (s.startDocument < 0 || s.startDocument >= count)
        s.phase = 0;
    if (s.phase == 0) {
        s.startDocument = active;
        s.startPosition = int(from);
        s.phase = beforeWrap;
    } else {
        from += qMax(selLength, qsizetype(1));
    }

    // Each step searches one document and then moves on to the next; once the cycle has come
    // back to its first document after the wrap, it ends.
    int document = active;
    for (int step = 0; step <= count + 1; ++step) {
        const bool limited = s.phase == afterWrap && document == s.startDocument;
        const qsizetype before = limited ? s.startPosition : documentSizes[document] + 1;
        const TextMatch match = finder(document, from, before);
        if (match.found()) {
            result.found = true;
            result.document = document;
            result.match = match;
            return result;
        }
        if (limited)
            return fail();
        document = (document + 1) % count;
        from = 0;
        if (document == s.startDocument)
            s.phase = afterWrap;
    }
    return fail();
}
