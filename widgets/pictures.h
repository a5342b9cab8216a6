#pragma once

#include "core/fetchstep.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace voreravu {

class Services;

enum class PictureFormat { PngOrJpeg, Png, Jpeg };

// Decodes a picture file only as PNG or JPEG (Jpeg: as JPEG whatever the
// file holds), within Qt's image allocation limit.
std::optional<QImage> loadPicture(const QString &path, PictureFormat format);

// Fetches a picture into the target, decodes it and deletes the file; a
// picture that does not decode fails the Read stage.
StepResult<QImage> fetchPictureStep(const Services &services, const QString &address, const QString &target,
                                    PictureFormat format = PictureFormat::PngOrJpeg);
// The same into a time-named file of the temp folder with the extension.
StepResult<QImage> fetchPictureStepToTemp(const Services &services, const QString &address,
                                          const QString &extension, PictureFormat format = PictureFormat::PngOrJpeg);

// One row of a picture table: where the picture comes from, the local file
// it is fetched into, the text shown when this row fails, and where the
// decoded picture goes.
struct PictureRow {
    QString address;
    QString target;
    QString errorText;
    std::function<void(const QImage &)> store;
};

// How a table load ended: every row stored (failedRow -1), or the first row
// that failed with its stage; the rows after it were not tried.
struct PictureTableResult {
    int failedRow = -1;
    StepFailure failure = StepFailure::None;
    QString errorText;

    bool ok() const { return failedRow < 0; }
};

// Loads the rows in order, storing each picture as it arrives, and stops at
// the first failure.
PictureTableResult loadPictureTable(const Services &services, const std::vector<PictureRow> &rows,
                                    PictureFormat format = PictureFormat::PngOrJpeg);

} // namespace voreravu
