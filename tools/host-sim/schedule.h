#pragma once

// The game the host plays, as a table: every message of one game with its
// time from the game's start, at speed 1. The runner (hostsim.h) sends the
// table on a timer; a benchmark can take the same table and send it as fast
// as it likes.
//
// One game:
//   0 s        "!status=ожидание", an empty board, the joker panel off
//   30 s       "!status=идёт", an empty board, results with no rows
//   35 s on    kDraws drawn letters, one every 8 s: "!letter=Ж." first, the
//              board with the new letter blinking ("...Ж.") once the letter's
//              picture has left the board (2.4 s later), and after every
//              sixth letter the current results (4 s after the letter)
//   mid-game   the joker on ("!joker=ДЖОКЕР") for two draws, then "!joker off"
//   last       the final results and "!status=закончилась"
//   then       a pause before the next game: a step with an empty text
//
// A few draws are "?" or "=" instead of a letter. The draws and the results
// come from a generator seeded with the game's number, so every run plays the
// same games.

#include <QList>
#include <QString>

namespace voreravu::hostsim {

struct HostStep {
    qint64 atMs = 0; // from the game's start, at speed 1
    QString text;    // the channel message; empty for the end of the pause after the game

    bool operator==(const HostStep &) const = default;
};

inline constexpr qint64 kWaitingMs = 30000;          // "ожидание" before the game goes on
inline constexpr qint64 kFirstDrawMs = 35000;
inline constexpr qint64 kDrawPitchMs = 8000;
inline constexpr qint64 kBoardAfterLetterMs = 2400;  // the letter's picture covers the board for 2.1 s
inline constexpr qint64 kResultsAfterLetterMs = 4000;
inline constexpr qint64 kEndAfterLastDrawMs = 6000;
inline constexpr qint64 kPauseAfterGameMs = 60000;
inline constexpr int kDraws = 54;                    // six of the board's seven rows
inline constexpr int kResultsEvery = 6;              // draws between two results
inline constexpr int kJokerFromDraw = 24;            // joker on after this draw ...
inline constexpr int kJokerToDraw = 26;              // ... and off after this one

// The 32 capital letters that can be drawn (no Ё).
inline const QString kAlphabet32 = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");

// The kDraws characters that a game draws, in order: capital letters, and
// "?" or "=" at a few places.
QString gameDraws(int game);

// The "!sovp=" payload after the given number of draws: seven counts and
// seven amounts (two decimals after a comma), joined by "|".
QString resultsPayload(int game, int draws);

// Every message of the game, in time order; the last step has an empty text.
QList<HostStep> gameSchedule(int game);

} // namespace voreravu::hostsim
