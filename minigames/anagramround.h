#pragma once

#include "minigames/wordlist.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace voreravu {

class Random;

// The four word lists; index d - 1 holds the words of difficulty d.
using WordLists = std::array<QStringList, kAnagramDifficulties>;

int wordCount(const WordLists &lists);

struct DrawnWord {
    int difficulty = 0; // 1..4
    QString word;       // in capitals

    bool operator==(const DrawnWord &) const = default;
};

// Draws the difficulty uniformly from 1..4, and again for as long as its
// list is empty; then a word uniformly from that list, which is removed
// from it. Nothing when all four lists are empty, where the draw of the
// difficulty would never end.
std::optional<DrawnWord> drawWord(WordLists &lists, Random &random);

inline constexpr int kShuffleSwaps = 25;

// The shuffle: 25 swaps, each of two positions drawn independently and
// uniformly from the word's positions (the same position twice changes
// nothing). Gives the letters after each swap, in order; the last is the
// order the tiles keep. It is not compared with the word, so it may come
// out as the word itself.
std::vector<QString> shuffleSteps(const QString &word, Random &random);

// The time of day as the countdown compares it: a second is counted each
// time this text changes, whatever the countdown's own tick count.
QString countdownClockText(const QDateTime &now);

// One word being spelt: the drawn word, its letters in tile order, the
// letters clicked so far in this attempt, and the seconds left.
//
// The word is open, taking clicks and Esc, from begin() until its last
// letter is in or its time has run out; then it is closed until the next
// begin(). So each word gets exactly one verdict, and the seconds left at a
// verdict are never fewer than one for a complete word.
class AnagramRound
{
public:
    // A new word: its letters as the tiles show them (the same letters in
    // another order), its time limit and the clock text it starts at.
    void begin(const QString &word, const QString &tiles, int seconds, const QString &clockText);

    const QString &word() const { return m_word; }
    const QString &tiles() const { return m_tiles; }
    const QString &built() const { return m_built; }
    int secondsLeft() const { return m_seconds; }
    bool isOpen() const { return m_open; }

    // Tile 0..8: the word is open, the tile holds a letter of the word and
    // it has not been clicked in this attempt.
    bool isClickable(int tile) const;
    // Takes the tile's letter; false when the tile is not clickable. The
    // word's last letter closes it.
    bool click(int tile);
    // As many letters clicked as the word has.
    bool isComplete() const;
    // Starts the attempt again: no letter clicked, every tile of the word
    // clickable. The countdown goes on. False (nothing changes) when closed.
    bool escape();

    // One countdown step at the given clock text: true when the text
    // differs from the last one, which takes one second off. When no second
    // is left the word closes as timed out. Nothing happens once closed.
    bool countdownStep(const QString &clockText);
    bool isTimedOut() const { return m_timedOut; }

    // The verdict: the clicked letters spell the drawn word itself; another
    // word of the same letters is wrong.
    bool isCorrect() const;

    // One step of the score's count-up: a second moves from the time left
    // to the score. False when no second is left.
    bool takeSecond();
    // The time left is spent or cleared between words.
    void clearSeconds() { m_seconds = 0; }

private:
    QString m_word;
    QString m_tiles;
    QString m_built;
    QString m_clock;
    std::array<bool, kAnagramTiles> m_clicked{};
    int m_seconds = 0;
    bool m_open = false;
    bool m_timedOut = false;
};

} // namespace voreravu
