/*
 * Flattens the marks of every window into one list of places, sorts it by window, line and column,
 * and binary-searches that list from the caret, wrapping round at either end.
 */
#include "MarkWalk.h"

#include <algorithm>
#include <tuple>

namespace {

auto key(const MarkPlace &place)
{
    return std::tuple(place.window, place.line, place.column);
}

} // namespace

std::optional<MarkPlace> nextMark(const QList<TextMarks> &marks, const MarkPlace &from,
                                  bool forward)
{
    QList<MarkPlace> places;
    for (int window = 0; window < marks.size(); ++window) {
        for (const TextMark &mark : marks[window])
            places.append({window, mark.line, mark.column});
    }
    if (places.isEmpty())
        return std::nullopt;
    const auto before = [](const MarkPlace &a, const MarkPlace &b) { return key(a) < key(b); };
    std::sort(places.begin(), places.end(), before);
    if (forward) {
        // upper_bound skips every place equal to the caret, so marks at the same place count once;
        // e.g. places (0,3,1) and (0,7,2) with the caret at (0,3,1) give (0,7,2), and from (0,7,2)
        // wrap to (0,3,1).
        const auto next = std::upper_bound(places.cbegin(), places.cend(), from, before);
        return next == places.cend() ? places.first() : *next;
    }
    const auto next = std::lower_bound(places.cbegin(), places.cend(), from, before);
    // lower_bound finds the first place not before the caret, so the one before it lies strictly
    // before; at the start, the last place is taken.
    return next == places.cbegin() ? places.last() : *std::prev(next);
}
