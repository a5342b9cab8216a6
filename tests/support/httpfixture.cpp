/*
 * Serves scripted HTTP answers from a worker object on its own thread, so a test thread blocked in
 * a download still gets replies. The worker accepts local connections, gathers each request up to
 * the blank line after its headers, and asks the owner for a response by path. Routes, request
 * counts and the last User-Agent are shared between the two threads under the mutex. An answer is
 * written whole, in timed pieces, looped, or cut off after the headers; the server closes the
 * connection once its bytes are sent, except when stalled or looping a non-empty body.
 */
#include "tests/support/httpfixture.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace voreravu::test {

class HttpFixture::Worker : public QObject
{
public:
    explicit Worker(HttpFixture *owner)
        : m_owner(owner)
    {
    }

    quint16 listen()
    {
        m_server = new QTcpServer(this);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
        // Port 0 lets the system pick a free port, which serverPort then reports.
        m_server->listen(QHostAddress::LocalHost, 0);
        return m_server->serverPort();
    }

private:
    void serve(QTcpSocket *socket)
    {
        // The buffer is shared by the copies of the lambda for this socket, so bytes from several
        // readyRead signals accumulate in one place.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            // Waits until the headers have ended. The "done" prefix marks a request already
            // answered, so later bytes on the same connection, such as a body, get no second
            // response.
            if (!request->contains("\r\n\r\n") || request->startsWith("done"))
                return;
            const QList<QByteArray> lines = request->split('\n');
            // Item 1 of the request line is the path: "GET /a.txt HTTP/1.1" gives "/a.txt". A
            // missing item becomes an empty text.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            QByteArray agent;
            for (const QByteArray &line : lines) {
                // Header names are matched without regard to case, and mid(11) skips the eleven
                // characters of "user-agent:". When several such lines appear, the last one wins.
                if (line.toLower().startsWith("user-agent:"))
                    agent = line.mid(11).trimmed();
            }
            request->prepend("done");
            answer(socket, m_owner->responseFor(QString::fromLatin1(first.value(1)), agent));
        });
    }

    void answer(QTcpSocket *socket, const Response &response)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Fixture\r\n";
        if (!response.endless) {
            // A declaredLength larger than the body, such as 100 for a 40-byte body, leaves the
            // client waiting for bytes that only the close cuts off.
            const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        head += response.extraHeaders;
        // With the connection marked to close, the end of the connection ends the body; this is
        // how endless answers, which carry no length, finish.
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (response.stallAfterHeaders)
            return;
        // Without pieces, the body goes out in one write and the close follows the queued bytes.
        if (response.pieceSize <= 0 && !response.endless) {
            socket->write(response.body);
            socket->disconnectFromHost();
            return;
        }
        Response pieces = response;
        // An endless answer without a piece size sends the whole body as each piece. The floor of
        // 1 keeps an empty body from stepping by zero.
        if (pieces.pieceSize <= 0)
            pieces.pieceSize = int(qMax<qsizetype>(1, pieces.body.size()));
        // QPointer lets a delayed piece notice that the socket was deleted after the client hung
        // up.
        sendPieces(QPointer<QTcpSocket>(socket), pieces, 0);
    }

    void sendPieces(QPointer<QTcpSocket> socket, const Response &response, qsizetype from)
    {
        if (!socket)
            return;
        socket->write(response.body.mid(from, response.pieceSize));
        socket->flush();
        qsizetype next = from + response.pieceSize;
        // A 10-byte body in pieces of 4 goes out as 4, 4 and 2 bytes, then the connection closes;
        // an endless answer starts again at 0 instead. An empty endless body closes the connection
        // rather than writing nothing forever.
        if (next >= response.body.size()) {
            if (!response.endless || response.body.isEmpty()) {
                socket->disconnectFromHost();
                return;
            }
            next = 0;
        }
        QTimer::singleShot(response.pieceDelayMs, this,
                           [this, socket, response, next] { sendPieces(socket, response, next); });
    }

    HttpFixture *m_owner;
    QTcpServer *m_server = nullptr;
};

HttpFixture::HttpFixture()
{
    m_worker = new Worker(this);
    m_worker->moveToThread(&m_thread);
    // The worker is deleted through the finished signal, after its event loop has stopped.
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    // The blocking call waits for listen to run on the worker thread and stores its result in
    // m_port, so url() works as soon as the constructor returns.
    QMetaObject::invokeMethod(m_worker, [this] { return m_worker->listen(); },
                              Qt::BlockingQueuedConnection, &m_port);
}

HttpFixture::~HttpFixture()
{
    m_thread.quit();
    // Waiting for the thread to end means no worker callback can still reach this object's members
    // while they are destroyed.
    m_thread.wait();
}

void HttpFixture::route(const QString &path, const Response &response)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, response);
}

QString HttpFixture::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

quint16 HttpFixture::port() const
{
    return m_port;
}

int HttpFixture::requests(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.value(path);
}

QByteArray HttpFixture::lastUserAgent() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastAgent;
}

HttpFixture::Response HttpFixture::responseFor(const QString &path, const QByteArray &agent)
{
    QMutexLocker lock(&m_mutex);
    m_requests[path] += 1;
    m_lastAgent = agent;
    // A path with no route gets a 404 with a small HTML body, and the request still counts.
    if (!m_routes.contains(path))
        return Response{404, QByteArrayLiteral("<html>not found</html>")};
    return m_routes.value(path);
}

} // namespace voreravu::test
