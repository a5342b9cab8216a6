#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace voreravu {

// The usual download of a step: fetch an address into a temp file named by
// the time, read it at once and delete it. A failed fetch or read leaves the
// file behind and gives nothing.

// A local text file in Windows-1251, as its lines; nothing when it cannot
// be read.
std::optional<QStringList> ReadTextFileLines(const QString &path);

// A text file in Windows-1251, as its lines.
std::optional<QStringList> FetchTextLines(const QString &address, const QString &extension = QStringLiteral(".txt"));

enum class PictureFormat { PngOrJpeg, Png, Jpeg };

// A picture, decoded only as PNG or JPEG (Jpeg: as JPEG whatever the server
// sent), within Qt's image allocation limit.
std::optional<QImage> FetchPicture(const QString &address, const QString &extension,
                                   PictureFormat format = PictureFormat::PngOrJpeg);

// Decodes a picture file by the same rules.
std::optional<QImage> LoadPicture(const QString &path, PictureFormat format);

} // namespace voreravu
