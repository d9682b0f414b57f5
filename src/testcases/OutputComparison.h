#pragma once

#include <QByteArrayView>

// How a program's output compares with a case's expected output. They are compared line by
// line as bytes (any encoding compares as it is), ignoring blanks (spaces, tabs) at the ends
// of lines and blank lines at the end of the output; a CR-LF line break equals an LF.
struct OutputComparison {
    bool equal = true;
    // The first line (from 1) that differs, or that one of them has and the other has not;
    // 0 when they are equal.
    int firstDifferentLine = 0;
    bool operator==(const OutputComparison &) const = default;
};

OutputComparison compareOutputs(QByteArrayView expected, QByteArrayView actual);
