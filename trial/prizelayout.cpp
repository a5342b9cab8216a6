/*
 * Turns an amount text into glyph numbers and pixel places for the prize window's two rows.
 * PrizeGlyph maps a character to its place in the 12-glyph alphabet. rowGlyphs drops characters
 * without a glyph and stops at twelve. placeRow centres the glyphs with HalfRoundedToEven and
 * steps them left to right with an overlap. The winnings and total layouts share this path and
 * differ only in the count term, glyph set, top and overlap they pass in.
 */
#include "trial/prizelayout.h"

namespace voreravu {

namespace {

// Glyph numbers are this string's index plus 1, so "0" is glyph 10, "," is 11 and "R" is 12.
const QString kAlphabet = QStringLiteral("1234567890,R");

// The glyphs of a row text in order, at most one per place.
QList<int> rowGlyphs(const QString &rowText)
{
    QList<int> glyphs;
    for (const QChar c : rowText) {
        // The cap applies to glyphs, not characters. Blanks and other characters without a glyph
        // are skipped and do not use up a place.
        if (glyphs.size() == kPrizeRowPlaces)
            break;
        if (const int g = PrizeGlyph(c))
            glyphs.append(g);
    }
    return glyphs;
}

// Places the glyphs from the centring formula's first left, each next one
// overlapping the one before by the given number of pixels.
PrizeRow placeRow(PrizeGlyphSet set, const QList<int> &glyphs, const PrizeGlyphWidths &widths, int countTerm,
                  int windowWidth, int top, int overlap)
{
    int sum = 0;
    for (const int g : glyphs)
        sum += widths[g - 1];
    // Worked example: three medium glyphs of width 20 in a 300-pixel window, count term
    // HalfRoundedToEven(3) = 2. Then x = 2 + 150 - 30 = 122, and the next glyphs go at 141 and 160
    // with an overlap of 1.
    int x = countTerm + HalfRoundedToEven(windowWidth) - HalfRoundedToEven(sum);
    PrizeRow row;
    row.set = set;
    for (const int g : glyphs) {
        row.places.append({g, x, top});
        // Each step is the glyph's width minus the overlap, so neighbouring glyphs share overlap
        // pixels.
        x += widths[g - 1] - overlap;
    }
    return row;
}

} // namespace

int PrizeGlyph(QChar c)
{
    // indexOf gives -1 for a character not in the alphabet, so the result is 0, meaning no glyph.
    return int(kAlphabet.indexOf(c)) + 1;
}

QString PrizeGlyphFileName(int glyph)
{
    // Glyphs 1..9 use their own number as the file name. The other two digits and the two signs
    // have names of their own.
    switch (glyph) {
    case 10:
        return QStringLiteral("0");
    case 11:
        return QStringLiteral("zpt");
    case 12:
        return QStringLiteral("rub");
    default:
        return QString::number(glyph);
    }
}

QString PrizeRowText(const QString &amount)
{
    const QString text = amount + QLatin1Char('R');
    int glyphs = 0;
    for (const QChar c : text)
        glyphs += PrizeGlyph(c) ? 1 : 0;
    // "1,000,000,000R" has 14 glyphs, more than 12. It becomes "1000000000R", which has 11.
    // Amounts of up to twelve glyphs keep their commas.
    if (glyphs <= kPrizeRowPlaces)
        return text;
    QString bare = text;
    bare.remove(QLatin1Char(','));
    return bare;
}

int HalfRoundedToEven(int value)
{
    // This is floor division for negatives too. For -3 the result is -((3 + 1) / 2) = -2, which is
    // the floor of -1.5.
    const int floor = value >= 0 ? value / 2 : -((-value + 1) / 2);
    // An even value halves exactly. An odd value sits halfway between floor and floor + 1: 3 gives
    // floor 1, which is odd, so 2; 5 gives floor 2, which is even, so 2.
    if (value % 2 == 0)
        return floor;
    // Exactly halfway between floor and floor + 1: the even one.
    return floor % 2 == 0 ? floor : floor + 1;
}

PrizeRow LayoutWinningsRow(const QString &rowText, const PrizeGlyphWidths &medium, int windowWidth)
{
    const QList<int> glyphs = rowGlyphs(rowText);
    // The winnings row's count term is half the number of glyphs, the row's top is 107, and glyphs
    // overlap by 1 pixel.
    return placeRow(PrizeGlyphSet::Medium, glyphs, medium, HalfRoundedToEven(int(glyphs.size())), windowWidth, 107,
                    1);
}

PrizeRow LayoutTotalRow(const QString &rowText, const PrizeGlyphWidths &medium, const PrizeGlyphWidths &large,
                        int windowWidth)
{
    const QList<int> glyphs = rowGlyphs(rowText);
    const int h = int(glyphs.size());
    // For h = 9 the count term is HalfRoundedToEven(27): floor 13 is odd, so 14.
    const int countTerm = HalfRoundedToEven(3 * h);
    // Up to eight glyphs use the large set at top 224. Nine or more fall back to the medium set at
    // top 230, so a long total still fits.
    if (h <= 8)
        return placeRow(PrizeGlyphSet::Large, glyphs, large, countTerm, windowWidth, 224, 3);
    return placeRow(PrizeGlyphSet::Medium, glyphs, medium, countTerm, windowWidth, 230, 3);
}

} // namespace voreravu
