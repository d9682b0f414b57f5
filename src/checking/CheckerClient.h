#pragma once

#include "CheckerLaunch.h"
#include "CheckerProtocol.h"
#include "Diagnostic.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QProcess;
class QTimer;

// Checks the texts of documents as they are typed, with our checker program: starts it at the
// first need, keeps it running between checks, ends it after IdleEndMs without work and when
// this object goes away (the checker also ends by itself when Zephlyn dies: its input ends).
// Never waits for it: every result comes by a signal, never from inside the call that asked
// (so a signal may still name a document just forgotten).
//
// The checker has one request at a time. Each document has at most one more waiting, its
// newest: a newer request replaces one waiting, and the answer to one already sent is dropped.
// When the checker dies, hangs (no answer in AnswerTimeoutMs) or answers what is not an answer,
// it is ended, started again, and its request sent once more; a request it fails on twice is
// skipped. After CrashesInARow such failures without a good answer, or when it cannot start at
// all (no JDK, no jar, a Java without a compiler), unavailable() says why, once, and nothing is
// checked until setCommand() gives another command.
//
// The pause in typing before a check (TypingPauseMs) is the editor window's to time: it knows
// when the text changes, and takes the text only when it asks.
class CheckerClient : public QObject
{
    Q_OBJECT

public:
    using DocumentId = quint64;
    using CheckRequest = CheckerProtocol::CheckRequest;

    // Longer texts are not checked: a compile would take seconds and much memory.
    static constexpr qsizetype MaxTextLength = 1'000'000;
    static constexpr int TypingPauseMs = 500;
    static constexpr int IdleEndMs = 5 * 60 * 1000;
    static constexpr int AnswerTimeoutMs = 60 * 1000;
    static constexpr int CrashesInARow = 3;

    explicit CheckerClient(QObject *parent = nullptr);
    ~CheckerClient() override;

    // What runs the checker. A new command ends the checker running and clears an earlier
    // unavailability; requests waiting go to the new one.
    void setCommand(const CheckerCommand &command);
    // For tests: shorter waits than the defaults above.
    void setTimeouts(int answerTimeoutMs, int idleEndMs);

    // Starts the checker if it is not running (at the first edit, so that it is ready by the
    // first check).
    void prepare();
    // Asks for the diagnostics of a document's text: checked() or skipped() follows, unless a
    // newer request or forget() for the same document comes first.
    void check(DocumentId document, const CheckRequest &request);
    // The document is gone: its request waiting is dropped, and so is the answer to one sent.
    void forget(DocumentId document);

    bool isRunning() const { return m_process != nullptr; }
    // The checker's process, 0 when none runs.
    qint64 processId() const;
    // The version of the Java that runs the checker, once it has said it.
    QString javaVersion() const { return m_javaVersion; }

Q_SIGNALS:
    void checked(CheckerClient::DocumentId document, const Diagnostics &diagnostics);
    // Not checked, for the reason given; the document's marks stay as they are.
    void skipped(CheckerClient::DocumentId document, const QString &reason);
    void unavailable(const QString &reason);

private:
    struct Waiting {
        CheckRequest request;
        int attempts = 0; // sends that ended with the checker lost
    };
    struct Sent {
        DocumentId document = 0;
        QString id;
        Waiting waiting;
        bool superseded = false;
    };

    bool ensureStarted();
    void sendNext();
    void readAnswers();
    void takeAnswer(const CheckerProtocol::Answer &answer);
    // The checker ended, was killed or must be: its request goes back to the queue.
    void lose();
    void processEnded();
    void endProcess(bool failed);
    void endWhenIdle();
    void becomeUnavailable(const QString &reason);
    // Signals that come from inside a call, or from the middle of a change of state, are
    // sent from the event loop: a receiver may call back.
    void skip(DocumentId document, const QString &reason);
    void later(std::function<void()> work);
    static QString fileName(const CheckRequest &request);

    CheckerCommand m_command;
    QProcess *m_process = nullptr;
    QTimer *m_answerTimer;
    QTimer *m_idleTimer;
    CheckerProtocol::MessageReader m_reader;
    QByteArray m_errors; // the end of the checker's standard error, for the reason it ended
    bool m_ready = false;
    bool m_ending = false; // ended on purpose: not a failure
    bool m_unavailable = false;
    int m_crashes = 0;
    quint64 m_lastId = 0;
    QString m_javaVersion;
    QList<DocumentId> m_order;
    QHash<DocumentId, Waiting> m_waiting;
    std::optional<Sent> m_sent;
};
