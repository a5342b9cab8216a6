/*
 * Turns list-file lines into playable entries and draws them without repeats.
 */
#include "minigames/cluelist.h"

#include "core/letters.h"
#include "core/random.h"
#include "core/utilities.h"

#include <algorithm>

namespace voreravu {

namespace {

bool playable(const QString &answer)
{
    // "КОТ" passes; "ЁЖ" or a ten-letter word does not.
    return !answer.isEmpty() && answer.size() <= kMaxAnswerLength
        && std::all_of(answer.cbegin(), answer.cend(), [](QChar c) { return IsAlphabet32Letter(c); });
}

} // namespace

ClueList ReadClueList(const QStringList &lines)
{
    ClueList list;
    QStringList fields;
    for (const QString &line : lines) {
        SplitText(line, QStringLiteral("|"), fields);
        // Fewer than two fields means the line has no "|"; every left-out line is counted.
        if (fields.size() < 2 || !playable(fields.at(1))) {
            ++list.skipped;
            continue;
        }
        list.entries.append({fields.at(0), fields.at(1).toUpper()});
    }
    return list;
}

ClueEntry DrawClue(QList<ClueEntry> &entries, Random &random)
{
    // below gets the list's size, so the list must not be empty.
    const int at = random.below(int(entries.size()));
    return entries.takeAt(at);
}

} // namespace voreravu
