#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace voreravu {

// The 32 capital Cyrillic letters А to Я without Ё, in this order; letter
// number n (1 to 32) is Alphabet32()[n - 1]. The live tickets, the trial
// game and the mini-games all play on them.
const QString &Alphabet32();

// Whether the character's capital form is one of Alphabet32 (so "ж" counts,
// "Ё", "ё", digits and Latin letters do not).
bool IsAlphabet32Letter(QChar c);

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
QByteArray Md5Text(const QByteArray &bytes);

} // namespace voreravu
