/*
 * Carries file lists from a later start to the running instance over a QLocalSocket. Each request
 * is a QDataStream holding a mark and then a QStringList. The Server reads each connection in a
 * transaction until a whole request has arrived, checks the mark, keeps the files and answers with
 * one byte. deliver writes the request and blocks until that byte comes or the deadline passes.
 */
#include "HandOffChannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace HandOffChannel {
namespace {

// Opens every request, so that a stray connection is never taken for files.
constexpr quint32 requestMark = 0x5a48'4f31;
constexpr char acknowledgement = 'A';
// Both ends use the same stream version, so they encode the same way.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;

} // namespace

Server::Server(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // UserAccessOption limits the socket to the current user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One newConnection signal can stand for several connections, so all pending ones are
        // taken. Reading at once covers data that arrived before readyRead was connected.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readRequest(socket);
        }
    });
}

bool Server::listen(const QString &name, QString &problem)
{
    if (m_server->isListening())
        return true;
    QLocalServer::removeServer(name); // a socket file left by a crash of an earlier instance
    if (m_server->listen(name))
        return true;
    problem = m_server->errorString();
    return false;
}

// If a request is not complete, the transaction rolls back, so the next readyRead reads again from
// the start. A request with an empty list is still acknowledged and still emits requested().
void Server::readRequest(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.setVersion(streamVersion);
    in.startTransaction();
    quint32 mark = 0;
    QStringList files;
    in >> mark >> files;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    if (mark != requestMark) {
        // Dropped without an acknowledgement, so the sender's deliver returns false.
        socket->abort();
        return;
    }
    m_waiting.append(files);
    socket->write(&acknowledgement, 1);
    socket->flush();
    Q_EMIT requested();
}

bool deliver(const QString &name, const QStringList &files, const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // The connection wait is at most one second, even when more time is left.
    if (!socket.waitForConnected(int(qMin<qint64>(deadline.remainingTime(), 1000))))
        return false;
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << requestMark << files;
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    // Waits for the one-byte acknowledgement. Any other byte makes the result false.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == acknowledgement;
}

} // namespace HandOffChannel
