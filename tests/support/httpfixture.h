#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QThread>

namespace voreravu::test {

// A small HTTP server on 127.0.0.1 for injecting faults into downloads. It
// runs on a thread of its own, since a download blocks the test's thread.
class HttpFixture
{
public:
    struct Response {
        int status = 200;
        QByteArray body;
        int pieceSize = 0;       // > 0: the body goes out in pieces of this size
        int pieceDelayMs = 0;    // pause between pieces
        bool stallAfterHeaders = false; // send the headers, then nothing
        QByteArray extraHeaders; // whole header lines, each ending in \r\n
        // The body's pieces repeat until the client hangs up; no
        // Content-Length is sent.
        bool endless = false;
        // The Content-Length sent when >= 0 (a larger one than the body
        // makes a connection that closes too early); -1: the body's size.
        qint64 declaredLength = -1;
    };

    HttpFixture();
    ~HttpFixture();

    void route(const QString &path, const Response &response);
    QString url(const QString &path) const; // http://127.0.0.1:port/path
    quint16 port() const;
    int requests(const QString &path) const;
    QByteArray lastUserAgent() const;

private:
    class Worker;
    friend class Worker;
    Response responseFor(const QString &path, const QByteArray &agent);

    QThread m_thread;
    Worker *m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Response> m_routes;
    QHash<QString, int> m_requests;
    QByteArray m_lastAgent;
};

} // namespace voreravu::test
