/*
 * Turns one download into a step result: fetch the address into the target file through the
 * services, read the file as Windows-1251 lines, then delete it. Each stage maps its failure to
 * its own StepFailure, and the chain stops at the first one.
 */
#include "core/fetchstep.h"

#include "core/cp1251.h"
#include "core/utilities.h"

#include <QFile>

namespace voreravu {

std::optional<QStringList> readTextFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error after a successful open makes the file unreadable rather than yielding a
    // partial or empty list.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return SplitLines(FromCp1251(bytes));
}

StepFailure downloadFailure(FetchOutcome outcome)
{
    switch (outcome) {
    case FetchOutcome::Stored:
        return StepFailure::None;
    case FetchOutcome::Cancelled:
        return StepFailure::Cancelled;
    case FetchOutcome::Failed:
        break;
    }
    // Failed, and any value outside the listed ones, falls through to a download failure.
    return StepFailure::Download;
}

StepResult<QStringList> fetchTextStep(const Services &services, const QString &address, const QString &target)
{
    StepResult<QStringList> result;
    result.failure = downloadFailure(services.fetch(address, target));
    if (result.failure != StepFailure::None)
        return result;
    result.value = readTextFileLines(target);
    if (!result.value) {
        result.failure = StepFailure::Read;
        return result;
    }
    // The removal's result is not checked, so the lines are returned even if the file stays.
    QFile::remove(target);
    return result;
}

StepResult<QStringList> fetchTextStep(const Services &services, const QString &address)
{
    return fetchTextStep(services, address, services.temporaryFilePath(QStringLiteral(".txt")));
}

} // namespace voreravu
