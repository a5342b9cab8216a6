#include "core/contentfetch.h"

#include "core/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRandomGenerator>
#include <QUrl>

#include <curl/curl.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

namespace voreravu {

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The executable's file name. Read on the calling thread: a transfer that
// outlives its wait may still run when the application object is gone.
QByteArray userAgent()
{
    if (!QCoreApplication::instance())
        return QByteArray();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
}

// Everything one transfer needs, held by value: a transfer on a worker
// thread shares nothing with the thread that started it.
struct Request {
    QUrl url;
    QByteArray agent;
    FetchLimits limits;
};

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

// Watches a transfer from libcurl's progress calls, which come with every
// piece of data and at least once a second while the line is quiet: it ends
// a cancelled transfer and a stalled one. libcurl's own low-speed check
// works in whole seconds against a speed it smooths over several seconds;
// this one measures the bytes that arrived within the last stall window
// exactly.
class Progress
{
public:
    Progress(const FetchLimits &limits, const std::atomic_bool *cancelled)
        : m_cancelled(cancelled)
        , m_windowMs(qMax<qint64>(1, limits.stallWindow.count()))
        , m_minBytesPerSecond(limits.minBytesPerSecond)
        , m_sampleSpacingMs(qMax<qint64>(1, m_windowMs / 64))
    {
        m_clock.start();
        m_samples.push_back({0, 0});
    }

    // False when the transfer must end.
    bool update(curl_off_t downloadedNow)
    {
        if (m_cancelled && m_cancelled->load())
            return false;
        // libcurl counts each request of a redirect chain from zero.
        if (downloadedNow < m_lastCount)
            m_lastCount = 0;
        m_received += downloadedNow - m_lastCount;
        m_lastCount = downloadedNow;

        const qint64 now = m_clock.elapsed();
        const qint64 windowStart = now - m_windowMs;
        // Keep the newest sample at or before the window's start and the
        // ones after it.
        while (m_samples.size() > 1 && m_samples[1].atMs <= windowStart)
            m_samples.pop_front();
        if (m_samples.front().atMs <= windowStart) {
            const qint64 inWindow = m_received - m_samples.front().received;
            if (inWindow * 1000 < m_minBytesPerSecond * m_windowMs)
                return false;
        }
        if (now - m_samples.back().atMs >= m_sampleSpacingMs)
            m_samples.push_back({now, m_received});
        return true;
    }

    static int callback(void *self, curl_off_t, curl_off_t downloadedNow, curl_off_t, curl_off_t)
    {
        return static_cast<Progress *>(self)->update(downloadedNow) ? 0 : 1;
    }

private:
    struct Sample {
        qint64 atMs;
        qint64 received;
    };

    const std::atomic_bool *m_cancelled;
    const qint64 m_windowMs;
    const qint64 m_minBytesPerSecond;
    const qint64 m_sampleSpacingMs;
    QElapsedTimer m_clock;
    std::deque<Sample> m_samples;
    qint64 m_received = 0;
    curl_off_t m_lastCount = 0;
};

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

// A new empty file beside the target, named after it with a random tag:
// two downloads into one target (a cancelled one still running in the
// background and its successor) never share a file.
std::optional<QString> createPartFile(const QString &target)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = target + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".part");
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!file.exists())
            return std::nullopt; // the folder cannot be written
    }
    return std::nullopt;
}

// Moves the finished file over the target in one step, so the target is
// always either the old file or the whole new one.
bool replaceTarget(const QString &part, const QString &target)
{
    std::error_code error;
    std::filesystem::rename(QFileInfo(part).filesystemFilePath(), QFileInfo(target).filesystemFilePath(), error);
    if (error) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// Runs the transfer into the part file; true when a 2xx body arrived whole
// and was written. The part file is left for the caller either way.
bool transfer(const Request &request, const QString &part, const std::atomic_bool *cancelled)
{
    if (cancelled && cancelled->load())
        return false;
    const Curl *api = LoadCurl();
    if (!api)
        return false;

    const auto cleanup = [api](CURL *h) { api->cleanup(h); };
    std::unique_ptr<CURL, decltype(cleanup)> handle(api->easyInit(), cleanup);
    if (!handle)
        return false;

    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate))
        return false;

    const FetchLimits &limits = request.limits;
    const QByteArray encodedAddress = request.url.toEncoded();
    Sink sink{&file, 0, limits.maxBodyBytes, false};
    Progress progress(limits, cancelled);

    CURL *curl = handle.get();
    api->setopt(curl, CURLOPT_URL, encodedAddress.constData());
    if (!request.agent.isEmpty())
        api->setopt(curl, CURLOPT_USERAGENT, request.agent.constData());
    api->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    api->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
    api->setopt(curl, CURLOPT_TIMEOUT_MS, long(qMax<qint64>(1, limits.totalTimeout.count())));
    api->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    api->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    api->setopt(curl, CURLOPT_WRITEDATA, &sink);
    api->setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress::callback);
    api->setopt(curl, CURLOPT_XFERINFODATA, &progress);

    const CURLcode result = api->perform(curl);
    long status = 0;
    api->getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    handle.reset();

    const bool flushed = file.flush();
    file.close();
    return result == CURLE_OK && !sink.failed && flushed && file.error() == QFileDevice::NoError
        && status >= 200 && status < 300;
}

// What a transfer on a worker thread and the wait for it share. Whichever
// side comes last removes a part file that is not going to be used.
struct SharedTransfer {
    std::mutex mutex;
    bool done = false;      // the transfer has ended
    bool stored = false;    // ...with the whole body in the part file
    bool abandoned = false; // the wait ended as cancelled
};

} // namespace

bool ContentFetch(const QString &address, const QString &target, const FetchLimits &limits,
                  const std::atomic_bool *cancelled)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return false;
    const std::optional<QString> part = createPartFile(target);
    if (!part)
        return false;
    const bool stored = transfer(Request{url, userAgent(), limits}, *part, cancelled);
    if (!stored || (cancelled && cancelled->load())) {
        QFile::remove(*part);
        return false;
    }
    return replaceTarget(*part, target);
}

FetchOutcome FetchWhileWaiting(const QString &address, const QString &target, QObject *owner,
                               const FetchLimits &limits)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return FetchOutcome::Failed;
    const std::optional<QString> created = createPartFile(target);
    if (!created)
        return FetchOutcome::Failed;
    const QString part = *created;

    // The job may outlive this call (a cancelled wait returns at once), so
    // it holds copies and the shared state, nothing of this frame.
    auto shared = std::make_shared<SharedTransfer>();
    const Wait::End end = Wait::run(owner, [request = Request{url, userAgent(), limits}, part,
                                            shared](const std::atomic_bool &cancelled) {
        const bool stored = transfer(request, part, &cancelled);
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->stored = stored;
        if (!stored || shared->abandoned)
            QFile::remove(part);
    });

    std::unique_lock lock(shared->mutex);
    if (end == Wait::End::Cancelled) {
        // Only this thread replaces the target, and never after a cancel.
        shared->abandoned = true;
        if (shared->done && shared->stored)
            QFile::remove(part);
        return FetchOutcome::Cancelled;
    }
    const bool stored = shared->stored;
    lock.unlock();
    if (!stored)
        return FetchOutcome::Failed;
    return replaceTarget(part, target) ? FetchOutcome::Stored : FetchOutcome::Failed;
}

} // namespace voreravu
