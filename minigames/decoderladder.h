#pragma once

#include <QChar>
#include <QString>

namespace voreravu {

// The digit the decoder shows for a letter: Alphabet32 laid over the phone
// keys, "11122233344445556667778889999000" (А Б В are 1, Э Ю Я are 0).
// Null for a character outside Alphabet32; a small letter counts as its
// capital.
QChar LetterToDigit(QChar letter);

// The digit row of a word, one digit per letter (a space for a character
// without a digit).
QString DigitsOf(const QString &word);

// The decoder's ladder: a question is worth its level in thousands. The
// first is worth 1, each right answer lifts the next one level up to 10,
// and a wrong answer sends the next one back to 1.
inline constexpr int kTopLevel = 10;
int NextLevel(int level, bool lastAnswerRight);

// The game ends once the total reaches this.
inline constexpr int kDecoderTotalLimit = 989;

// Whether the decoder asks another question after a verdict: while the list
// still holds two lines or more and the total is below 989. The last line of
// the list is never asked.
bool DecoderGoesOn(int linesLeft, int total);

// The score as the window shows it: the total in thousands, 55 as "55,000".
QString ScoreText(int total);

} // namespace voreravu
