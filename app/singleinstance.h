#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace voreravu {

// One client per user: the first start holds a lock on a file in the program
// folder and listens on a Unix-domain socket beside it; a second start finds
// the lock taken, asks the running client to come to the front and ends. Two
// clients would otherwise delete and overwrite each other's downloads, which
// have fixed names. The lock is the kernel's (flock): it ends with the
// process that holds it, however that process ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &programFolder);
    ~SingleInstance() override;

    // True when this process is now the one client; false when another one
    // runs (it has been asked to come to the front) or the folder is unusable.
    bool claim();

Q_SIGNALS:
    // A second start asked this client to come to the front.
    void activationRequested();

private:
    bool notifyRunning() const;
    bool listen();
    void acceptPending();

    QString m_folder;
    int m_lock = -1;     // the locked file while this process is the client
    int m_listener = -1; // the listening socket while this process is the client
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Clears what earlier runs left in the program folder: files that failed
// steps left behind and the temp folder's contents. The instance lock, its
// socket and the settings folder stay.
void clearProgramFolder(const QString &programFolder);

} // namespace voreravu
