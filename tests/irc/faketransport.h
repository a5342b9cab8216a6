#pragma once

#include "irc/ircprotocol.h"

#include <QByteArrayList>

namespace voreravu::test {

// A transport with no socket: records what the protocol core writes.
class FakeTransport : public IrcTransport
{
public:
    bool open(const QString &host, quint16 port, QString *error) override
    {
        opened << QStringLiteral("%1:%2").arg(host).arg(port);
        if (!openError.isEmpty()) {
            *error = openError;
            return false;
        }
        connected = true;
        return true;
    }
    bool startReading(QString *) override { return true; }
    bool isOpen() const override { return connected; }
    bool write(const QByteArray &bytes, QString *error) override
    {
        if (!writeError.isEmpty()) {
            *error = writeError;
            return false;
        }
        written << bytes;
        return true;
    }
    QByteArray localAddress() override { return QByteArrayLiteral("192.0.2.7"); }
    void close() override
    {
        ++closes;
        connected = false;
    }
    void closeSocket() override
    {
        ++socketCloses;
        connected = false;
    }

    // The written lines without their CR LF; fails the test's comparison
    // visibly when a line lacks it.
    QByteArrayList lines() const
    {
        QByteArrayList result;
        for (const QByteArray &bytes : written)
            result << (bytes.endsWith("\r\n") ? bytes.chopped(2) : "<no CR LF> " + bytes);
        return result;
    }

    bool connected = false;
    QString openError;
    QString writeError;
    QStringList opened;
    QByteArrayList written;
    int closes = 0;
    int socketCloses = 0;
};

} // namespace voreravu::test
