#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace voreravu {

// Text is QString inside the program; Windows-1251 bytes only at the
// boundaries (content files, the IRC wire, MD5 input).

// True when the Qt build can convert Windows-1251 (checked at start-up).
bool Cp1251Available();

// The Windows-1251 bytes of the text, or nothing when a character has no
// Windows-1251 byte.
std::optional<QByteArray> ToCp1251(const QString &text);

// Every byte decodes to one character, the unassigned 0x98 included.
QString FromCp1251(const QByteArray &bytes);

} // namespace voreravu
