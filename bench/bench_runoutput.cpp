// How long a chatty program takes to show in the Run Application window: a child writes
// 1 MB and 10 MB through the console runner into the window's output box, and the same
// child writes to /dev/null for comparison. Prints figures; checks nothing.
#include "tools/DOSOutputs.h"
#include "tools/OutputBox.h"
#include "tools/frmRunApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

namespace {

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
    qsizetype characters = 0;
    int pieces = 0;
};

WindowRun throughWindow(qint64 bytes)
{
    frmRunApp window;
    window.load(QStringLiteral("/tmp/Bench.java"), QStringLiteral("public class Bench {"));
    window.show();
    QCoreApplication::processEvents();
    WindowRun run;
    QObject::connect(window.objDOS(), &DOSOutputs::ReceiveOutputs, &window,
                     [&run] { ++run.pieces; });
    QElapsedTimer timer;
    timer.start();
    window.objDOS()->setCommand({QStringLiteral(OUTPUT_WRITER), {QString::number(bytes)}});
    window.objDOS()->ExecuteCommand();
    run.ms = timer.nsecsElapsed() / 1e6;
    run.characters = window.txtOutput()->text().size();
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
    out << "bytes       window ms   pieces    /dev/null ms   window MB/s\n";
    for (const qint64 bytes : {qint64(1000000), qint64(10000000)}) {
        QList<double> window;
        QList<double> devNull;
        WindowRun last;
        for (int r = 0; r < rounds; ++r) {
            last = throughWindow(bytes);
            window.append(last.ms);
            devNull.append(toDevNull(bytes));
        }
        if (last.characters != bytes)
            out << "(the box holds " << last.characters << " characters, not " << bytes << ")\n";
        out << qSetFieldWidth(10) << Qt::left << bytes << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(10) << Qt::right << QString::number(median(window), 'f', 1)
            << qSetFieldWidth(9) << last.pieces << qSetFieldWidth(15)
            << QString::number(median(devNull), 'f', 1) << qSetFieldWidth(14)
            << QString::number(bytes / 1e6 / (median(window) / 1000), 'f', 1) << qSetFieldWidth(0)
            << "\n";
        out.flush();
    }
    return 0;
}
