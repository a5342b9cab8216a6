#pragma once

namespace voreravu {

// The vocabulary window's client width: the bar spans it and the row of
// nine tiles is centred in it.
inline constexpr int kVocabularyWidth = 354;

// The left edge of the first tile of an answer row of n letters (1 to 9),
// tiles 33 pixels wide and 38 apart, centred in the window: 8 for nine
// letters, 84 for five, 122 for three.
int AnswerRowLeft(int letters);

// The two parts of the score bar along the window's top edge: the wrong
// share in red from the left, the right share in lime from the right. Each
// width is 354 / (wrong + right) × its count, truncated; no verdict yet
// gives two empty bars.
struct ScoreBars {
    int redWidth = 0;
    int limeWidth = 0;
    int limeLeft = kVocabularyWidth;

    bool operator==(const ScoreBars &) const = default;
};
ScoreBars BarsFor(int wrong, int right);

// Whether the game offers another entry after a verdict: while the list still
// holds three lines or more. The last two lines are never asked.
bool VocabularyGoesOn(int linesLeft);

} // namespace voreravu
