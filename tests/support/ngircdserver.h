#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace voreravu::test {

// One ngircd (Debian's package) in a temporary folder, in the foreground,
// on 127.0.0.1: the game's server password, no penalty throttling, the game
// channel predefined, no PID file. Run as root it changes to the user
// "nobody" after reading its configuration. Its output of every run goes to
// one log.
class NgircdServer
{
public:
    static constexpr const char *kProgram = "/usr/sbin/ngircd";
    static constexpr const char *kPassword = "51862093";
    static constexpr const char *kChannel = "#zozaza";

    // maxNickLength 0 keeps the server's own limit (9, as the RFC says).
    explicit NgircdServer(int maxNickLength = 0);
    ~NgircdServer();
    NgircdServer(const NgircdServer &) = delete;
    NgircdServer &operator=(const NgircdServer &) = delete;

    // Starts on a port that was free a moment ago; tries three ports.
    bool start();
    // Starts again on the port of the first start.
    bool startAgain();
    void stop();
    // SIGSTOP: the server takes connections into its backlog and bytes into
    // its sockets, and answers nothing; SIGCONT lets it go on.
    void pause();
    void resume();

    quint16 port() const { return m_port; }
    // The end of its log, for failure messages.
    QByteArray log() const;

private:
    bool run();

    int m_maxNickLength;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace voreravu::test
