/*
 * Compares expected and actual output as bytes. It first trims the blank tail of each, then takes
 * one line from both at a time, drops the trailing spaces, tabs and CRs of each line, and stops at
 * the first pair that differs.
 */
#include "OutputComparison.h"

namespace {

bool isBlank(char c)
{
    // Counting CR as a blank is how a line ending in CR-LF matches one ending in LF.
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView withoutTrailingBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The output without the blank lines (and blanks) at its end.
QByteArrayView withoutBlankEnd(QByteArrayView text)
{
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\n'))
        text.chop(1);
    return text;
}

// Takes the next line off the front of `text`, without its line break.
QByteArrayView takeLine(QByteArrayView &text)
{
    const qsizetype end = text.indexOf('\n');
    const QByteArrayView line = end < 0 ? text : text.first(end);
    // With no line break left, the rest is the last line and the view becomes empty, which ends
    // the caller's loop.
    text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
    return line;
}

} // namespace

OutputComparison compareOutputs(QByteArrayView expected, QByteArrayView actual)
{
    expected = withoutBlankEnd(expected);
    actual = withoutBlankEnd(actual);
    int line = 0;
    while (!expected.isEmpty() || !actual.isEmpty()) {
        ++line;
        const bool expectedHasLine = !expected.isEmpty();
        const bool actualHasLine = !actual.isEmpty();
        const QByteArrayView wanted = withoutTrailingBlanks(takeLine(expected));
        const QByteArrayView got = withoutTrailingBlanks(takeLine(actual));
        if (expectedHasLine != actualHasLine || wanted != got)
            return {false, line};
    }
    return {true, 0};
}
