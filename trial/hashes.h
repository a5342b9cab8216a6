#pragma once

#include "trial/trialstate.h"

#include <array>

namespace voreravu {

class Random;

// The nine hashes of a game. For hash h = 1..9 and cell j = 1..63 a letter
// is drawn: a letter L of "абвгдежзийклмнопрстуфхцчшщъыьэюя", a case roll
// 0..9 and a keep roll 0..49, in this order, each uniform. From the second
// hash on, an L whose capital is the letter at cell j of an earlier hash is
// drawn again unless the keep roll is 0, so a letter comes back at the same
// place of an earlier hash only once in 50 draws; a hash is never compared
// with its own cells. L goes into the source in capitals, or in lower case
// when the case roll is 0, and into the hash's letters in capitals. The
// source then gets "_" and 4 + r (r uniform 0..3) letters of "a".."z". The
// digest is the MD5 text of the source's Windows-1251 bytes.
std::array<HashDraw, kHashes> generateHashes(Random &random);

// The MD5 text of a text's Windows-1251 bytes; empty when a character has
// no Windows-1251 byte.
QByteArray cp1251Md5(const QString &text);

} // namespace voreravu
