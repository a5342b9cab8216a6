/*
 * Maps letters to phone-key digits and holds the decoder's level, continuation and score rules.
 */
#include "minigames/decoderladder.h"

#include "core/letters.h"

namespace voreravu {

QChar LetterToDigit(QChar letter)
{
    static const QString digits = QStringLiteral("11122233344445556667778889999000");
    if (!IsAlphabet32Letter(letter))
        return QChar();
    // Г, the fourth letter, has index 3 and gives '2'.
    return digits.at(Alphabet32().indexOf(letter.toUpper()));
}

QString DigitsOf(const QString &word)
{
    QString digits;
    for (QChar letter : word) {
        const QChar digit = LetterToDigit(letter);
        digits += digit.isNull() ? QChar(u' ') : digit;
    }
    return digits;
}

int NextLevel(int level, bool lastAnswerRight)
{
    if (!lastAnswerRight)
        return 1;
    // From 4 a right answer gives 5; from 10 it stays 10.
    return level < kTopLevel ? level + 1 : kTopLevel;
}

bool DecoderGoesOn(int linesLeft, int total)
{
    // Two lines left with a total of 500 goes on; one line left, or a total of 989, stops.
    return linesLeft > 1 && total < kDecoderTotalLimit;
}

QString ScoreText(int total)
{
    return QString::number(total) + QStringLiteral(",000");
}

} // namespace voreravu
