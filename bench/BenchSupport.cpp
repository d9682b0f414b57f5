/*
 * Builds the inputs and timings the benchmarks share: Java text of an exact byte length, a Java
 * class that differs between calls in one number only, the time of one call and the median of
 * several. Each generator depends only on its arguments, so equal arguments give equal text.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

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
    // Whole classes, Counter0, Counter1 and on, are added until at least size bytes exist; the
    // surplus is cut off below.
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
    // After the trailing continuation bytes are gone, a lead byte left at the end goes too, so no
    // multibyte UTF-8 character is split, though a whole one there is dropped as well.
    if (!bytes.isEmpty() && uchar(bytes.back()) >= 0xC0)
        bytes.chop(1);
    // Spaces refill to size minus the break: size 1000 with CR-LF gives 998 bytes here, then 2
    // more.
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

// Sorts its own copy; with an even count the upper middle value is returned (four values: index
// 2). Needs at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A class of exactly 1,000 lines with two errors near its end; `edit` varies its second
// method's first line.
QString thousandLineClass(int edit)
{
    QStringList lines{"import java.util.*;", "", "public class Thousand {"};
    // Eight-line methods are added until at least 994 lines exist; only sum0's initialiser takes
    // edit, on line five after the three header lines and the signature.
    for (int i = 0; lines.size() < 994; ++i) {
        lines << QStringLiteral("    static int sum%1(List<Integer> values) {").arg(i)
              << QStringLiteral("        int total = %1;").arg(i == 0 ? edit : i)
              << "        for (int v : values) {"
              << "            if (v % 2 == 0) total += v; else total -= v;"
              << "        }"
              << QStringLiteral("        Map<String, Integer> seen = new HashMap<>(); "
                                "seen.put(\"k%1\", total);")
                     .arg(i)
              << "        return seen.getOrDefault(\"k\", total);"
              << "    }";
    }
    // Two compile errors: a String assigned to an int, and printn where PrintStream has println.
    lines << "    public static void main(String[] args) {"
          << "        System.out.println(sum0(List.of(1, 2, 3)));"
          << "        int broken = \"text\";"
          << "        System.out.printn(broken);"
          << "    }"
          << "}";
    return lines.join(u'\n') + u'\n';
}
