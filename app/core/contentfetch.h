#pragma once

#include <QDateTime>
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

// The content root (ends in "/") and a full address built from a path
// relative to it.
QString ContentRoot();
QString ContentAddress(const QString &relativePath);

// The folder that holds the fixed-name downloads and the temp subfolder:
// this program's folder in the user's cache.
QString ProgramFolder();
QString ProgramFilePath(const QString &name);

// "yyyyMMddhhmmss" of the given local time followed by the extension,
// e.g. 20180211193005.png.
QString TemporaryFileName(const QDateTime &localTime, const QString &extension);

// Creates <program folder>/temp when missing and returns the path of a file
// in it named by the current local time.
QString TemporaryFilePath(const QString &extension);

// For tests only: the program itself never calls these.
void SetContentRootForTesting(const QString &root);
void SetProgramFolderForTesting(const QString &folder);

} // namespace voreravu
