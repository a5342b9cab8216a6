/*
 * Each method forwards to the function supplied in the parts when one is set, and otherwise falls
 * back to a fixed result: a failed fetch, an empty file name, or the system clock. boundTo copies
 * everything and changes only the owner, which fetch and chooseSaveFile pass on to their
 * functions.
 */
#include "core/services.h"

#include "core/random.h"

#include <QDir>
#include <QUrl>

namespace voreravu {

Services::Services(Parts parts)
    : m_parts(std::move(parts))
{
}

Services Services::boundTo(QObject *owner) const
{
    Services bound = *this;
    bound.m_owner = owner;
    return bound;
}

QString Services::contentAddress(const QString &relativePath) const
{
    return m_parts.contentRoot + relativePath;
}

QString Services::programFilePath(const QString &name) const
{
    // The folder is made on every call, so it comes back if it was deleted during the run.
    QDir().mkpath(m_parts.programFolder);
    return m_parts.programFolder + QLatin1Char('/') + name;
}

QString Services::temporaryFilePath(const QString &extension) const
{
    const QString folder = m_parts.programFolder + QStringLiteral("/temp");
    QDir().mkpath(folder);
    // Two calls within the same second with the same extension return the same path.
    return folder + QLatin1Char('/') + TemporaryFileName(now(), extension);
}

FetchOutcome Services::fetch(const QString &address, const QString &target) const
{
    if (!m_parts.fetch)
        return FetchOutcome::Failed;
    return m_parts.fetch(address, target, m_owner);
}

void Services::OpenDocument(const QString &address, const QString &, const QString &, int) const
{
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // The opener gets the trimmed, normalised url.toString() rather than the caller's text.
    if (m_parts.openDocument)
        m_parts.openDocument(url.toString());
}

QString Services::chooseSaveFile(const QString &title, const QString &filter, const QString &proposedName) const
{
    if (!m_parts.chooseSaveFile)
        return QString();
    return m_parts.chooseSaveFile(m_owner, title, filter, proposedName);
}

QDateTime Services::now() const
{
    return m_parts.now ? m_parts.now() : QDateTime::currentDateTime();
}

qint64 Services::nowMs() const
{
    // An injected clock is used here too, so intervals follow a test clock.
    return m_parts.now ? m_parts.now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

Random &Services::random() const
{
    // There is no fallback source, so the parts must supply one.
    Q_ASSERT(m_parts.random);
    return *m_parts.random;
}

QString TemporaryFileName(const QDateTime &localTime, const QString &extension)
{
    return localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + extension;
}

} // namespace voreravu
