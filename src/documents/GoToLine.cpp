/*
 * Reads a line number from the free text typed in the Go To Line box.
 */
#include "GoToLine.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

long long lineNumberFromAnswer(const QString &answer)
{
    static const QRegularExpression leadingNumber(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = leadingNumber.match(answer);
    if (!match.hasMatch())
        return 0;
    // Decimals and exponents are read, then rounded down: "12.9" gives 12 and "1e3" gives 1000.
    // Anything past int's range, infinity included, is clamped to int's maximum.
    const double value = std::floor(match.captured(1).toDouble());
    if (!std::isfinite(value) || value > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value < 0)
        return 0;
    return static_cast<long long>(value);
}
