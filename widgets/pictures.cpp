/*
 * Decodes picture files as PNG or JPEG only, and builds download-then-decode steps on top of that,
 * one picture at a time or as an ordered table of rows.
 */
#include "widgets/pictures.h"

#include "core/services.h"

#include <QFile>
#include <QImageReader>

namespace voreravu {

std::optional<QImage> loadPicture(const QString &path, PictureFormat format)
{
    QImageReader reader(path);
    if (format == PictureFormat::PngOrJpeg) {
        // One reader both recognises the content and decodes it.
        reader.setDecideFormatFromContent(true);
        const QByteArray found = reader.format();
        if (found != "png" && found != "jpeg")
            return std::nullopt;
    } else {
        // With a named format, content detection is off and the format is forced, so a file
        // holding the other format fails to decode.
        reader.setDecideFormatFromContent(false);
        reader.setFormat(format == PictureFormat::Png ? "png" : "jpeg");
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

StepResult<QImage> fetchPictureStep(const Services &services, const QString &address, const QString &target,
                                    PictureFormat format)
{
    StepResult<QImage> result;
    result.failure = downloadFailure(services.fetch(address, target));
    // A download failure returns at once with no value and leaves the target file alone.
    if (result.failure != StepFailure::None)
        return result;
    result.value = loadPicture(target, format);
    if (!result.value) {
        // A decode failure reports the Read stage, and the downloaded file stays on disk.
        result.failure = StepFailure::Read;
        return result;
    }
    // The file is deleted only after a successful decode.
    QFile::remove(target);
    return result;
}

StepResult<QImage> fetchPictureStepToTemp(const Services &services, const QString &address,
                                          const QString &extension, PictureFormat format)
{
    return fetchPictureStep(services, address, services.temporaryFilePath(extension), format);
}

PictureTableResult loadPictureTable(const Services &services, const std::vector<PictureRow> &rows,
                                    PictureFormat format)
{
    // Rows run strictly in order, and each store callback runs before the next row is fetched; a
    // row with no store is still fetched and decoded.
    for (size_t i = 0; i < rows.size(); ++i) {
        const PictureRow &row = rows[i];
        const StepResult<QImage> picture = fetchPictureStep(services, row.address, row.target, format);
        if (!picture)
            return {int(i), picture.failure, row.errorText};
        if (row.store)
            row.store(*picture);
    }
    // An empty brace list leaves failedRow at -1, so ok() is true.
    return {};
}

} // namespace voreravu
