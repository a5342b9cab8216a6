/*
 * Runs an ngircd process for tests. start picks a port by briefly listening on it, writes a
 * configuration into the temporary folder, launches the server in the foreground, and knocks on
 * the port until it accepts; if that fails, the process is stopped and another port is tried.
 * startAgain reuses the chosen port after stop. pause and resume freeze and thaw the process with
 * signals, and stop terminates it, killing it if it lingers. Every run appends to one log in the
 * same folder.
 */
#include "tests/support/ngircdserver.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

namespace voreravu::test {

NgircdServer::NgircdServer(int maxNickLength)
    : m_maxNickLength(maxNickLength)
{
}

NgircdServer::~NgircdServer()
{
    stop();
}

bool NgircdServer::start()
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            // The probe closes at the end of this block so that the server can bind the port;
            // another program could take the port in between, hence the retries.
            QTcpServer probe; // a port free a moment ago
            if (!probe.listen(QHostAddress::LocalHost))
                return false;
            m_port = probe.serverPort();
        }
        if (run())
            return true;
        stop();
    }
    return false;
}

bool NgircdServer::startAgain()
{
    // A port of 0 means start never picked one.
    return m_port != 0 && run();
}

bool NgircdServer::run()
{
    // conf.d is created so that the IncludeDir setting names a folder that exists.
    QDir(m_dir.path()).mkpath(QStringLiteral("conf.d"));
    const QString config = m_dir.filePath(QStringLiteral("ngircd.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // With 0 the text is empty, so the line is left out and the server keeps its default limit.
    const QString nickLimit =
        m_maxNickLength > 0 ? QStringLiteral("  MaxNickLength = %1\n").arg(m_maxNickLength) : QString();
    // %1 is the port, filled first; the multi-argument arg then fills %2 to %5 with the password,
    // include folder, channel and nick-limit line in one pass. The limit line carries its own line
    // break.
    file.write(QStringLiteral("[Global]\n"
                              "  Name = irc.voreravu.test\n"
                              "  Info = Voreravu test server\n"
                              "  AdminInfo1 = test\n  AdminInfo2 = test\n  AdminEMail = test@voreravu.test\n"
                              "  Listen = 127.0.0.1\n"
                              "  Ports = %1\n"
                              "  Password = %2\n"
                              "  MotdPhrase = \"Welcome to the test server\"\n"
                              "[Limits]\n"
                              "  MaxConnectionsIP = 0\n"
                              "%5"
                              "  MaxPenaltyTime = 0\n"
                              "[Options]\n"
                              "  PAM = no\n"
                              "  Ident = no\n"
                              "  DNS = no\n"
                              "  IncludeDir = %3\n"
                              "[Channel]\n"
                              "  Name = %4\n"
                              "  Topic = Zozaza\n")
                   .arg(m_port)
                   .arg(QString::fromLatin1(kPassword), m_dir.filePath(QStringLiteral("conf.d")),
                        QString::fromLatin1(kChannel), nickLimit)
                   .toUtf8());
    file.close();

    m_process.setStandardInputFile(QProcess::nullDevice());
    // Output is appended rather than truncated, so the log keeps every run's output.
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("ngircd.log")), QIODevice::Append);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // -n keeps the server in the foreground, so QProcess tracks the server process itself; -f
    // points it at this configuration.
    m_process.start(QString::fromLatin1(kProgram), {QStringLiteral("-n"), QStringLiteral("-f"), config});
    if (!m_process.waitForStarted(5000))
        return false;
    // Up to 100 knocks, each allowing 100 ms to connect plus a 50 ms pause, about 15 seconds in
    // all; an exit during that time ends the wait at once.
    for (int i = 0; i < 100; ++i) {
        if (m_process.state() != QProcess::Running)
            return false;
        QTcpSocket knock;
        knock.connectToHost(QHostAddress::LocalHost, m_port);
        if (knock.waitForConnected(100)) {
            knock.disconnectFromHost();
            return true;
        }
        // qWait keeps the event loop running during the pause.
        QTest::qWait(50);
    }
    return false;
}

void NgircdServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume(); // a stopped process does not act on SIGTERM
    m_process.terminate();
    // The process gets five seconds to exit cleanly, then is killed and given five more.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void NgircdServer::pause()
{
    // Only a running process is signalled; otherwise processId names no process.
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void NgircdServer::resume()
{
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

QByteArray NgircdServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("ngircd.log")));
    // Only the last 4000 bytes are returned, and an unreadable log gives an empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000) : QByteArray();
}

} // namespace voreravu::test
