/*
 * Computes the vocabulary window's layout and pacing: where an answer row starts, how the score
 * bar splits, and whether another entry follows.
 */
#include "minigames/vocabulary.h"

#include "minigames/cluelist.h"

namespace voreravu {

namespace {
constexpr int kTilePitch = 38;
constexpr int kTileSize = 33;
} // namespace

int AnswerRowLeft(int letters)
{
    // (354 - 38 × (n - 1) - 33) / 2 rounded down, which is 8 + 19 × (9 - n).
    return (kVocabularyWidth - kTilePitch * (letters - 1) - kTileSize) / 2;
}

ScoreBars BarsFor(int wrong, int right)
{
    const int total = wrong + right;
    // Returning here avoids dividing by zero. Nine wrong and three right give a share of 354 / 12
    // = 29.5, so red is 265 and lime is 88 starting at 266; truncation leaves one pixel between
    // them.
    if (total <= 0)
        return {};
    const double share = double(kVocabularyWidth) / total;
    ScoreBars bars;
    bars.redWidth = int(share * wrong);
    bars.limeWidth = int(share * right);
    bars.limeLeft = kVocabularyWidth - bars.limeWidth;
    return bars;
}

bool VocabularyGoesOn(int linesLeft)
{
    return linesLeft > 2;
}

} // namespace voreravu
