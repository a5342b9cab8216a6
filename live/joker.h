#pragma once

#include "core/random.h"

#include <QString>

#include <array>

namespace voreravu {

// The joker panel: six slots, each showing one of the joker pictures,
// addressed by position (the slot, 1..6) and variant (0..5).
inline constexpr int kJokerSlots = 6;
inline constexpr int kJokerVariants = 6;

// The variant each slot shows; slot s (1..6) is element s - 1.
using JokerPermutation = std::array<int, kJokerSlots>;

// A new permutation of the variants 0..5: for slot 1 to 6 in turn, draw
// random.below(6) until the variant differs from those every other slot
// holds (slots not yet drawn hold none).
JokerPermutation drawJokerPermutation(Random &random);

// The joker step: 55 ms ticks over its own count, which starts at 0 when
// "!joker=" restarts it and, after each tick, gains one, 19 becoming 1.
// So count 0 comes once, then 1..18 over and over.
inline constexpr int kJokerIntervalMs = 55;
int nextJokerCount(int count);
// The count of the n-th tick since the step started (n = 1, 2, ..., a
// TimerStep's count as its handler gets it).
int jokerCountAtTick(int tick);

struct JokerFrame {
    // Count 0: the header picture into the panel's header, the current
    // results hidden, the panel put at its place and shown, the six slots
    // hidden.
    bool setUpPanel = false;
    // Count 1: draw a new permutation (seed the random source from the clock
    // first, as every tick does).
    bool newPermutation = false;
    // Counts 1..6: this slot shows the joker picture (slot, its variant) and
    // is made visible; 0 for no slot.
    int slot = 0;

    bool operator==(const JokerFrame &) const = default;
};

JokerFrame jokerFrame(int count);

// The joker pictures' loader: 390 ms ticks over a count that starts at 9;
// each tick takes nextJokerPictureCount, loads that count's picture, and the
// loader stops after the tick whose count is 65. The counts used are the
// two digits position and variant: 10..15, 20..25, ..., 60..65.
inline constexpr int kJokerPicturesIntervalMs = 390;
inline constexpr int kJokerPicturesFirstCount = 9;
inline constexpr int kJokerPicturesLastCount = 65;
// One more, then 16, 26, 36, 46 and 56 skip to the next ten.
int nextJokerPictureCount(int count);
struct JokerPictureKey {
    int position = 1; // the count's first digit: the slot, 1..6
    int variant = 0;  // its second digit, 0..5

    bool operator==(const JokerPictureKey &) const = default;
};
JokerPictureKey jokerPictureKey(int count);
// "j_letters/joker" count ".png", relative to the content server.
QString jokerPicturePath(int count);
QString jokerPictureError(int count);

} // namespace voreravu
