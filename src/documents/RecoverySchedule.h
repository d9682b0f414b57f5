#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class Document;
class QStatusBar;
class QTimer;

// When a document's unsaved text goes to its recovery file: once typing pauses, and while it
// goes on at least every few seconds (less often for a text that takes long to write, so that
// typing stays fluid). What keeps the copy from being written is said once in the window's
// status bar: a folder that cannot be written (once in the whole program, until a copy is
// written again), a text too large for the memory available (once for the document).
class RecoverySchedule : public QObject
{
public:
    // The pause after the last change, and the longest wait while changes go on, in ms.
    static constexpr int pause = 1500;
    static constexpr int typing = 5000;

    RecoverySchedule(Document &document, QStatusBar *statusBar, QObject *parent);

    // The text changed: a copy is due.
    void changed();
    // The document has nothing unsaved: no copy is due, and its file goes.
    void cancel();

private:
    void keepNow();
    void tell(const QString &text);

    Document &m_document;
    QPointer<QStatusBar> m_statusBar;
    QTimer *m_pauseTimer = nullptr;
    QTimer *m_typingTimer = nullptr;
    qint64 m_lastKeepTime = 0; // how long the last copy took, in ms
    bool m_memoryShortSaid = false;
};
