/*
 * Runs the checker as a QProcess and keeps the check requests in a queue, at most one per document
 * (m_order, m_waiting), with at most one in flight (m_sent). check() queues a request, and
 * sendNext() writes the next one once ensureStarted() has a process. readAnswers() cuts standard
 * output into messages and passes them to takeAnswer(), which emits the result and sends the next
 * request. Every failure goes through lose() or becomeUnavailable(), and both end the process with
 * endProcess(). Two single-shot timers bound how long an answer may take and how long an idle
 * checker lives.
 */
#include "CheckerClient.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include <utility>

using CheckerProtocol::Answer;

namespace {

// How much of the end of the checker's standard error is kept, to say why it ended.
constexpr qsizetype ErrorTail = 4096;
// How long a checker asked to end (its input closed) may take before it is killed.
constexpr int EndGraceMs = 5000;

// Returns the last line of the error tail that holds more than blanks, trimmed, or empty when
// there is none: for "Error: x\n  \n" it skips the blank line and gives "Error: x".
QString lastLine(const QByteArray &bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    }
    return QString();
}

} // namespace

CheckerClient::CheckerClient(QObject *parent)
    : QObject(parent)
    , m_answerTimer(new QTimer(this))
    , m_idleTimer(new QTimer(this))
{
    m_answerTimer->setSingleShot(true);
    m_idleTimer->setSingleShot(true);
    // The answer timer is restarted with each request sent, and the idle timer each time the
    // checker falls idle.
    setTimeouts(AnswerTimeoutMs, IdleEndMs);
    connect(m_answerTimer, &QTimer::timeout, this, &CheckerClient::lose);
    connect(m_idleTimer, &QTimer::timeout, this, &CheckerClient::endWhenIdle);
}

// The checker is killed outright rather than asked to end. Disconnecting first keeps its finished
// and error signals from reaching this object while it is destroyed. The wait of at most one
// second lets the kill land before the process, a child of this object, is deleted with it.
CheckerClient::~CheckerClient()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

// An equal command changes nothing, so a running checker is not restarted. A new command ends the
// old process without counting a failure, so its request goes back to the queue, and starts over
// with a clean crash count.
void CheckerClient::setCommand(const CheckerCommand &command)
{
    if (command == m_command)
        return;
    m_command = command;
    endProcess(false);
    m_unavailable = false;
    m_crashes = 0;
    sendNext();
}

void CheckerClient::setTimeouts(int answerTimeoutMs, int idleEndMs)
{
    m_answerTimer->setInterval(answerTimeoutMs);
    m_idleTimer->setInterval(idleEndMs);
}

// The idle timer is started only when nothing is in flight, so a checker started ahead of the
// first check still ends if no check comes.
void CheckerClient::prepare()
{
    if (ensureStarted() && !m_sent)
        m_idleTimer->start();
}

// A request already sent for this document is marked superseded first, even when checking is
// unavailable, so its answer is never emitted. A text over MaxTextLength drops any waiting request
// and is reported as skipped from the event loop. Otherwise the document keeps its place in
// m_order and only its request is replaced: with A then B waiting, a new request for A still goes
// before B.
void CheckerClient::check(DocumentId document, const CheckRequest &request)
{
    if (m_sent && m_sent->document == document)
        m_sent->superseded = true;
    if (m_unavailable)
        return;
    if (request.text.size() > MaxTextLength) {
        m_waiting.remove(document);
        m_order.removeAll(document);
        skip(document,
             fileName(request) + QStringLiteral(" is not checked as you type: it is larger than "
                                                "1,000,000 characters."));
        return;
    }
    if (!m_waiting.contains(document))
        m_order.append(document);
    m_waiting.insert(document, Waiting{request, 0});
    sendNext();
}

// Marking the request superseded keeps its answer from being emitted, and keeps endProcess from
// putting it back in the queue.
void CheckerClient::forget(DocumentId document)
{
    if (m_sent && m_sent->document == document)
        m_sent->superseded = true;
    m_waiting.remove(document);
    m_order.removeAll(document);
}

qint64 CheckerClient::processId() const
{
    return m_process ? m_process->processId() : 0;
}

// Returns whether a usable process exists. A process still ending after an idle close is dropped
// here and a fresh one is started, rather than waiting for the old one to finish.
bool CheckerClient::ensureStarted()
{
    if (m_unavailable)
        return false;
    if (m_process && m_ending)
        endProcess(false);
    if (m_process)
        return true;
    if (m_command.program.isEmpty()) {
        becomeUnavailable(m_command.unavailable.isEmpty()
                              ? CheckerLaunch::notMarked(QStringLiteral("no JDK was found."))
                              : m_command.unavailable);
        return false;
    }
    auto *process = new QProcess(this);
    // Somewhere no source lives: the checker writes nothing, and paths come absolute.
    process->setWorkingDirectory(QDir::rootPath());
    // The kernel ends it should Zephlyn die without closing its input (checked once more in
    // case that has happened already).
    const pid_t parent = ::getpid();
    // The modifier runs in the child before the checker's program starts, so the parent's pid has
    // to be taken here, in the parent: getpid in the child would give the child's own pid.
    process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    connect(process, &QProcess::readyReadStandardOutput, this, &CheckerClient::readAnswers);
    // Only the last ErrorTail bytes of standard error are kept, so a checker that writes a lot
    // cannot make the buffer grow without bound.
    connect(process, &QProcess::readyReadStandardError, this, [this, process] {
        m_errors += process->readAllStandardError();
        if (m_errors.size() > ErrorTail)
            m_errors = m_errors.right(ErrorTail);
    });
    connect(process, &QProcess::finished, this, &CheckerClient::processEnded);
    // Only a failure to start of the current process counts here. Errors of a process already
    // replaced are ignored, and a crash reaches processEnded through finished instead.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || process != m_process)
            return;
        becomeUnavailable(CheckerLaunch::notMarked(m_command.program +
                                                   QStringLiteral(" could not be started (") +
                                                   process->errorString() + QStringLiteral(").")));
    });
    m_process = process;
    // A new process starts with a fresh reader, an empty error tail and not ready: it must
    // announce itself before any answer is accepted.
    m_reader = {};
    m_errors.clear();
    m_ready = false;
    m_ending = false;
    process->start(m_command.program, m_command.arguments);
    // A program that cannot be started may be reported from inside start().
    return m_process == process;
}

// Keeps at most one request in flight: it returns without sending while one is sent, while the
// queue is empty or when no process can be had. The request taken leaves m_waiting, so a later
// check() for that document queues afresh. Each send gets a new id from the counter, and
// takeAnswer accepts only an answer that carries it.
void CheckerClient::sendNext()
{
    if (m_unavailable || m_sent || m_order.isEmpty() || !ensureStarted())
        return;
    const DocumentId document = m_order.takeFirst();
    Sent sent{document, QString::number(++m_lastId), m_waiting.take(document), false};
    m_process->write(CheckerProtocol::encodeCheck(sent.id, sent.waiting.request));
    m_sent = std::move(sent);
    m_idleTimer->stop();
    m_answerTimer->start();
}

// Keeps both the process pointer and a QPointer to this object, because takeAnswer emits signals
// whose receivers may delete this object or cause the process to be replaced, and the loop stops
// at once in either case. An incomplete message just waits for more output. Broken framing, or a
// message that holds no answer, loses the checker.
void CheckerClient::readAnswers()
{
    QProcess *const process = m_process;
    if (!process)
        return;
    m_reader.append(process->readAllStandardOutput());
    const QPointer<CheckerClient> alive(this);
    while (alive && m_process == process) {
        const std::optional<QList<QByteArray>> message = m_reader.next();
        if (!message) {
            if (m_reader.isBroken())
                lose();
            return;
        }
        const std::optional<Answer> answer = CheckerProtocol::parseAnswer(*message);
        if (!answer) {
            lose();
            return;
        }
        takeAnswer(*answer);
    }
}

// Ready must come exactly once, before anything else, and a second one loses the checker.
// Unavailable stops checking. Any other answer must arrive after ready and carry the id of the
// request in flight, or the checker is lost. A good answer resets the crash count and starts the
// idle timer. It is emitted only if not superseded, and Failed becomes a skip with the checker's
// reason.
void CheckerClient::takeAnswer(const Answer &answer)
{
    if (answer.kind == Answer::Kind::Ready) {
        if (m_ready) {
            lose();
            return;
        }
        m_ready = true;
        m_javaVersion = answer.text;
        return;
    }
    if (answer.kind == Answer::Kind::Unavailable) {
        becomeUnavailable(CheckerLaunch::notMarked(answer.text + u'.'));
        return;
    }
    if (!m_ready || !m_sent || answer.id != m_sent->id) {
        lose();
        return;
    }
    // m_sent is cleared before emitting, so a receiver that calls check() can queue and send at
    // once.
    const Sent sent = *std::exchange(m_sent, std::nullopt);
    m_answerTimer->stop();
    m_idleTimer->start();
    m_crashes = 0;
    const QPointer<CheckerClient> alive(this);
    if (!sent.superseded) {
        if (answer.kind == Answer::Kind::Diagnostics)
            Q_EMIT checked(sent.document, answer.diagnostics);
        else
            skip(sent.document, fileName(sent.waiting.request) +
                                    QStringLiteral(" is not checked as you type: ") + answer.text);
    }
    // The next request is sent only if this object still exists, since a receiver of checked may
    // have deleted it.
    if (alive)
        sendNext();
}

// Each loss kills the process and counts toward CrashesInARow: three losses in a row with no good
// answer between them stop checking, and otherwise the queue goes on with a fresh process.
void CheckerClient::lose()
{
    if (!m_process)
        return;
    endProcess(true);
    if (++m_crashes >= CrashesInARow) {
        becomeUnavailable(CheckerLaunch::notMarked(QStringLiteral("the checker stopped %1 times "
                                                                  "in a row.")
                                                       .arg(CrashesInARow)));
        return;
    }
    sendNext();
}

void CheckerClient::processEnded()
{
    // An answer written just before the end is still to be read.
    QProcess *const process = m_process;
    readAnswers();
    // If reading the last answers replaced or ended the process, there is nothing left to decide.
    if (!process || m_process != process)
        return;
    // An end asked for by endWhenIdle is no failure: the process is dropped, and anything queued
    // meanwhile starts a new one. A normal exit before ready makes checking unavailable, with the
    // last line of standard error as the reason, or else the exit code, as in "the checker ended
    // at once (exit status 1)."; a crash, or an exit after ready, is a loss.
    if (m_ending) {
        endProcess(false);
        sendNext();
    } else if (!m_ready && process->exitStatus() == QProcess::NormalExit) {
        // It ended by itself before it could serve: it cannot, and would not next time.
        const QString why = lastLine(m_errors);
        becomeUnavailable(CheckerLaunch::notMarked(
            QStringLiteral("the checker ended at once (") +
            (why.isEmpty() ? QStringLiteral("exit status %1").arg(process->exitCode()) : why) +
            QStringLiteral(").")));
    } else {
        lose();
    }
}

void CheckerClient::endProcess(bool failed)
{
    // The request sent goes back to the head of the queue, unless it was superseded (a newer
    // one waits, or its document is gone) or has now failed twice.
    if (m_sent && !m_sent->superseded) {
        Sent sent = *m_sent;
        // A failed end counts an attempt: the first loss raises attempts from 0 to 1 and the
        // request goes back to the head of the queue; the second raises it to 2 and the request is
        // skipped.
        if (failed && ++sent.waiting.attempts >= 2) {
            skip(sent.document, fileName(sent.waiting.request) +
                                    QStringLiteral(" is not checked as you type: the checker "
                                                   "stopped while checking it."));
        } else if (!m_waiting.contains(sent.document)) {
            m_waiting.insert(sent.document, sent.waiting);
            m_order.prepend(sent.document);
        }
    }
    m_sent.reset();
    m_answerTimer->stop();
    m_idleTimer->stop();
    if (!m_process)
        return;
    // The member is cleared first, so handlers that compare against m_process treat the old
    // process as gone; disconnecting keeps its late signals from reaching this object.
    QProcess *const process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
    } else {
        // Gone once the kill has ended it, on its own: this object may go first.
        process->setParent(nullptr);
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->kill();
    }
    // The reader and flags belong to the process just dropped, so they are reset for the next one.
    m_reader = {};
    m_ready = false;
    m_ending = false;
}

// Ends the checker only when nothing is in flight or queued. The kill timer's context is the
// process object, so it never fires after that object has been deleted.
void CheckerClient::endWhenIdle()
{
    if (!m_process || m_sent || !m_order.isEmpty())
        return;
    // The checker ends at the end of its input.
    m_ending = true;
    m_process->closeWriteChannel();
    QTimer::singleShot(EndGraceMs, m_process, [process = m_process] { process->kill(); });
}

// The queue and the request in flight are cleared before endProcess, so nothing is put back or
// skipped. A repeated call while already unavailable emits nothing, so unavailable() comes once
// for each command.
void CheckerClient::becomeUnavailable(const QString &reason)
{
    m_sent.reset();
    m_waiting.clear();
    m_order.clear();
    endProcess(false);
    if (m_unavailable)
        return;
    m_unavailable = true;
    later([this, reason] { Q_EMIT unavailable(reason); });
}

void CheckerClient::skip(DocumentId document, const QString &reason)
{
    later([this, document, reason] { Q_EMIT skipped(document, reason); });
}

// A zero-time single shot with this object as its context runs the work after the current call
// returns, and not at all if this object is deleted first.
void CheckerClient::later(std::function<void()> work)
{
    QTimer::singleShot(0, this, std::move(work));
}

// Only the name, without its folder, goes into the skip messages.
QString CheckerClient::fileName(const CheckRequest &request)
{
    return QFileInfo(request.file).fileName();
}
