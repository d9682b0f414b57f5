// A program that prints without end in the Run Application window: the memory of this
// process (which holds the window as Zephlyn does) while the child floods the output box for
// 10 seconds, and the time from Stop until the window is ready again. Prints figures;
// checks nothing.
#include "tools/OutputBox.h"
#include "tools/RunWindow.h"
#include "tools/ToolProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// A figure of /proc/self/status in KiB: VmRSS now, VmHWM the peak so far.
long statusKiB(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    RunWindow window;
    window.load(QStringLiteral("/tmp/Bench.java"), QStringLiteral("public class Bench {"));
    window.show();
    QCoreApplication::processEvents();
    out << "Run Application window, a child printing 80-character lines without end for " << seconds
        << " s (" << QApplication::platformName() << ")\n";
    out << "before the run: resident " << statusKiB("VmRSS") / 1024 << " MB, peak "
        << statusKiB("VmHWM") / 1024 << " MB\n";
    out.flush();

    ToolProcess *process = window.process();
    qint64 characters = 0;
    QObject::connect(process, &ToolProcess::standardOutput, &window,
                     [&](const QString &text) { characters += text.size(); });
    bool ended = false;
    QObject::connect(process, &ToolProcess::finished, &window, [&ended] { ended = true; });
    QElapsedTimer sinceStart;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &window, [&] {
        out << qSetFieldWidth(4) << sinceStart.elapsed() / 1000 << qSetFieldWidth(0)
            << " s: resident " << statusKiB("VmRSS") / 1024 << " MB, output so far "
            << characters / 1000000 << " M characters\n";
        out.flush();
    });
    QElapsedTimer sinceStop;
    QTimer::singleShot(seconds * 1000, &window, [&] {
        sampler.stop();
        sinceStop.start();
        process->stop();
    });

    process->setCommand({QStringLiteral(OUTPUT_WRITER), {QStringLiteral("1000000000000000000")}});
    sinceStart.start();
    sampler.start(1000);
    process->start();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double returnedMs = sinceStop.nsecsElapsed() / 1e6;
    // Ready: the output box has taken the last output in and the window has repainted.
    window.outputBox()->flush();
    window.repaint();
    QCoreApplication::processEvents();
    const double readyMs = sinceStop.nsecsElapsed() / 1e6;

    out << "output: " << characters / 1000000 << " M characters, the box keeps "
        << window.outputBox()->store().length() / 1000000 << " M characters in "
        << window.outputBox()->store().lineCount() << " lines\n";
    out << "peak resident memory: " << statusKiB("VmHWM") / 1024 << " MB\n";
    out << "Stop to run ended: " << QString::number(returnedMs, 'f', 1)
        << " ms; Stop to window ready: " << QString::number(readyMs, 'f', 1) << " ms\n";
    return 0;
}
