// The prize window's rows: which glyphs an amount shows and where they go.
#include "trial/prizelayout.h"

#include <QTest>

using namespace voreravu;

namespace QTest {
// QTest calls this to print a PrizeRow when a QCOMPARE of two rows fails. It returns a qstrdup
// copy because testlib frees the returned string with delete[].
template <>
inline char *toString(const voreravu::PrizeRow &row)
{
    // The printout shows the glyph set, then each place as glyph@left,top. For example, a medium
    // "0R" row shows as "medium [10@253,107 12@282,107 ]".
    QByteArray text = row.set == voreravu::PrizeGlyphSet::Large ? "large [" : "medium [";
    for (const voreravu::PrizePlace &p : row.places)
        text += QByteArray::number(p.glyph) + '@' + QByteArray::number(p.left) + ',' + QByteArray::number(p.top) + ' ';
    return qstrdup(text + ']');
}
} // namespace QTest

namespace {

// Glyph widths made up for the tests: digits, the comma, the rouble sign.
PrizeGlyphWidths widths(int digit, int comma, int rouble)
{
    // The widths are indexed from zero, so glyph g's width sits at index g - 1. Indices 0 to 9
    // hold the digits, index 10 the comma (glyph 11) and index 11 the rouble sign (glyph 12).
    PrizeGlyphWidths w{};
    for (int g = 0; g < 10; ++g)
        w[g] = digit;
    w[10] = comma;
    w[11] = rouble;
    return w;
}
// Both sets have even widths, so every width sum S in the expectations below halves exactly.
const PrizeGlyphWidths kMedium = widths(30, 12, 34);
const PrizeGlyphWidths kLarge = widths(44, 16, 50);
// Half of this width, 284, is the centre term in every expected x below.
constexpr int kWidth = 568;

// The places of the given glyphs starting at x, each next one at x + the
// glyph's width - overlap.
PrizeRow row(PrizeGlyphSet set, const QList<int> &glyphs, int x, int top, int overlap)
{
    // The set chooses the widths that step x along the row.
    const PrizeGlyphWidths &w = set == PrizeGlyphSet::Large ? kLarge : kMedium;
    PrizeRow r;
    r.set = set;
    for (const int g : glyphs) {
        r.places.append({g, x, top});
        // Glyph 10, the digit 0, takes index 9, a digit width. In a medium row from 253 with
        // overlap 1, "0" is placed at 253 and the rouble sign at 253 + 30 - 1 = 282.
        x += w[g - 1] - overlap;
    }
    return r;
}

} // namespace

class PrizeLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void glyphs_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("file");
        QTest::newRow("1") << QStringLiteral("1") << 1 << QStringLiteral("1");
        QTest::newRow("9") << QStringLiteral("9") << 9 << QStringLiteral("9");
        // The digit 0 comes after 9 as glyph 10, not glyph 0. Glyph 0 means the character has no
        // glyph.
        QTest::newRow("0 is glyph 10") << QStringLiteral("0") << 10 << QStringLiteral("0");
        QTest::newRow("comma") << QStringLiteral(",") << 11 << QStringLiteral("zpt");
        QTest::newRow("rouble") << QStringLiteral("R") << 12 << QStringLiteral("rub");
        QTest::newRow("blank") << QStringLiteral(" ") << 0 << QString();
        QTest::newRow("full stop") << QStringLiteral(".") << 0 << QString();
    }
    // Only a real glyph (non-zero) is checked for a file name, since a blank or a full stop has
    // none.
    void glyphs()
    {
        QFETCH(QString, character);
        QFETCH(int, glyph);
        QFETCH(QString, file);
        QCOMPARE(PrizeGlyph(character.at(0)), glyph);
        if (glyph)
            QCOMPARE(PrizeGlyphFileName(glyph), file);
    }

    // Halves ending in .5 go to the even neighbour, so 1.5 rounds up to 2 but 2.5 rounds down to
    // 2.
    void halfRoundedToEven_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("half");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1: 0.5 to 0") << 1 << 0;
        QTest::newRow("3: 1.5 to 2") << 3 << 2;
        QTest::newRow("5: 2.5 to 2") << 5 << 2;
        QTest::newRow("7: 3.5 to 4") << 7 << 4;
        QTest::newRow("568") << 568 << 284;
        QTest::newRow("21: 10.5 to 10") << 21 << 10;
    }
    void halfRoundedToEven()
    {
        QFETCH(int, value);
        QFETCH(int, half);
        QCOMPARE(HalfRoundedToEven(value), half);
    }

    // A row holds at most twelve glyphs including the rouble sign. "100,000,000R" fits with 12,
    // but "1,000,000,000R" would need 14, so its commas go, leaving 11.
    void rowText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("0R");
        QTest::newRow("999,999") << QStringLiteral("999,999") << QStringLiteral("999,999R");
        QTest::newRow("twelve glyphs keep their commas") << QStringLiteral("100,000,000")
                                                         << QStringLiteral("100,000,000R");
        QTest::newRow("a billion loses its commas") << QStringLiteral("1,000,000,000")
                                                    << QStringLiteral("1000000000R");
        // The blank stays in the text but is not counted. That leaves eleven glyphs plus the
        // rouble sign, so the commas are kept.
        QTest::newRow("a blank counts no glyph") << QStringLiteral("100,000,000 ")
                                                 << QStringLiteral("100,000,000 R");
    }
    void rowText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(PrizeRowText(amount), text);
    }

    // Every expected x here is HalfRoundedToEven(n) + 284 - S / 2. Here n is the number of glyphs
    // placed and S is the sum of their widths, with overlap 1 at top 107.
    void winningsRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PrizeRow>("expected");
        // n = 2, S = 30 + 34 = 64: x = 1 + 284 - 32 = 253.
        QTest::newRow("0") << QStringLiteral("0R") << row(PrizeGlyphSet::Medium, {10, 12}, 253, 107, 1);
        // n = 3 (1.5 to 2), S = 94: x = 2 + 284 - 47 = 239.
        QTest::newRow("10") << QStringLiteral("10R") << row(PrizeGlyphSet::Medium, {1, 10, 12}, 239, 107, 1);
        // n = 8, S = 6 x 30 + 12 + 34 = 226: x = 4 + 284 - 113 = 175.
        QTest::newRow("999,999") << QStringLiteral("999,999R")
                                 << row(PrizeGlyphSet::Medium, {9, 9, 9, 11, 9, 9, 9, 12}, 175, 107, 1);
        // The blank is skipped when placing, so "0 R" lays out exactly like "0R".
        QTest::newRow("a blank takes no place") << QStringLiteral("0 R")
                                                << row(PrizeGlyphSet::Medium, {10, 12}, 253, 107, 1);
        // The leading blank does not shift x, and it does not raise n.
        QTest::newRow("a leading blank takes no place") << QStringLiteral(" 10R")
                                                        << row(PrizeGlyphSet::Medium, {1, 10, 12}, 239, 107, 1);
        // Only twelve places: n = 12, S = 12 x 30 = 360: x = 6 + 284 - 180.
        QTest::newRow("twelve places at most") << QStringLiteral("1234567890123R")
                                               << row(PrizeGlyphSet::Medium, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2},
                                                      110, 107, 1);
    }
    // Winnings are always laid out in the medium glyphs, so only the medium widths are passed.
    void winningsRow()
    {
        QFETCH(QString, text);
        QFETCH(PrizeRow, expected);
        QCOMPARE(LayoutWinningsRow(text, kMedium, kWidth), expected);
    }

    // Here x is HalfRoundedToEven(3h) + 284 - S / 2, with overlap 3 and h glyphs. The cases use
    // large glyphs at top 224 for up to eight glyphs and medium glyphs at top 230 for ten or more.
    void totalRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PrizeRow>("expected");
        // h = 2: round(3) = 3, S = 44 + 50 = 94: x = 3 + 284 - 47 = 240.
        QTest::newRow("0") << QStringLiteral("0R") << row(PrizeGlyphSet::Large, {10, 12}, 240, 224, 3);
        // h = 7: round(10.5) = 10, S = 5 x 44 + 16 + 50 = 286: x = 10 + 284 - 143 = 151.
        QTest::newRow("10,000") << QStringLiteral("10,000R")
                                << row(PrizeGlyphSet::Large, {1, 10, 11, 10, 10, 10, 12}, 151, 224, 3);
        // h = 8: 12, S = 6 x 44 + 16 + 50 = 330: x = 12 + 284 - 165 = 131.
        QTest::newRow("999,999 in large glyphs")
            << QStringLiteral("999,999R") << row(PrizeGlyphSet::Large, {9, 9, 9, 11, 9, 9, 9, 12}, 131, 224, 3);
        // h = 10: 15, S = 7 x 30 + 2 x 12 + 34 = 268: x = 15 + 284 - 134 = 165.
        QTest::newRow("1,000,000 in medium glyphs")
            << QStringLiteral("1,000,000R")
            << row(PrizeGlyphSet::Medium, {1, 11, 10, 10, 10, 11, 10, 10, 10, 12}, 165, 230, 3);
        // h = 11: round(16.5) = 16, S = 10 x 30 + 34 = 334: x = 16 + 284 - 167 = 133.
        QTest::newRow("a billion without commas")
            << QStringLiteral("1000000000R")
            << row(PrizeGlyphSet::Medium, {1, 10, 10, 10, 10, 10, 10, 10, 10, 10, 12}, 133, 230, 3);
        // The blank changes neither h nor the choice of large glyphs, so the row matches
        // "999,999R" exactly.
        QTest::newRow("a blank neither places nor counts")
            << QStringLiteral("999,999 R") << row(PrizeGlyphSet::Large, {9, 9, 9, 11, 9, 9, 9, 12}, 131, 224, 3);
    }
    // The total row gets both width sets, because the row's length decides which set it uses.
    void totalRow()
    {
        QFETCH(QString, text);
        QFETCH(PrizeRow, expected);
        QCOMPARE(LayoutTotalRow(text, kMedium, kLarge, kWidth), expected);
    }
};

QTEST_MAIN(PrizeLayoutTest)
#include "tst_prizelayout.moc"
