#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace voreravu {

class Random;

// One question of the decoder or one entry of the vocabulary game: the text
// shown (a clue, a definition) and the word to type, in capitals.
struct ClueEntry {
    QString clue;
    QString answer;

    bool operator==(const ClueEntry &) const = default;
};

// The longest word the nine answer tiles hold.
inline constexpr int kMaxAnswerLength = 9;

// The playable entries of a list file, in file order, and how many lines
// were left out.
struct ClueList {
    QList<ClueEntry> entries;
    int skipped = 0;

    bool operator==(const ClueList &) const = default;
};

// Reads the lines of deshifrovshik.txt or slovarny_zapas.txt:
//
//   line   = text "|" word *( "|" ignored )
//
// The word may be written in any case and is kept in capitals. A line is
// left out when it could never be answered: an empty line, a line without
// "|", a word that is empty, longer than the nine tiles, or holds a
// character no key types (anything outside Alphabet32: Ё, a digit, a space,
// a hyphen).
ClueList ReadClueList(const QStringList &lines);

// Draws an entry uniformly from the list and removes it, so that no entry
// comes twice. The list must not be empty.
ClueEntry DrawClue(QList<ClueEntry> &entries, Random &random);

} // namespace voreravu
