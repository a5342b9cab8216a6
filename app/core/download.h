#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace voreravu {

// The usual download of a step: fetch an address into a local file, read it
// at once and delete it. A failed fetch or read leaves the file behind and
// gives nothing. The Fetch...File forms take the local file's path; the
// others name it by the time in the temp folder, with the given extension.

// A local text file in Windows-1251, as its lines; nothing when it cannot
// be read.
std::optional<QStringList> ReadTextFileLines(const QString &path);

// A text file in Windows-1251, as its lines.
std::optional<QStringList> FetchTextFile(const QString &address, const QString &target);
std::optional<QStringList> FetchTextLines(const QString &address, const QString &extension = QStringLiteral(".txt"));

enum class PictureFormat { PngOrJpeg, Png, Jpeg };

// Decodes a picture file only as PNG or JPEG (Jpeg: as JPEG whatever the
// file holds), within Qt's image allocation limit.
std::optional<QImage> LoadPicture(const QString &path, PictureFormat format);

// A picture, decoded by the same rules.
std::optional<QImage> FetchPictureFile(const QString &address, const QString &target, PictureFormat format);
std::optional<QImage> FetchPicture(const QString &address, const QString &extension,
                                   PictureFormat format = PictureFormat::PngOrJpeg);

} // namespace voreravu
