/*
 * Turns the lines of the trial's content files into typed values: the tree list into three file
 * names, a tree file into TreeRules, and a single line into a bounded number or a colour.
 * parseTreeFile reads fixed line positions, hands each number line to parseTreeNumber and the
 * colour line to parseTreeColor, and fails as a whole as soon as any one of them fails. The
 * functions keep no state and depend only on their input.
 */
#include "trial/trees.h"

#include "core/utilities.h"

namespace voreravu {

namespace {

// The highest index parseTreeFile reads is 22 (the colour), so 23 lines are needed before any line
// is indexed.
constexpr int kTreeFileLines = 23;

// The lowest byte is red, the next green, the third blue: 0x0000FF gives red 255, and 0x80FF00
// gives green 255 and blue 128.
TreeColor fromBlueGreenRed(quint32 value)
{
    return {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)};
}

struct NamedColor {
    const char *name;
    TreeColor color;
};

// Searched from the top, letter case ignored; no two names here are equal, so the order does not
// decide a match.
const NamedColor kNamedColors[] = {
    {"clBlack", {0, 0, 0}},         {"clMaroon", {128, 0, 0}},       {"clGreen", {0, 128, 0}},
    {"clOlive", {128, 128, 0}},     {"clNavy", {0, 0, 128}},         {"clPurple", {128, 0, 128}},
    {"clTeal", {0, 128, 128}},      {"clGray", {128, 128, 128}},     {"clSilver", {192, 192, 192}},
    {"clRed", {255, 0, 0}},         {"clLime", {0, 255, 0}},         {"clYellow", {255, 255, 0}},
    {"clBlue", {0, 0, 255}},        {"clFuchsia", {255, 0, 255}},    {"clAqua", {0, 255, 255}},
    {"clWhite", {255, 255, 255}},   {"clMoneyGreen", {192, 220, 192}}, {"clSkyBlue", {166, 202, 240}},
    {"clCream", {255, 251, 240}},   {"clMedGray", {160, 160, 164}},
};

} // namespace

std::optional<std::array<QString, kTrees>> parseTreeList(const QStringList &lines)
{
    if (lines.size() < kTrees)
        return std::nullopt;
    std::array<QString, kTrees> names;
    for (int t = 0; t < kTrees; ++t)
        names[size_t(t)] = lines[t];
    return names;
}

std::optional<qint64> parseTreeNumber(const QString &text)
{
    const QString digits = text.trimmed();
    if (!IsDecimalDigits(digits))
        return std::nullopt;
    // Leading zeros are allowed; more than nine significant digits are not.
    qsizetype first = 0;
    // Stops one short of the end so that an all-zero text keeps its last digit: "000" leaves first
    // at 2 and reads "0" as 0.
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    // Only significant digits count: "0001234567890" has ten and is refused, so a result never
    // exceeds kLargestTreeNumber.
    if (digits.size() - first > 9)
        return std::nullopt;
    return digits.mid(first).toLongLong();
}

std::optional<TreeColor> parseTreeColor(const QString &text)
{
    const QString color = text.trimmed();
    // Names are tried before either number form.
    for (const NamedColor &named : kNamedColors) {
        if (color.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.color;
    }
    if (color.startsWith(u'$')) {
        const QString hex = color.mid(1);
        // A bare "$" is refused; eight hex digits at most always fit a quint32, so toUInt cannot
        // overflow.
        if (hex.isEmpty() || hex.size() > 8)
            return std::nullopt;
        for (const QChar c : hex) {
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
                return std::nullopt;
        }
        const quint32 value = hex.toUInt(nullptr, 16);
        // "$1000000" has seven digits but is 0x1000000, one above the limit, so it is refused.
        if (value > 0xFFFFFF)
            return std::nullopt;
        return fromBlueGreenRed(value);
    }
    // Eight decimal digits at most fit a quint32 (99,999,999); "16777216" passes here and is
    // refused just below.
    if (!IsDecimalDigits(color) || color.size() > 8)
        return std::nullopt;
    const quint32 value = color.toUInt();
    if (value > 0xFFFFFF)
        return std::nullopt;
    return fromBlueGreenRed(value);
}

std::optional<TreeRules> parseTreeFile(const QStringList &lines)
{
    if (lines.size() < kTreeFileLines)
        return std::nullopt;
    TreeRules tree;
    tree.title = lines[0];
    tree.picturePath = lines[2];
    tree.description = lines[4];
    for (int n = 0; n < kTicketRows; ++n) {
        const std::optional<qint64> prize = parseTreeNumber(lines[6 + n]);
        if (!prize)
            return std::nullopt;
        tree.prizes[size_t(n)] = *prize;
    }
    for (int b = 0; b < kBonuses; ++b) {
        const std::optional<qint64> count = parseTreeNumber(lines[14 + b]);
        if (!count)
            return std::nullopt;
        // The cast keeps the value, since a tree number is at most 999,999,999, which fits an int.
        tree.bonusCounts[size_t(b)] = int(*count);
    }
    const std::optional<qint64> rowBonus = parseTreeNumber(lines[18]);
    if (!rowBonus)
        return std::nullopt;
    tree.rowBonus = *rowBonus;
    tree.bonusPicturePath = lines[20];
    // Any failure returns nothing, so a partly filled TreeRules is never returned.
    const std::optional<TreeColor> color = parseTreeColor(lines[22]);
    if (!color)
        return std::nullopt;
    tree.color = *color;
    return tree;
}

} // namespace voreravu
