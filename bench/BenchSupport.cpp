#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

// Realistic Java of exactly `size` bytes, one class after another.
QByteArray javaFile(qsizetype size, bool crlf)
{
    const QByteArray eol = crlf ? "\r\n" : "\n";
    const QList<QByteArray> lines = {
        "/**",
        " * Keeps the count of the words seen so far (Größe, naïve).",
        " */",
        "public class Counter%1 extends Object implements Comparable<Counter%1> {",
        "    private final java.util.Map<String, Integer> counts = new java.util.HashMap<>();",
        "",
        "    public void add(String word) {",
        "        if (word == null || word.isEmpty()) {",
        "            return;",
        "        }",
        "        counts.merge(word.toLowerCase(), 1, Integer::sum);",
        "    }",
        "",
        "    @Override",
        "    public int compareTo(Counter%1 other) {",
        "\treturn Integer.compare(counts.size(), other.counts.size());",
        "    }",
        "}",
        "",
    };
    QByteArray bytes;
    bytes.reserve(size + 200);
    for (int n = 0; bytes.size() < size; ++n) {
        for (const QByteArray &line : lines) {
            bytes += QByteArray(line).replace("%1", QByteArray::number(n));
            bytes += eol;
        }
    }
    bytes.truncate(size - eol.size());
    // A whole character at the end, then the final line break.
    while (!bytes.isEmpty() && (uchar(bytes.back()) & 0xC0) == 0x80)
        bytes.chop(1);
    if (!bytes.isEmpty() && uchar(bytes.back()) >= 0xC0)
        bytes.chop(1);
    bytes += QByteArray(size - eol.size() - bytes.size(), ' ');
    bytes += eol;
    return bytes;
}

double ms(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
