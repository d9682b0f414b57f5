#pragma once

#include "Jdks.h"

#include <QObject>

// Asks javac for its version (`javac -version`) for the JDKs whose release file does not say
// it. The answers come by signals, so the window that asks never waits: every JDK found since
// Java 9 (and most Java 8 ones) carries a release file, and one that does not should not make
// the Options dialog or a compile stand still while a JVM starts. A javac that has not answered
// within the time limit is killed and its version stays unknown.
class JavacVersionProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeLimitMs = 10000;

    explicit JavacVersionProbe(QObject *parent = nullptr, int timeLimitMs = DefaultTimeLimitMs);

    // Starts `javac -version` (no shell, standard input empty) for every JDK of `jdks` whose
    // version is unknown, all at once; returns how many were started. Processes still running
    // when the probe is destroyed are killed.
    qsizetype probe(const QList<Jdk> &jdks);
    bool isRunning() const { return m_running > 0; }

Q_SIGNALS:
    // Once for each JDK probed: its home and the version its javac gave, empty when javac
    // could not be started, gave none, or ran out of time.
    void versionFound(const QString &home, const QString &version);
    // After the last answer of the probes started.
    void finished();

private:
    void answer(const QString &home, const QString &version);

    int m_timeLimitMs;
    qsizetype m_running = 0;
};
