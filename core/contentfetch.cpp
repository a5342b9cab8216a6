#include "core/contentfetch.h"

#include "core/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace voreravu {

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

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

// The few libcurl functions a download needs, resolved from the library
// when the first download starts.
struct Curl {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL *(*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL *handle, CURLoption option, ...) = nullptr;
    CURLcode (*perform)(CURL *handle) = nullptr;
    CURLcode (*getinfo)(CURL *handle, CURLINFO info, ...) = nullptr;
    void (*cleanup)(CURL *handle) = nullptr;
};

// Nothing when libcurl cannot be loaded: every download then fails.
const Curl *LoadCurl()
{
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        QLibrary library(QStringLiteral("curl"), 4);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return std::nullopt;
        Curl api;
        api.globalInit = reinterpret_cast<decltype(api.globalInit)>(library.resolve("curl_global_init"));
        api.easyInit = reinterpret_cast<decltype(api.easyInit)>(library.resolve("curl_easy_init"));
        api.setopt = reinterpret_cast<decltype(api.setopt)>(library.resolve("curl_easy_setopt"));
        api.perform = reinterpret_cast<decltype(api.perform)>(library.resolve("curl_easy_perform"));
        api.getinfo = reinterpret_cast<decltype(api.getinfo)>(library.resolve("curl_easy_getinfo"));
        api.cleanup = reinterpret_cast<decltype(api.cleanup)>(library.resolve("curl_easy_cleanup"));
        if (!api.globalInit || !api.easyInit || !api.setopt || !api.perform || !api.getinfo || !api.cleanup)
            return std::nullopt;
        if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return std::nullopt;
        return api; // the library stays loaded for the rest of the run
    }();
    return curl ? &*curl : nullptr;
}

} // namespace

bool ContentFetch(const QString &address, const QString &target, const FetchLimits &limits)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return false;
    const Curl *api = LoadCurl();
    if (!api)
        return false;

    const auto cleanup = [api](CURL *h) { api->cleanup(h); };
    std::unique_ptr<CURL, decltype(cleanup)> handle(api->easyInit(), cleanup);
    if (!handle)
        return false;

    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;

    const QByteArray agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray encodedAddress = url.toEncoded();
    const long stallSeconds = long((limits.stallTimeout.count() + 999) / 1000);
    Sink sink{&file, 0, limits.maxBodyBytes, false};

    CURL *curl = handle.get();
    api->setopt(curl, CURLOPT_URL, encodedAddress.constData());
    api->setopt(curl, CURLOPT_USERAGENT, agent.constData());
    api->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    api->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
    api->setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds < 1 ? 1L : stallSeconds);
    api->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    api->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    api->setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = api->perform(curl);
    long status = 0;
    api->getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    handle.reset();

    const bool flushed = file.flush();
    file.close();
    return result == CURLE_OK && !sink.failed && flushed && file.error() == QFileDevice::NoError
        && status >= 200 && status < 300;
}

FetchOutcome FetchWhileWaiting(const QString &address, const QString &target, QObject *owner,
                               const FetchLimits &limits)
{
    auto stored = std::make_shared<std::atomic_bool>(false);
    const Wait::End end = Wait::run(owner, [address, target, limits, stored](const std::atomic_bool &) {
        *stored = ContentFetch(address, target, limits);
    });
    if (end == Wait::End::Cancelled)
        return FetchOutcome::Cancelled;
    return *stored ? FetchOutcome::Stored : FetchOutcome::Failed;
}

} // namespace voreravu
