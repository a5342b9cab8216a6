/*
 * Holds the fixed table of the four anagram word lists and filters a list file's lines down to the
 * words the nine tiles can play.
 */
#include "minigames/wordlist.h"

#include "core/letters.h"

#include <algorithm>

namespace voreravu {

const std::array<WordListFile, kAnagramDifficulties> &wordListFiles()
{
    // This function-local static is built once on the first call, and every caller gets the same
    // table.
    static const std::array<WordListFile, kAnagramDifficulties> files = {{
        {1, QStringLiteral("anagrams/6.txt"), QStringLiteral("6.txt"), 60, QStringLiteral("Ошибка подключения. 109/4.")},
        {2, QStringLiteral("anagrams/7.txt"), QStringLiteral("7.txt"), 90, QStringLiteral("Ошибка подключения. 109/3.")},
        {3, QStringLiteral("anagrams/8.txt"), QStringLiteral("8.txt"), 120, QStringLiteral("Ошибка подключения. 109/2.")},
        {4, QStringLiteral("anagrams/9.txt"), QStringLiteral("9.txt"), 150, QStringLiteral("Ошибка подключения. 109/1.")},
    }};
    return files;
}

QStringList readWordList(const QStringList &lines)
{
    QStringList words;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.size() > kAnagramTiles)
            continue;
        // One character outside the game letters drops the whole line instead of being stripped
        // out, so a word is never shortened into another.
        if (!std::all_of(line.cbegin(), line.cend(), IsAlphabet32Letter))
            continue;
        words.append(line.toUpper());
    }
    return words;
}

} // namespace voreravu
