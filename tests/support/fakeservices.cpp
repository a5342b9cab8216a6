/*
 * Stands in for the program's services in window tests. Content is a table from full address to
 * outcome: fetch looks an address up, records it, and acts on the entry. parts() hands out
 * callbacks bound to this object, so the object must outlive any Services built from them. Paths
 * given by tests are joined to the content root before they are stored or counted, so fetched()
 * holds full addresses while fetchCount takes relative ones.
 */
#include "tests/support/fakeservices.h"

#include <QFile>
#include <QStringEncoder>

namespace voreravu::test {

QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QByteArray cp1251(const char *utf8)
{
    // The bytes are read as UTF-8 before being re-encoded, so a test can pass the same text as a
    // literal or as a QString.
    return cp1251(QString::fromUtf8(utf8));
}

// The clock starts at a fixed moment so that times shown by windows under test repeat from run to
// run; setNow moves it.
FakeServices::FakeServices()
    : m_now(QDate(2018, 2, 11), QTime(19, 30, 5))
{
}

void FakeServices::set(const QString &path, Kind kind, const QByteArray &body)
{
    // insert replaces any earlier entry, so the last call for a path decides its outcome.
    m_content.insert(QString::fromLatin1(kContentRoot) + path, Entry{kind, body});
}

void FakeServices::serve(const QString &path, const QByteArray &body)
{
    set(path, Kind::Body, body);
}

void FakeServices::failDownload(const QString &path)
{
    set(path, Kind::Fail);
}

void FakeServices::leaveNoFile(const QString &path)
{
    set(path, Kind::NoFile);
}

void FakeServices::cancelDownload(const QString &path)
{
    set(path, Kind::Cancel);
}

void FakeServices::clear()
{
    m_content.clear();
}

int FakeServices::fetchCount(const QString &path) const
{
    // Counts exact matches of the full address, so a path fetched twice gives 2.
    return int(m_fetched.count(QString::fromLatin1(kContentRoot) + path));
}

FetchOutcome FakeServices::fetch(const QString &address, const QString &target)
{
    // Every address is recorded before the lookup, including ones that then fail.
    m_fetched.append(address);
    // An address never set yields a default Entry, whose kind Fail falls through to the final
    // return.
    const Entry entry = m_content.value(address);
    switch (entry.kind) {
    case Kind::Body: {
        QFile file(target);
        // An unopenable target or a short write reports Failed.
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.body) != entry.body.size())
            return FetchOutcome::Failed;
        return FetchOutcome::Stored;
    }
    case Kind::NoFile:
        // Removes any file already at the target, so the caller sees success but finds nothing to
        // read.
        QFile::remove(target);
        return FetchOutcome::Stored;
    case Kind::Cancel:
        return FetchOutcome::Cancelled;
    case Kind::Fail:
        break;
    }
    return FetchOutcome::Failed;
}

Services::Parts FakeServices::parts()
{
    Services::Parts parts;
    parts.contentRoot = QString::fromLatin1(kContentRoot);
    parts.programFolder = m_folder.path();
    // The QObject argument is ignored, and fetch completes before the callback returns.
    parts.fetch = [this](const QString &address, const QString &target, QObject *) { return fetch(address, target); };
    parts.openDocument = [this](const QString &address) { m_opened.append(address); };
    parts.now = [this] { return m_now; };
    parts.chooseSaveFile = [this](QObject *, const QString &, const QString &, const QString &) { return m_saveAnswer; };
    // This points into the object, so draws made through the parts advance the same generator that
    // random() exposes.
    parts.random = &m_random;
    return parts;
}

} // namespace voreravu::test
