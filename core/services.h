#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QObject;

namespace voreravu {

class Random;

// How a download ended: the body stored in the target, a failure (no
// connection, an error answer, a limit, a file that could not be written),
// or a wait that the player ended by closing the window.
enum class FetchOutcome { Stored, Failed, Cancelled };

// What a window needs from outside: where content comes from and where
// downloads go, how an address is fetched, how the desktop opens a link,
// the clock and the random source. The registry makes one for the run and
// hands it to every window; a window keeps the copy bound to itself, so a
// close request reaches the downloads it waits for. Tests build their own,
// with a fetcher that fails at a chosen stage.
class Services
{
public:
    // Stores the body of the address in the target file; the owner is the
    // window whose step waits for it.
    using Fetcher = std::function<FetchOutcome(const QString &address, const QString &target, QObject *owner)>;
    // Hands an http or https address to the desktop.
    using DocumentOpener = std::function<void(const QString &address)>;
    using Clock = std::function<QDateTime()>;
    // Asks the player for the file a picture is saved to; an empty answer
    // cancels. The parent is the asking window.
    using SaveFileChooser = std::function<QString(QObject *parent, const QString &title, const QString &filter,
                                                  const QString &proposedName)>;

    struct Parts {
        QString contentRoot;    // ends in "/"
        QString programFolder;  // fixed-name downloads and the temp folder
        Fetcher fetch;
        DocumentOpener openDocument;
        Clock now; // empty: the system clock
        SaveFileChooser chooseSaveFile;
        Random *random = nullptr; // lives as long as every copy
    };

    explicit Services(Parts parts);

    // A copy whose downloads belong to the given window.
    Services boundTo(QObject *owner) const;

    QString contentRoot() const { return m_parts.contentRoot; }
    // The content root followed by a relative path.
    QString contentAddress(const QString &relativePath) const;

    QString programFolder() const { return m_parts.programFolder; }
    // A fixed-name file in the program folder, which is made when missing.
    QString programFilePath(const QString &name) const;
    // A file in the temp subfolder (made when missing) named by the local
    // time to the second and the extension: temp/20180211193005.png.
    QString temporaryFilePath(const QString &extension) const;

    FetchOutcome fetch(const QString &address, const QString &target) const;

    // Opens an http or https address with the desktop's default program;
    // any other address is ignored. The parameters, folder and show mode
    // are the callers' habit and change nothing here.
    void OpenDocument(const QString &address, const QString &parameters = QString(),
                      const QString &folder = QString(), int showMode = 5) const;

    QString chooseSaveFile(const QString &title, const QString &filter, const QString &proposedName) const;

    QDateTime now() const;
    // The same clock in milliseconds since the epoch, for intervals. The
    // system clock is read without the local-time conversion that now()
    // pays, which matters for a stamp taken on every IRC line.
    qint64 nowMs() const;
    Random &random() const;

private:
    Parts m_parts;
    QObject *m_owner = nullptr;
};

// "yyyyMMddHHmmss" of the given local time followed by the extension.
QString TemporaryFileName(const QDateTime &localTime, const QString &extension);

} // namespace voreravu
