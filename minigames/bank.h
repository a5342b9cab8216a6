#pragma once

#include <QString>

#include <array>
#include <vector>

namespace voreravu {

class Random;

// BankDisplay: eight picture slots in a row, numbered 0..7 from the left.
// Slot 7 always shows the rouble sign; slots 0..6 show the bank text,
// right-aligned.
inline constexpr int kBankSlots = 8;
inline constexpr int kBankTextSlots = 7;

// What one slot shows: a digit 0..9, the comma, or the empty picture.
inline constexpr int kBankComma = 10;
inline constexpr int kBankEmpty = 11;

// The bank (in thousands of roubles) as shown: the bank in decimal followed
// by ",000" (15 gives "15,000").
QString BankText(int bank);

// Slots 0..6 as the window first shows them: empty, and a 0 in slot 6.
std::array<int, kBankTextSlots> InitialBankSlots();

// One picture put into one slot; a frame stays on show for 20 ms before the
// next one.
inline constexpr int kBankFrameMs = 20;
struct BankFrame {
    int slot = 0;
    int symbol = kBankEmpty;

    bool operator==(const BankFrame &) const = default;
};

// The frames that redraw the bank text into slots 0..6, from the right end
// of the text: the last character into slot 6, the one before into slot 5,
// and so on. A digit at position p of the text (counted from 1 at the left)
// first rolls through p + 1 digits drawn uniformly from 0..8, then shows
// itself; the comma shows at once. Slots to the left of the text are not
// touched, and characters that would fall left of slot 0 are left out.
std::vector<BankFrame> BankRollFrames(const QString &bankText, Random &random);

} // namespace voreravu
