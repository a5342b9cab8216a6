#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace voreravu {

namespace {

const QString kLockName = QStringLiteral("instance.lock");
const QString kSocketName = QStringLiteral("instance.socket");
const QString kSettingsName = QStringLiteral("settings");

// How long a second start waits for the running client to take its call.
constexpr int kNotifyTimeoutSeconds = 2;

// The socket address of a path; false when the path does not fit.
bool socketAddress(const QByteArray &path, sockaddr_un *address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()));
    return true;
}

enum class Lock { Taken, HeldByAnother, Failed };

// Takes the lock on the file at the path, made if missing, and gives its
// descriptor. The kernel holds the lock until the holder lets go or ends,
// however it ends, so a lock is only ever taken over from a client that has
// died, and nothing waits on the disk. Programs the client starts do not
// inherit it.
Lock takeLock(const QByteArray &path, int *lockedFile)
{
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Lock::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Lock::HeldByAnother : Lock::Failed;
        }
        // A client that ends removes the file: a lock on a file removed
        // meanwhile guards nothing, so it is taken again on the file there now.
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            *lockedFile = fd;
            return Lock::Taken;
        }
        ::close(fd);
    }
}

} // namespace

SingleInstance::SingleInstance(const QString &programFolder)
    : m_folder(programFolder)
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so a start that takes the lock next
    // never finds this client's socket still answering.
    m_notifier.reset();
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(QFile::encodeName(m_folder + QLatin1Char('/') + kSocketName).constData());
    }
    if (m_lock >= 0) {
        ::unlink(QFile::encodeName(m_folder + QLatin1Char('/') + kLockName).constData());
        ::close(m_lock);
    }
}

bool SingleInstance::claim()
{
    if (!QDir().mkpath(m_folder))
        return false;
    switch (takeLock(QFile::encodeName(m_folder + QLatin1Char('/') + kLockName), &m_lock)) {
    case Lock::Taken:
        break;
    case Lock::HeldByAnother:
        notifyRunning();
        return false;
    case Lock::Failed:
        return false;
    }
    // Without a socket the client still runs; it only cannot be called
    // to the front.
    listen();
    return true;
}

bool SingleInstance::listen()
{
    const QString socketPath = m_folder + QLatin1Char('/') + kSocketName;
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(socketPath), &address))
        return false;
    // A socket left by a client that crashed; the lock says none runs.
    ::unlink(address.sun_path);

    // Only this user may call: on Linux the socket file takes the mode the
    // socket has when it is bound, so there is no moment it is open to others.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = fd;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { acceptPending(); });
    return true;
}

void SingleInstance::acceptPending()
{
    // Every call is one request to come to the front; the caller only waits
    // for the connection, so it is closed at once.
    for (;;) {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none left
        }
        ::close(peer);
        Q_EMIT activationRequested();
    }
}

bool SingleInstance::notifyRunning() const
{
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(m_folder + QLatin1Char('/') + kSocketName), &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A full backlog makes the connection wait, at most this long.
    timeval timeout{kNotifyTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

void clearProgramFolder(const QString &programFolder)
{
    QDir folder(programFolder);
    QDir(folder.filePath(QStringLiteral("temp"))).removeRecursively();
    const QStringList keep = {kLockName, kSocketName, kSettingsName};
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!keep.contains(entry.fileName()))
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace voreravu
