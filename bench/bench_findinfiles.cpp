// Find in Files' core over a large tree of Java sources (the JDK's own, unpacked from its
// lib/src.zip), next to GNU grep -rn over the same tree, both with a warm cache: prints the
// time of each (median, fastest, slowest of several rounds) and what each found. Measures only;
// asserts nothing.
//
//   bench_findinfiles [TREE [TEXT]]
//
// Without TREE the sources of the first JDK found under /usr/lib/jvm are unpacked into
// /tmp/zephlyn-bench-jdk-src (once; later runs reuse it).

#include "search/FileSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int rounds = 5;

QString defaultTree()
{
    const QString tree = QStringLiteral("/tmp/zephlyn-bench-jdk-src");
    if (QFileInfo(tree + "/java.base").isDir())
        return tree;
    const QStringList homes = QDir(QStringLiteral("/usr/lib/jvm"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &home : homes) {
        const QString zip = QStringLiteral("/usr/lib/jvm/%1/lib/src.zip").arg(home);
        if (!QFileInfo(zip).isFile())
            continue;
        std::printf("unpacking %s into %s\n", qPrintable(zip), qPrintable(tree));
        QDir().mkpath(tree);
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"), tree});
        if (unzip.waitForFinished(600'000) && unzip.exitCode() == 0)
            return tree;
        std::printf("unzip failed: %s\n", unzip.readAllStandardError().constData());
        return {};
    }
    return {};
}

struct Timing {
    std::vector<double> ms;
    QString outcome;
};

void print(const char *what, Timing timing)
{
    std::sort(timing.ms.begin(), timing.ms.end());
    std::printf("%-44s median %8.1f ms   fastest %8.1f   slowest %8.1f   (%s)\n", what,
                timing.ms[timing.ms.size() / 2], timing.ms.front(), timing.ms.back(),
                qPrintable(timing.outcome));
}

double timed(const std::function<void()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The core as the window runs it: every batch kept.
QString runCore(const FileSearchQuery &query)
{
    const std::atomic<bool> stop{false};
    qsizetype lines = 0;
    QList<LineMatch> kept;
    const FileSearchSummary summary = FileSearch(query).run(stop, [&](QList<LineMatch> batch) {
        lines += batch.size();
        kept.append(std::move(batch));
    });
    return QStringLiteral("%1 lines in %2 of %3 files")
        .arg(lines)
        .arg(summary.filesMatched)
        .arg(summary.filesSearched);
}

// grep writes into a file: given /dev/null it would stop at the first match.
QString runGrep(const QStringList &arguments, const QString &output)
{
    QProcess grep;
    grep.setStandardOutputFile(output, QIODevice::Truncate);
    grep.start(QStringLiteral("grep"), arguments);
    grep.waitForFinished(-1);
    QFile written(output);
    qsizetype lines = 0;
    if (written.open(QIODevice::ReadOnly)) {
        const QByteArray all = written.readAll();
        lines = all.count('\n');
    }
    return QStringLiteral("%1 lines").arg(lines);
}

} // namespace

int main(int argc, char **argv)
{
    const QString tree = argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultTree();
    const QString text = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("needle");
    if (tree.isEmpty() || !QFileInfo(tree).isDir()) {
        std::printf("no tree to search (give one, or install a JDK with lib/src.zip)\n");
        return 1;
    }
    const QString output =
        QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                           : QDir::tempPath())
            .filePath(QStringLiteral("zephlyn-bench-grep.out"));
    std::printf("tree %s, text \"%s\"\n", qPrintable(tree), qPrintable(text));

    struct Case {
        const char *what;
        FileSearchQuery query;
        QStringList grepArguments;
    };
    const QStringList all{QStringLiteral("*")};
    const QStringList java{QStringLiteral("*.java")};
    const std::vector<Case> cases{
        {"match case: Find in Files, all files",
         {tree, all, text, true, false, false},
         {"-rn", "--", text, tree}},
        {"ignore case: Find in Files, all files",
         {tree, all, text, false, false, false},
         {"-rni", "--", text, tree}},
        {"ignore case: Find in Files, *.java",
         {tree, java, text, false, false, false},
         {"-rni", "--include=*.java", "--", text, tree}},
        {"expression: Find in Files, all files",
         {tree, all, QStringLiteral("\\bstatic\\s+final\\s+int\\s+[A-Z_]+\\s*=\\s*0x"), true, false,
          true},
         {"-rnP", "--", QStringLiteral("\\bstatic\\s+final\\s+int\\s+[A-Z_]+\\s*=\\s*0x"), tree}},
    };
    for (const Case &each : cases) {
        // The first run of each warms the cache; it is not counted.
        runCore(each.query);
        runGrep(each.grepArguments, output);
        Timing core;
        Timing grep;
        for (int i = 0; i < rounds; ++i) {
            core.ms.push_back(timed([&] { core.outcome = runCore(each.query); }));
            grep.ms.push_back(timed([&] { grep.outcome = runGrep(each.grepArguments, output); }));
        }
        print(each.what, core);
        print("    grep", grep);
        std::sort(core.ms.begin(), core.ms.end());
        std::sort(grep.ms.begin(), grep.ms.end());
        std::printf("    ratio of the medians: %.2f\n",
                    core.ms[core.ms.size() / 2] / grep.ms[grep.ms.size() / 2]);
    }
    QFile::remove(output);
    return 0;
}
