#pragma once

#include <QObject>
#include <QStringList>

#include <utility>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;

// The way a later start hands its files to the running instance: a local socket in a folder
// only the user can enter. The later start sends its files and waits for the running instance
// to say it has taken them, so a file is either acknowledged or reported as not delivered,
// never dropped between the two.
namespace HandOffChannel {

// The running instance's end: takes every request, keeps its files in order until they are
// taken out, and acknowledges each request once its files are kept.
class Server : public QObject
{
    Q_OBJECT

public:
    explicit Server(QObject *parent = nullptr);

    // False, with the reason in `problem`, when `name` cannot be listened on. Once listening,
    // it goes on as it is.
    bool listen(const QString &name, QString &problem);

    // Files kept for opening: appended by requests (and by whoever else hands one over).
    void append(const QString &file) { m_waiting.append(file); }
    bool hasWaiting() const { return !m_waiting.isEmpty(); }
    QString takeFirst() { return m_waiting.takeFirst(); }
    QStringList takeAll() { return std::exchange(m_waiting, {}); }

Q_SIGNALS:
    // A later start asked for this instance (with files or without).
    void requested();

private:
    void readRequest(QLocalSocket *socket);

    QLocalServer *m_server;
    QStringList m_waiting;
};

// The later start's end: sends `files` (none: a request to be raised) to the server at
// `name` and waits for its acknowledgement until `deadline`. False when nobody listens there
// or no acknowledgement came.
bool deliver(const QString &name, const QStringList &files, const QDeadlineTimer &deadline);

} // namespace HandOffChannel
