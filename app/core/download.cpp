/*
 * Joins ContentFetch to reading what it fetched. Text is decoded from Windows-1251 and split into
 * lines, and pictures are decoded only as PNG or JPEG. The Fetch… forms delete the local file only
 * after a successful read, so a failed read leaves the download in place until the program folder
 * is next cleared.
 */
#include "app/core/download.h"

#include "app/core/contentfetch.h"
#include "app/core/cp1251.h"
#include "app/core/utilities.h"

#include <QFile>
#include <QImageReader>

namespace voreravu {

std::optional<QStringList> ReadTextFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error gives nothing rather than a partial text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // An empty file gives an empty list, not nothing, so callers can tell an empty answer from a
    // failure.
    return SplitLines(FromCp1251(bytes));
}

std::optional<QStringList> FetchTextFile(const QString &address, const QString &target)
{
    if (!ContentFetch(address, target))
        return std::nullopt;
    std::optional<QStringList> lines = ReadTextFileLines(target);
    if (lines)
        QFile::remove(target);
    return lines;
}

std::optional<QStringList> FetchTextLines(const QString &address, const QString &extension)
{
    return FetchTextFile(address, TemporaryFilePath(extension));
}

std::optional<QImage> LoadPicture(const QString &path, PictureFormat format)
{
    QImageReader reader(path);
    if (format == PictureFormat::PngOrJpeg) {
        // One reader both recognises the content and decodes it.
        reader.setDecideFormatFromContent(true);
        // With content detection on, format() probes the data and gives the lowercase name; a GIF
        // gives "gif" and is refused here.
        const QByteArray found = reader.format();
        if (found != "png" && found != "jpeg")
            return std::nullopt;
    } else {
        reader.setDecideFormatFromContent(false);
        // The format is forced, so a PNG file read as Jpeg fails to decode and gives nothing.
        reader.setFormat(format == PictureFormat::Png ? "png" : "jpeg");
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> FetchPictureFile(const QString &address, const QString &target, PictureFormat format)
{
    if (!ContentFetch(address, target))
        return std::nullopt;
    std::optional<QImage> image = LoadPicture(target, format);
    if (image)
        QFile::remove(target);
    return image;
}

std::optional<QImage> FetchPicture(const QString &address, const QString &extension, PictureFormat format)
{
    return FetchPictureFile(address, TemporaryFilePath(extension), format);
}

} // namespace voreravu
