/*
 * Builds the bank's text and the frames that roll it into the seven text slots, right end first.
 */
#include "minigames/bank.h"

#include "core/random.h"

namespace voreravu {

QString BankText(int bank)
{
    return QString::number(bank) + QStringLiteral(",000");
}

std::array<int, kBankTextSlots> InitialBankSlots()
{
    std::array<int, kBankTextSlots> symbols;
    symbols.fill(kBankEmpty);
    symbols[kBankTextSlots - 1] = 0;
    return symbols;
}

std::vector<BankFrame> BankRollFrames(const QString &bankText, Random &random)
{
    std::vector<BankFrame> frames;
    const int length = int(bankText.size());
    for (int position = length; position >= 1; --position) {
        // For "15,000" (length 6) the last character goes to slot 6 and the first to slot 1; a
        // text longer than seven characters stops at slot 0.
        const int slot = kBankTextSlots - 1 - (length - position);
        if (slot < 0)
            break;
        const QChar c = bankText.at(position - 1);
        if (c.isDigit()) {
            // Position 2 rolls three random digits, so digits further right roll longer.
            for (int roll = 0; roll < position + 1; ++roll)
                frames.push_back({slot, random.below(9)});
            frames.push_back({slot, c.digitValue()});
        } else if (c == QLatin1Char(',')) {
            frames.push_back({slot, kBankComma});
        } else {
            frames.push_back({slot, kBankEmpty});
        }
    }
    return frames;
}

} // namespace voreravu
