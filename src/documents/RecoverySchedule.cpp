#include "RecoverySchedule.h"

#include "Document.h"
#include "Recovery.h"

#include <QStatusBar>
#include <QTimer>

#include <utility>

namespace {

// How long a note stays in the status bar, in ms.
constexpr int noteTime = 15000;
// A copy that takes long to write is written at most this often: one part in ten of the
// time goes to it.
constexpr int slowCopyFactor = 10;

// A folder that cannot be written is the same for every window: said once, until a copy is
// written again.
bool s_writeFailureSaid = false;

} // namespace

RecoverySchedule::RecoverySchedule(Document &document, QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_statusBar(statusBar)
{
    m_pauseTimer = new QTimer(this);
    m_pauseTimer->setSingleShot(true);
    m_pauseTimer->setInterval(pause);
    m_typingTimer = new QTimer(this);
    m_typingTimer->setSingleShot(true);
    connect(m_pauseTimer, &QTimer::timeout, this, [this] { keepNow(); });
    connect(m_typingTimer, &QTimer::timeout, this, [this] { keepNow(); });
}

void RecoverySchedule::changed()
{
    m_pauseTimer->start();
    // The first change after a copy starts the longest wait; later ones leave it running.
    if (!m_typingTimer->isActive())
        m_typingTimer->start(int(qMax<qint64>(typing, m_lastKeepTime * slowCopyFactor)));
}

void RecoverySchedule::cancel()
{
    m_pauseTimer->stop();
    m_typingTimer->stop();
    Recovery::remove(m_document);
}

void RecoverySchedule::keepNow()
{
    m_pauseTimer->stop();
    m_typingTimer->stop();
    QElapsedTimer took;
    took.start();
    const Recovery::KeepResult result = Recovery::keep(m_document);
    m_lastKeepTime = took.elapsed();
    switch (result.outcome) {
    case Recovery::Outcome::Kept:
        s_writeFailureSaid = false;
        m_memoryShortSaid = false;
        break;
    case Recovery::Outcome::Removed:
        break;
    case Recovery::Outcome::NoMemory:
        if (!std::exchange(m_memoryShortSaid, true))
            tell(QStringLiteral("No recovery copy of this text: the memory available cannot "
                                "hold one. Save it to keep it safe."));
        break;
    case Recovery::Outcome::WriteFailed:
        if (!std::exchange(s_writeFailureSaid, true))
            tell(QStringLiteral("Recovery copies cannot be written to %1: %2.")
                     .arg(Recovery::folder(),
                          result.failure ? result.failure->description : QString()));
        break;
    }
}

void RecoverySchedule::tell(const QString &text)
{
    if (m_statusBar)
        m_statusBar->showMessage(text, noteTime);
}
