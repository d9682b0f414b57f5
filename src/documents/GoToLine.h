#pragma once

#include <QString>

// The line asked for in the Go To Line box: the number at the start of the answer (leading
// blanks skipped; no number reads as 0), rounded down. 0 or less means "do nothing".
long long lineNumberFromAnswer(const QString &answer);
