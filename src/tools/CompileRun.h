#pragma once

#include "ToolProcess.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QPushButton;
class QStatusBar;

// One compile of a saved source with javac, in the folder that holds its package root. While
// javac runs, a status bar says so and offers Stop, so that the editor is free meanwhile.
// javac's output goes out as it comes; when javac has ended, or could not start, finished
// reports the result once.
class CompileRun : public QObject
{
    Q_OBJECT

public:
    // How much of javac's output the result keeps (the output signal carries all of it).
    static constexpr qsizetype OutputLimit = 1 << 20;

    struct Result {
        // Why javac could not start, as the user is told; empty when it started.
        QString failure;
        ToolExit exit;
        // The start of everything javac printed, standard output and error as they came.
        QString output;
        bool started() const { return failure.isEmpty(); }
        // javac's own exit status; none when it did not end by itself.
        std::optional<int> exitStatus() const;
    };

    // The compile `command` (javac with the source last, its path below `root`), run in `root`.
    CompileRun(const QString &root, const ToolCommand &command, QObject *parent = nullptr);
    ~CompileRun() override;

    // Starts javac; `statusBar` (may be null) shows the compile with its Stop button.
    void start(QStatusBar *statusBar);
    void stop();
    ToolProcess *process() const { return m_process; }

Q_SIGNALS:
    void output(const QString &text);
    void finished(const CompileRun::Result &result);

private:
    void received(const QString &text);
    void end(Result result);
    void removeProgress();

    ToolProcess *m_process = nullptr;
    QString m_fileName;
    QString m_output;
    QPointer<QStatusBar> m_statusBar; // the document may close during the compile
    QPointer<QPushButton> m_stop;
};
