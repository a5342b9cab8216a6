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
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return SplitLines(FromCp1251(bytes));
}

std::optional<QStringList> FetchTextLines(const QString &address, const QString &extension)
{
    const QString path = TemporaryFilePath(extension);
    if (!ContentFetch(address, path))
        return std::nullopt;
    std::optional<QStringList> lines = ReadTextFileLines(path);
    if (lines)
        QFile::remove(path);
    return lines;
}

std::optional<QImage> LoadPicture(const QString &path, PictureFormat format)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(false);
    switch (format) {
    case PictureFormat::Png:
        reader.setFormat("png");
        break;
    case PictureFormat::Jpeg:
        reader.setFormat("jpeg");
        break;
    case PictureFormat::PngOrJpeg: {
        QImageReader probe(path);
        probe.setDecideFormatFromContent(true);
        const QByteArray found = probe.format();
        if (found != "png" && found != "jpeg")
            return std::nullopt;
        reader.setFormat(found);
        break;
    }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> FetchPicture(const QString &address, const QString &extension, PictureFormat format)
{
    const QString path = TemporaryFilePath(extension);
    if (!ContentFetch(address, path))
        return std::nullopt;
    std::optional<QImage> image = LoadPicture(path, format);
    if (!image)
        return std::nullopt;
    QFile::remove(path);
    return image;
}

} // namespace voreravu
