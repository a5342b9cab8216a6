#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace voreravu {

namespace {

const QString kLockName = QStringLiteral("instance.lock");
const QString kSocketName = QStringLiteral("instance.socket");
const QString kSettingsName = QStringLiteral("settings");

} // namespace

SingleInstance::SingleInstance(const QString &programFolder)
    : m_folder(programFolder)
    , m_lock(programFolder + QLatin1Char('/') + kLockName)
{
    // Only a lock whose process has died is taken over, however old it is.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (!QDir().mkpath(m_folder))
        return false;
    if (!m_lock.tryLock(0)) {
        notifyRunning();
        return false;
    }
    const QString socketPath = m_folder + QLatin1Char('/') + kSocketName;
    QLocalServer::removeServer(socketPath); // left by a client that crashed
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(socketPath)) {
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *peer = m_server->nextPendingConnection()) {
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                peer->disconnectFromServer();
                Q_EMIT activationRequested();
            }
        });
    }
    return true;
}

bool SingleInstance::notifyRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_folder + QLatin1Char('/') + kSocketName);
    if (!socket.waitForConnected(2000))
        return false;
    socket.disconnectFromServer();
    return true;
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
