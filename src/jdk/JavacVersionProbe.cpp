#include "JavacVersionProbe.h"

#include "JdkVersion.h"

#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <iterator>

JavacVersionProbe::JavacVersionProbe(QObject *parent, int timeLimitMs)
    : QObject(parent)
    , m_timeLimitMs(timeLimitMs)
{}

qsizetype JavacVersionProbe::probe(const QList<Jdk> &jdks)
{
    QList<Jdk> unknown;
    std::copy_if(jdks.begin(), jdks.end(), std::back_inserter(unknown),
                 [](const Jdk &jdk) { return jdk.version.isEmpty(); });
    // Counted before any starts: a start that fails answers at once, and finished must wait
    // for the others.
    m_running += unknown.size();
    for (const Jdk &jdk : unknown) {
        // Owned by the probe until it has answered; destroying the probe kills it.
        auto *process = new QProcess(this);
        process->setProgram(jdk.javac());
        process->setArguments({QStringLiteral("-version")});
        // Java 8 writes the version to standard error, later ones to standard output.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        const QString home = jdk.home;
        connect(process, &QProcess::finished, this, [this, process, home] {
            answer(home, javacOutputVersion(QString::fromLocal8Bit(process->readAll())));
            process->deleteLater();
        });
        connect(process, &QProcess::errorOccurred, this,
                [this, process, home](QProcess::ProcessError error) {
                    // A process that started ends with finished, also when it is killed.
                    if (error != QProcess::FailedToStart)
                        return;
                    answer(home, QString());
                    process->deleteLater();
                });
        QTimer::singleShot(m_timeLimitMs, process, &QProcess::kill);
        process->start();
    }
    return unknown.size();
}

void JavacVersionProbe::answer(const QString &home, const QString &version)
{
    --m_running;
    Q_EMIT versionFound(home, version);
    if (m_running == 0)
        Q_EMIT finished();
}
