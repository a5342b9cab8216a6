#pragma once

#include "core/services.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace voreravu {

// The stages of a content step: download into a local file, then read (or
// decode) it, then delete it. Each stage that fails has its own error text
// in the window (105/0 for the download against 105/1 for the reading); a
// failed step leaves its file behind. A cancelled step (the player closed
// the window while it waited) shows no text at all.
enum class StepFailure { None, Download, Read, Cancelled };

template <typename T>
struct StepResult {
    std::optional<T> value;
    StepFailure failure = StepFailure::None;

    explicit operator bool() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

// A local text file in Windows-1251, as its lines (split at CR LF, LF or
// CR); nothing when it cannot be read.
std::optional<QStringList> readTextFileLines(const QString &path);

// Fetches a Windows-1251 text file into the target, reads its lines and
// deletes it.
StepResult<QStringList> fetchTextStep(const Services &services, const QString &address, const QString &target);
// The same into a time-named file of the temp folder.
StepResult<QStringList> fetchTextStep(const Services &services, const QString &address);

// The failure of a step from the download's outcome, or None when the
// download stored its body and the next stage may run.
StepFailure downloadFailure(FetchOutcome outcome);

} // namespace voreravu
