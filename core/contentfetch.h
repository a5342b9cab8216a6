#pragma once

#include "core/services.h"

#include <QString>

#include <chrono>

namespace voreravu {

// Bounds of one download. A dead or stalling server must never freeze the
// window for good; tests pass short limits.
struct FetchLimits {
    std::chrono::milliseconds connectTimeout{10000};
    // The transfer fails when no byte arrives for this long (whole seconds).
    std::chrono::milliseconds stallTimeout{15000};
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    long maxRedirects = 5;
};

// Downloads one address into one local file, blocking the calling thread.
// The executable's file name is the user agent. Only http and https are
// followed; only a 2xx answer counts as success, and an empty 2xx body is a
// success that leaves an empty file. On failure a partly written target may
// remain. Nothing is retried.
bool ContentFetch(const QString &address, const QString &target, const FetchLimits &limits = {});

// The fetcher of the running program: ContentFetch on a worker thread while
// the user-interface thread waits (wait.h), owned by the given window.
FetchOutcome FetchWhileWaiting(const QString &address, const QString &target, QObject *owner,
                               const FetchLimits &limits = {});

} // namespace voreravu
