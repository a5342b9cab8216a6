#pragma once

#include <QList>
#include <QString>

#include <array>

namespace voreravu {

// The prize window's glyph alphabet "1234567890,R": glyph g = 1..12 is the
// g-th character (digits 1..9, then 0, the comma, and "R" for the rouble
// sign). A row has twelve places.
inline constexpr int kPrizeGlyphCount = 12;
inline constexpr int kPrizeRowPlaces = 12;

// The glyph number of a character, or 0 when the alphabet has no glyph for
// it (a blank, a letter).
int PrizeGlyph(QChar c);

// The file name of glyph g on the content server ("1".."9", "0", "zpt",
// "rub"), without the ".png".
QString PrizeGlyphFileName(int glyph);

// An amount text ("1,000,000") as its row shows it: with the rouble sign
// appended. A row has twelve places, so an amount whose glyphs, sign
// included, are more than twelve is shown without its grouping commas
// ("1000000000R" instead of "1,000,000,000R").
QString PrizeRowText(const QString &amount);

// The widths of the twelve glyphs of one set, glyph g at [g - 1].
using PrizeGlyphWidths = std::array<int, kPrizeGlyphCount>;

// One shown place of a row: the glyph it shows and its top-left corner.
struct PrizePlace {
    int glyph = 0;
    int left = 0;
    int top = 0;

    bool operator==(const PrizePlace &) const = default;
};

// Which glyph set a row takes.
enum class PrizeGlyphSet { Medium, Large };

struct PrizeRow {
    PrizeGlyphSet set = PrizeGlyphSet::Medium;
    QList<PrizePlace> places; // at most twelve, in reading order

    bool operator==(const PrizeRow &) const = default;
};

// Half of a whole number, rounded to the nearest whole number, halves to the
// even neighbour (3 / 2 gives 2, 5 / 2 gives 2).
int HalfRoundedToEven(int value);

// The winnings row of a row text in medium glyphs at top 107, centred in a
// window of the given width: with n the number of glyphs and S the sum of
// their widths, the first glyph's left is round(n / 2) + round(W / 2) -
// round(S / 2), and each next glyph overlaps the one before by 1 pixel.
// Characters without a glyph take no place and count for nothing; glyphs
// beyond the twelfth are not shown.
PrizeRow LayoutWinningsRow(const QString &rowText, const PrizeGlyphWidths &medium, int windowWidth);

// The total row: with h the number of glyphs, up to eight in large glyphs at
// top 224, more in medium glyphs at top 230; the first glyph's left is
// round(3h / 2) + round(W / 2) - round(S / 2), and each next glyph overlaps
// the one before by 3 pixels.
PrizeRow LayoutTotalRow(const QString &rowText, const PrizeGlyphWidths &medium, const PrizeGlyphWidths &large,
                        int windowWidth);

} // namespace voreravu
