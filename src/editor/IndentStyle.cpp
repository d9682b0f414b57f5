#include "IndentStyle.h"

#include "TextStore.h"

#include <algorithm>
#include <array>

namespace IndentStyle {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The widest step between two lines taken for a level of indentation.
constexpr int WidestStep = 8;

} // namespace

QStringView leadingBlanks(QStringView line)
{
    qsizetype end = 0;
    while (end < line.size() && isBlank(line[end]))
        ++end;
    return line.first(end);
}

QStringView oneLevelLess(QStringView blanks, QStringView unit, int tabColumns)
{
    if (!unit.isEmpty() && blanks.endsWith(unit))
        return blanks.chopped(unit.size());
    if (blanks.endsWith(u'\t'))
        return blanks.chopped(1);
    // Spaces short of a unit, or spaces where the unit is a tab: back by the unit's width.
    const qsizetype width = unit == u"\t" ? tabColumns : unit.size();
    qsizetype keep = blanks.size();
    while (keep > 0 && blanks.size() - keep < width && blanks[keep - 1] == u' ')
        --keep;
    return blanks.first(keep);
}

std::optional<QString> detectUnit(const TextStore &text)
{
    int tabLines = 0;
    int spaceLines = 0;
    // How often each step of spaces into a deeper line occurs.
    std::array<int, WidestStep + 1> steps{};
    // The spaces of the last line that counts, or -1 when it began with a tab.
    int previous = 0;
    const int lines = std::min(text.lineCount(), SampledLines);
    for (int line = 0; line < lines; ++line) {
        const int start = text.lineStart(line);
        const int end = text.lineEnd(line);
        int position = start;
        bool tab = false;
        while (position < end && isBlank(text.at(position))) {
            tab = tab || text.at(position) == u'\t';
            ++position;
        }
        if (position == end || text.at(position) == u'*')
            continue;
        const int width = position - start;
        if (width > 0 && text.at(start) == u'\t')
            ++tabLines;
        else if (width > 0)
            ++spaceLines;
        if (tab) {
            previous = -1;
            continue;
        }
        const int step = width - previous;
        if (previous >= 0 && step >= 2 && step <= WidestStep)
            ++steps[size_t(step)];
        previous = width;
    }
    if (tabLines == 0 && spaceLines == 0)
        return std::nullopt;
    if (tabLines > spaceLines)
        return QStringLiteral("\t");
    const auto most = std::max_element(steps.begin(), steps.end());
    if (*most == 0)
        return std::nullopt;
    return QString(int(most - steps.begin()), u' ');
}

} // namespace IndentStyle
