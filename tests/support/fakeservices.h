#pragma once

#include "core/random.h"
#include "core/services.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace voreravu::test {

// The Windows-1251 bytes of a UTF-8 text, as the content server holds its
// texts.
QByteArray cp1251(const char *utf8);
QByteArray cp1251(const QString &text);

// Services for windows under test, with content held in memory: each
// content path is served, fails at a chosen stage, or is cancelled as if the
// player closed the window during the download. No HTTP server is involved;
// the fixture server (httpfixture.h) is for the fetch's own tests.
class FakeServices
{
public:
    static constexpr const char *kContentRoot = "http://content.test/";

    FakeServices();

    // The body stored when the path (relative to the content root) is fetched.
    void serve(const QString &path, const QByteArray &body);
    // The download of the path fails (no connection, an error answer).
    void failDownload(const QString &path);
    // The download reports success but leaves no file: reading it fails.
    void leaveNoFile(const QString &path);
    // The download ends as cancelled.
    void cancelDownload(const QString &path);
    // Back to nothing served: every path fails to download.
    void clear();

    // The answer of the save dialog (an empty text cancels).
    void setSaveAnswer(const QString &file) { m_saveAnswer = file; }
    void setNow(const QDateTime &now) { m_now = now; }
    Random &random() { return m_random; }

    // The full addresses fetched, in order, and the documents opened.
    const QStringList &fetched() const { return m_fetched; }
    const QStringList &opened() const { return m_opened; }
    int fetchCount(const QString &path) const;

    QString programFolder() const { return m_folder.path(); }
    Services::Parts parts();
    Services services() { return Services(parts()); }

private:
    enum class Kind { Body, Fail, NoFile, Cancel };
    struct Entry {
        Kind kind = Kind::Fail;
        QByteArray body;
    };
    void set(const QString &path, Kind kind, const QByteArray &body = QByteArray());
    FetchOutcome fetch(const QString &address, const QString &target);

    QTemporaryDir m_folder;
    QHash<QString, Entry> m_content;
    QStringList m_fetched;
    QStringList m_opened;
    QString m_saveAnswer;
    QDateTime m_now;
    Random m_random{1};
};

} // namespace voreravu::test
