// How long a chatty program takes to show in the Run Application window: a child writes
// 1 MB and 10 MB through the window's process into its output box, and the same child writes
// to /dev/null for comparison. The time runs from the start until the run has ended and the
// box holds all of the output; beside it, the processor time this process spent meanwhile
// (on a machine shared with other work, the wall time says more about the others). Prints
// figures; checks nothing.
#include "tools/OutputBox.h"
#include "tools/RunWindow.h"
#include "tools/ToolProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

#include <sys/resource.h>

namespace {

// Processor time of this process so far, user and system, in milliseconds.
double processorMs()
{
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    const timeval total = {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec,
                           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec};
    return total.tv_sec * 1e3 + total.tv_usec / 1e3;
}

double toDevNull(qint64 bytes)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(OUTPUT_WRITER), {QString::number(bytes)});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

struct WindowRun {
    double ms = 0;
    double processorMs = 0;
    qsizetype characters = 0;
    int pieces = 0;
};

WindowRun throughWindow(qint64 bytes)
{
    RunWindow window;
    window.load(QStringLiteral("/tmp/Bench.java"), QStringLiteral("public class Bench {"));
    window.show();
    QCoreApplication::processEvents();
    WindowRun run;
    ToolProcess *process = window.process();
    QObject::connect(process, &ToolProcess::standardOutput, &window, [&run] { ++run.pieces; });
    bool ended = false;
    QObject::connect(process, &ToolProcess::finished, &window, [&ended] { ended = true; });
    QElapsedTimer timer;
    const double processorBefore = processorMs();
    timer.start();
    process->setCommand({QStringLiteral(OUTPUT_WRITER), {QString::number(bytes)}});
    process->start();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.outputBox()->flush();
    run.ms = timer.nsecsElapsed() / 1e6;
    run.processorMs = processorMs() - processorBefore;
    run.characters = window.outputBox()->store().length();
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    out << "Run Application output box, median of " << rounds << " rounds ("
        << QApplication::platformName() << ")\n";
    out << "bytes       window ms   its cpu ms   pieces    /dev/null ms   window MB/s\n";
    for (const qint64 bytes : {qint64(1000000), qint64(10000000)}) {
        QList<double> window;
        QList<double> processor;
        QList<double> devNull;
        WindowRun last;
        for (int r = 0; r < rounds; ++r) {
            last = throughWindow(bytes);
            window.append(last.ms);
            processor.append(last.processorMs);
            devNull.append(toDevNull(bytes));
        }
        if (last.characters != bytes)
            out << "(the box keeps the last " << last.characters << " characters of " << bytes
                << ")\n";
        out << qSetFieldWidth(10) << Qt::left << bytes << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(10) << Qt::right << QString::number(median(window), 'f', 1)
            << qSetFieldWidth(13) << QString::number(median(processor), 'f', 1) << qSetFieldWidth(9)
            << last.pieces << qSetFieldWidth(15) << QString::number(median(devNull), 'f', 1)
            << qSetFieldWidth(14) << QString::number(bytes / 1e6 / (median(window) / 1000), 'f', 1)
            << qSetFieldWidth(0) << "\n";
        out.flush();
    }
    return 0;
}
