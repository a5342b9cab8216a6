/*
 * Computes the joker panel's content and timing: a slot permutation drawn by rejection, the step's
 * count cycle and what each count shows, and the picture loader's count sequence with each count's
 * key, path and error text.
 */
#include "live/joker.h"

namespace voreravu {

JokerPermutation drawJokerPermutation(Random &random)
{
    constexpr int kNone = -1;
    JokerPermutation variants;
    variants.fill(kNone);
    for (int slot = 0; slot < kJokerSlots; ++slot) {
        // The slots before this one hold distinct variants and the later
        // ones none, so some variant is always free and the loop ends.
        for (;;) {
            const int variant = random.below(kJokerVariants);
            bool taken = false;
            // kNone (-1) in undrawn slots never equals a variant 0..5, so only slots already drawn
            // can reject a draw.
            for (int other = 0; other < kJokerSlots; ++other)
                taken = taken || (other != slot && variants[size_t(other)] == variant);
            if (!taken) {
                variants[size_t(slot)] = variant;
                break;
            }
        }
    }
    return variants;
}

int nextJokerCount(int count)
{
    const int next = count + 1;
    // Wrapping to 1 rather than 0 keeps the panel setup of count 0 to a single time.
    return next == 19 ? 1 : next;
}

int jokerCountAtTick(int tick)
{
    if (tick <= 1)
        return 0;
    // Tick 1 gives 0, tick 2 gives 1, tick 19 gives 18, and tick 20 gives (20 - 2) % 18 + 1 = 1
    // again.
    return (tick - 2) % 18 + 1;
}

JokerFrame jokerFrame(int count)
{
    JokerFrame frame;
    frame.setUpPanel = count == 0;
    frame.newPermutation = count == 1;
    if (count >= 1 && count <= kJokerSlots)
        frame.slot = count;
    return frame;
}

int nextJokerPictureCount(int count)
{
    const int next = count + 1;
    switch (next) {
    case 16:
    case 26:
    case 36:
    case 46:
    case 56:
        // Skips the digits 6..9 of each ten: 15 goes to 16 and then on to 20, so the counts stay
        // within 10..15, 20..25 and so on.
        return next + 4;
    default:
        return next;
    }
}

JokerPictureKey jokerPictureKey(int count)
{
    // For example 35 gives position 3, variant 5.
    return {count / 10, count % 10};
}

QString jokerPicturePath(int count)
{
    return QStringLiteral("j_letters/joker%1.png").arg(count);
}

QString jokerPictureError(int count)
{
    return QStringLiteral("Ошибка 197/%1. Повторите попытку позднее.").arg(count);
}

} // namespace voreravu
