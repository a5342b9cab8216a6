/*
 * Parses the finished-games list into entries and computes where its first slot goes.
 */
#include "app/resultslist.h"

#include "core/utilities.h"

#include <cmath>

namespace voreravu {

std::vector<ResultsListEntry> parseResultsList(const QStringList &lines)
{
    std::vector<ResultsListEntry> entries;
    QStringList fields;
    for (const QString &line : lines) {
        if (int(entries.size()) == kResultSlotCount)
            break;
        SplitText(line, QStringLiteral("|"), fields);
        if (fields.size() < 4)
            break;
        entries.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return entries;
}

int firstResultSlotTop(int outerHeight, int count)
{
    // For H = 500 and n = 3: 250 - 61.5 - 24 = 164.5, truncated to 164.
    return int(std::trunc(outerHeight / 2.0 - (count * kResultSlotHeight) / 2.0 - 8.0 * count));
}

} // namespace voreravu
