#pragma once

#include "core/letters.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace voreravu {

// A game ticket: 7 rows of 9 capital letters, read row by row.
inline constexpr int kTicketRows = 7;
inline constexpr int kTicketColumns = 9;
inline constexpr int kTicketLetters = kTicketRows * kTicketColumns;

// The 63 letters of the ticket whose source string has these bytes, in
// reading order (row 1 columns 1 to 9, then row 2, ...).
//
// h := MD5 text of the source bytes; then, until 63 letters are placed:
// h := MD5 text of h, and the decimal digits among its first 29 characters
// are taken in pairs; a pair read as n in 1..32 places letter n of
// Alphabet32. Characters 30 to 32 and an unpaired last digit are unused,
// letters beyond the 63rd are dropped. When given, *digests receives the
// number of MD5 digests computed (the first one included).
QString TicketLettersFromBytes(const QByteArray &source, int *digests = nullptr);

// The ticket of a source string as typed, hashed as its Windows-1251 bytes;
// nothing when a character of the text has no Windows-1251 byte (hashing
// any other encoding would give a different ticket).
std::optional<QString> TicketLetters(const QString &source);

} // namespace voreravu
