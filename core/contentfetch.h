#pragma once

#include "core/services.h"

#include <QString>

#include <atomic>
#include <chrono>

namespace voreravu {

// Bounds of one download. A dead, stalling or endless server must never
// hold the window for long; tests pass short limits.
struct FetchLimits {
    std::chrono::milliseconds connectTimeout{10000};
    // The transfer has stalled when, over any stretch of stallWindow, fewer
    // than minBytesPerSecond bytes a second arrive on average. A server that
    // trickles a byte now and then is as dead as a silent one.
    qint64 minBytesPerSecond = 1024;
    std::chrono::milliseconds stallWindow{15000};
    // The whole download, from the first connection attempt to the last
    // byte, redirects included.
    std::chrono::milliseconds totalTimeout{120000};
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    long maxRedirects = 5;
};

// Downloads one address into one local file, blocking the calling thread.
// The executable's file name is the user agent. Only http and https are
// followed; only a 2xx answer counts as success, and an empty 2xx body is a
// success that leaves an empty file. Nothing is retried.
//
// The body goes into a new file beside the target, which replaces the
// target in one step once the whole body has arrived; a failed download
// leaves the target as it was and removes its own file. A raised cancelled
// flag ends the transfer within about a second, as a failure.
bool ContentFetch(const QString &address, const QString &target, const FetchLimits &limits = {},
                  const std::atomic_bool *cancelled = nullptr);

// The fetcher of the running program: ContentFetch on a worker thread while
// the user-interface thread waits (wait.h), owned by the given window. A
// wait that ends as cancelled leaves the target as it was, even if the
// abandoned transfer completes afterwards.
FetchOutcome FetchWhileWaiting(const QString &address, const QString &target, QObject *owner,
                               const FetchLimits &limits = {});

} // namespace voreravu
