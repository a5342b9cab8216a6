/*
 * Turns a "!sovp=" payload into the current-results table's drawing tick by tick: the payload is
 * split at "|" once, and currentResultsTick, called with a rising count, decides from the kept
 * items what each tick shows, reading a row's count with a strict integer parser.
 */
#include "live/liveresults.h"

#include "core/utilities.h"

#include <limits>

namespace voreravu {

namespace {

// [+-]?[0-9]+ within int; nothing else, blanks included, is an integer.
std::optional<int> readInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Gathered as a negative number, whose range holds both int limits.
    qint64 value = 0;
    // Accumulating downward lets "-2147483648" pass, since its digits reach exactly int's minimum,
    // while "2147483648" reaches the same value and fails only when negated below.
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 - (c - u'0');
        // Checked after every digit, so the value never comes near qint64's limits.
        if (value < qint64(std::numeric_limits<int>::min()))
            return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

} // namespace

QStringList currentResultsItems(const QString &payload)
{
    QStringList items;
    // Empty fields are kept, so "5||3" gives three items.
    SplitText(payload, QStringLiteral("|"), items);
    return items;
}

CurrentResultsTick currentResultsTick(int count, const QStringList &items)
{
    CurrentResultsTick tick;
    const bool wellFormed = items.size() == kCurrentResultsFields;
    if (count == 1) {
        tick.showFrame = true;
        tick.tablePicture = 0;
        tick.stop = !wellFormed;
        return tick;
    }
    // Counts 2..8 read item r. With the header's example payload, count 3 reads "0" and draws
    // nothing; count 4 reads "3" and draws rows 1..3, row 2 silver, with table picture 3.
    if (count >= 2 && count <= kCurrentResultsRows + 1) {
        if (!wellFormed) {
            // Only reachable when a caller ticks on after count 1 stopped.
            tick.stop = true;
            return tick;
        }
        const int r = count - 1;
        const std::optional<int> rowCount = readInteger(items.at(r - 1));
        if (!rowCount) {
            tick.stop = true;
            return tick;
        }
        if (*rowCount <= 0)
            return tick;
        for (int k = 1; k <= r; ++k) {
            const QString &countText = items.at(k - 1);
            const QString &amountText = items.at(k - 1 + kCurrentResultsRows);
            // Either text being zero makes both silver.
            const bool nothing = countText == u"0" || amountText == u"0,00";
            tick.rows.push_back({countText, amountText, nothing ? kLiveSilver : kResultRowText});
        }
        tick.tablePicture = r;
        return tick;
    }
    // Counts 9..19 draw nothing; count 20 or later stops.
    tick.stop = count >= kCurrentResultsLastCount;
    return tick;
}

QString tablePicturePath(int n)
{
    return QStringLiteral("table%1.png").arg(n);
}

QString tablePictureError(int n)
{
    return QStringLiteral("Ошибка 147/0%1. Повторите попытку позднее.").arg(n);
}

} // namespace voreravu
