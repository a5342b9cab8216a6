/*
 * Downloads one web address into one file through libcurl's easy interface, and builds the local
 * paths that downloads use. ContentFetch initialises libcurl once per process and refuses anything
 * but http and https. It streams the body through writeBody into the open file, counting bytes
 * against the limit, and counts the download as a success only when the curl result, the sink, the
 * flush and a 2xx status all agree. ContentRoot and ProgramFolder return a test override when one
 * is set, and otherwise the compiled-in root or the cache folder; the path helpers build on them.
 */
#include "app/core/contentfetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace voreravu {

namespace {

// A function-local static, so the override exists before any first use. An empty value counts as
// unset.
QString &contentRootOverride()
{
    static QString root;
    return root;
}

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Shared with writeBody through CURLOPT_WRITEDATA: the open target, the bytes written so far, the
// byte limit and whether a chunk was refused.
struct Sink {
    QFile *file = nullptr;
    qint64 written = 0;
    qint64 limit = 0;
    bool failed = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<Sink *>(userData);
    const qint64 bytes = qint64(size * count);
    // A chunk that would cross the limit is refused whole: with a limit of 100, written 90 and a
    // 16-byte chunk, nothing of it is written. Returning less than the chunk's length makes
    // curl_easy_perform fail with a write error.
    if (sink->written + bytes > sink->limit) {
        sink->failed = true;
        return 0; // makes libcurl abort the transfer
    }
    if (sink->file->write(data, bytes) != bytes) {
        sink->failed = true;
        return 0;
    }
    sink->written += bytes;
    return size_t(bytes);
}

struct CurlDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

} // namespace

bool ContentFetch(const QString &address, const QString &target, const FetchLimits &limits)
{
    static std::once_flag curlReady;
    // std::call_once makes the global initialisation run once per process, even with calls from
    // several threads.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const QUrl url(address);
    if (!isWebAddress(url))
        return false;

    // The deleter frees the handle on every early return.
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return false;

    QFile file(target);
    // Truncate drops the old content before the transfer starts, which is why a failure can leave
    // a partial target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;

    const QByteArray agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray encodedAddress = url.toEncoded();
    const long stallSeconds = long((limits.stallTimeout.count() + 999) / 1000);
    Sink sink{&file, 0, limits.maxBodyBytes, false};

    CURL *curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, encodedAddress.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    // Restricting the redirect protocols as well keeps a redirect from leading to a non-web
    // scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
    // With a limit of 1 byte per second, the transfer aborts once it has averaged less than that
    // over stallSeconds, that is, when no data arrives.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds < 1 ? 1L : stallSeconds);
    // This rejects early a body whose announced size is too large; writeBody enforces the same
    // limit on bodies that announce no size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // The status is read even after a failed transfer; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle is freed before the file is flushed and closed, so no writeBody call can follow.
    handle.reset();

    const bool flushed = file.flush();
    file.close();
    // A 404 page downloads with CURLE_OK, yet it fails here on its status and leaves the page's
    // text in the target.
    return result == CURLE_OK && !sink.failed && flushed && file.error() == QFileDevice::NoError
        && status >= 200 && status < 300;
}

QString ContentRoot()
{
    if (!contentRootOverride().isEmpty())
        return contentRootOverride();
    return QStringLiteral(VORERAVU_CONTENT_ROOT);
}

QString ContentAddress(const QString &relativePath)
{
    return ContentRoot() + relativePath;
}

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/voreravu");
}

QString ProgramFilePath(const QString &name)
{
    // The folder is created on every call and the result is not checked: a failure shows only when
    // the file is opened.
    QDir().mkpath(ProgramFolder());
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString TemporaryFileName(const QDateTime &localTime, const QString &extension)
{
    // HH is the 24-hour clock: 19:30:05 on 11 February 2018 with ".png" gives 20180211193005.png.
    // Two calls within the same second get the same name.
    return localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + extension;
}

QString TemporaryFilePath(const QString &extension)
{
    // This folder is removed as a whole by clearProgramFolder at each start.
    const QString folder = ProgramFolder() + QStringLiteral("/temp");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + TemporaryFileName(QDateTime::currentDateTime(), extension);
}

void SetContentRootForTesting(const QString &root)
{
    contentRootOverride() = root;
}

void SetProgramFolderForTesting(const QString &folder)
{
    programFolderOverride() = folder;
}

} // namespace voreravu
