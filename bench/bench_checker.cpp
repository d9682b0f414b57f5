// The checker as the editor will use it: the time from a request (when typing pauses) to the
// diagnostics of a 1,000-line file, for the first check (the checker started by it) and for
// later ones (each after a small edit), and the checker's resident memory. Each JDK of this
// machine in turn: the `java` on the search path and those named as arguments. Prints
// figures; checks nothing.
//
//   bench_checker [checks] [java...]
#include "BenchSupport.h"
#include "checking/CheckerClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// VmRSS and VmHWM of a process, in MB.
QString memoryOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    QString rss;
    QString peak;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields.at(0) == "VmRSS:")
            rss = QString::number(fields.at(1).toDouble() / 1024, 'f', 1);
        if (fields.size() >= 2 && fields.at(0) == "VmHWM:")
            peak = QString::number(fields.at(1).toDouble() / 1024, 'f', 1);
    }
    return QStringLiteral("resident %1 MB (peak %2 MB)").arg(rss, peak);
}

// The time until the client answers the request, in ms; -1 when it does not in a minute.
double timeCheck(CheckerClient &client, const CheckerClient::CheckRequest &request,
                 int *diagnostics)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double elapsed = -1;
    const auto connection =
        QObject::connect(&client, &CheckerClient::checked, &loop,
                         [&](CheckerClient::DocumentId, const Diagnostics &found) {
                             elapsed = timer.nsecsElapsed() / 1e6;
                             *diagnostics = int(found.size());
                             loop.quit();
                         });
    QTimer::singleShot(60 * 1000, &loop, &QEventLoop::quit);
    timer.start();
    client.check(1, request);
    loop.exec();
    QObject::disconnect(connection);
    return elapsed;
}

// The first check of a checker started `typingMs` before, at the first edit; -1 when none.
double preparedFirstCheck(const QString &java, int typingMs,
                          const CheckerClient::CheckRequest &request)
{
    CheckerClient client;
    client.setCommand(CheckerLaunch::command(java, QStringLiteral(CHECKER_JAR)));
    client.prepare();
    QEventLoop typing;
    QTimer::singleShot(typingMs, &typing, &QEventLoop::quit);
    typing.exec();
    int found = 0;
    return timeCheck(client, request, &found);
}

void measure(QTextStream &out, const QString &java, int checks, const QString &folder)
{
    CheckerClient client;
    QString unavailable;
    QObject::connect(&client, &CheckerClient::unavailable,
                     [&unavailable](const QString &reason) { unavailable = reason; });
    client.setCommand(CheckerLaunch::command(java, QStringLiteral(CHECKER_JAR)));
    CheckerClient::CheckRequest request{
        folder + QStringLiteral("/Thousand.java"), thousandLineClass(0), {folder}, {folder}, {}};
    int found = 0;
    const double first = timeCheck(client, request, &found);
    if (first < 0) {
        out << java << ": no answer " << unavailable << '\n';
        return;
    }
    std::vector<double> later;
    for (int i = 1; i <= checks; ++i) {
        request.text = thousandLineClass(i);
        later.push_back(timeCheck(client, request, &found));
    }
    std::sort(later.begin(), later.end());
    request.text = thousandLineClass(0);
    const double prepared = preparedFirstCheck(java, 2000, request);
    out << java << " (Java " << client.javaVersion() << "), " << found << " diagnostics\n"
        << QStringLiteral("  first check (starting the checker): %1 ms\n").arg(first, 0, 'f', 0)
        << QStringLiteral("  first check, the checker started at the first edit 2 s before: "
                          "%1 ms\n")
               .arg(prepared, 0, 'f', 0)
        << QStringLiteral("  later checks: median %1 ms, min %2, max %3 (%4 checks)\n")
               .arg(later[later.size() / 2], 0, 'f', 1)
               .arg(later.front(), 0, 'f', 1)
               .arg(later.back(), 0, 'f', 1)
               .arg(later.size())
        << QStringLiteral("  pause to marks: %1 ms of pause + the check\n")
               .arg(CheckerClient::TypingPauseMs)
        << "  checker: " << memoryOf(client.processId()) << '\n';
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    bool ok = false;
    const int checks = arguments.isEmpty() ? 10 : arguments.first().toInt(&ok);
    if (ok)
        arguments.removeFirst();
    QStringList javas{QStandardPaths::findExecutable(QStringLiteral("java"))};
    javas += arguments;
    QTemporaryDir folder;
    QTextStream out(stdout);
    for (const QString &java : javas) {
        if (java.isEmpty() || !QFileInfo(java).isExecutable())
            continue;
        measure(out, java, std::max(checks, 1), folder.path());
    }
    return 0;
}
