/*
 * Draws the nine hashes of a game from a Random, and turns text into the MD5 text of its
 * Windows-1251 bytes. Hashes are built in order, because each new hash reads the capitals already
 * drawn for earlier hashes at the same cell to reject most repeats. Each hash ends up with three
 * parts: a mixed-case source string with a random lower-case tail, the 63 capitals the game plays,
 * and the digest of the source.
 */
#include "trial/hashes.h"

#include "core/cp1251.h"
#include "core/letters.h"
#include "core/random.h"

namespace voreravu {

namespace {

constexpr int kCaseRolls = 10;  // a roll of 0 writes the letter in lower case
constexpr int kKeepRolls = 50;  // a roll of 0 lets a letter repeat an earlier hash's
// Together with kTailSpread this gives tails of 4 + 0..3 letters.
constexpr int kShortestTail = 4;
constexpr int kTailSpread = 4;  // tails of 4 to 7 letters

} // namespace

QByteArray cp1251Md5(const QString &text)
{
    const std::optional<QByteArray> bytes = ToCp1251(text);
    // A failed conversion gives an empty digest, not an error.
    if (!bytes)
        return QByteArray();
    return Md5Text(*bytes);
}

std::array<HashDraw, kHashes> generateHashes(Random &random)
{
    const QString &capitals = Alphabet32();
    // Letter draws are uniform over 0..letterCount-1, so every letter of the alphabet can be
    // drawn.
    const int letterCount = int(capitals.size());
    std::array<HashDraw, kHashes> hashes;
    for (int h = 0; h < kHashes; ++h) {
        QString source;
        QString letters;
        for (int j = 0; j < kMoves; ++j) {
            QChar capital;
            bool lowerCase = false;
            // Each attempt takes all three rolls in the fixed order letter, case, keep, even when
            // the letter is then rejected. The Random's sequence therefore follows the number of
            // attempts.
            for (;;) {
                capital = capitals[random.below(letterCount)];
                lowerCase = random.below(kCaseRolls) == 0;
                const bool keep = random.below(kKeepRolls) == 0;
                bool taken = false;
                // Only hashes before h are checked, and only at the same cell j. The first hash (h
                // = 0) never loops, and a hash never checks its own earlier cells.
                for (int earlier = 0; earlier < h && !taken; ++earlier)
                    taken = hashes[size_t(earlier)].letters[j] == capital;
                // A letter already used at this cell by an earlier hash is kept only when the keep
                // roll is 0 (1 in 50). Otherwise the whole draw is repeated.
                if (!taken || keep)
                    break;
            }
            // The case roll affects only the source. letters always gets the capital, which is
            // what playMove compares with the ticket.
            source.append(lowerCase ? capital.toLower() : capital);
            letters.append(capital);
        }
        source.append(u'_');
        // r is uniform over 0..3, so the tail has 4 to 7 letters.
        const int tail = kShortestTail + random.below(kTailSpread);
        for (int i = 0; i < tail; ++i)
            source.append(QChar(u'a' + random.below(26)));
        HashDraw &hash = hashes[size_t(h)];
        hash.source = source;
        hash.letters = letters;
        // The digest is taken over the whole source, including the case changes and the "_" tail.
        hash.digest = cp1251Md5(source);
    }
    return hashes;
}

} // namespace voreravu
