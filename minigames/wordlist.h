#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace voreravu {

// The anagrams game has nine letter tiles, so a word has at most nine
// letters.
inline constexpr int kAnagramTiles = 9;
inline constexpr int kAnagramDifficulties = 4;

// One word list on the content server: the list of difficulty d holds the
// words of d + 5 letters and gives them d x 30 + 30 seconds.
struct WordListFile {
    int difficulty;      // 1..4
    QString contentPath; // relative to the content root
    QString localName;   // fixed file in the program folder
    int seconds;         // time limit of a word from this list
    QString errorText;   // shown when the list cannot be fetched or read
};

// The four lists by difficulty, 1 first.
const std::array<WordListFile, kAnagramDifficulties> &wordListFiles();

// The words a list file's lines hold, in file order and in capitals. A file
// has one word a line, in any case; a line the game could never play is
// left out, so it can never be drawn: an empty line, a line longer than
// the nine tiles, and a line with any character that is not one of the 32
// game letters (Ё, a hyphen, a space, a digit, a Latin letter).
QStringList readWordList(const QStringList &lines);

} // namespace voreravu
