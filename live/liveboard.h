#pragma once

#include "live/livecolors.h"

#include <QString>

#include <array>
#include <optional>

namespace voreravu {

// The live board: 7 rows x 9 columns, cells in reading order (row 1
// columns 1 to 9, then row 2, ...); cell index i (0-based) is row i / 9 + 1,
// column i % 9 + 1.
inline constexpr int kLiveBoardRows = 7;
inline constexpr int kLiveBoardColumns = 9;
inline constexpr int kLiveBoardCells = kLiveBoardRows * kLiveBoardColumns;

enum class LiveCellKind {
    Empty,    // no character, or a "."
    Letter,   // any character but ".", "=" and "?"
    Equals,   // "="
    Question, // "?"
};

struct LiveCell {
    LiveCellKind kind = LiveCellKind::Empty;
    QString letter; // the cell's one character as shown; empty for an empty cell

    bool operator==(const LiveCell &) const = default;
};

struct LiveCellPosition {
    int row = 1;    // 1..7
    int column = 1; // 1..9

    bool operator==(const LiveCellPosition &) const = default;
};

struct LiveBoard {
    std::array<LiveCell, kLiveBoardCells> cells;
    // The cell that blinks; none when the text holds no "." among its first
    // 63 characters.
    std::optional<LiveCellPosition> blinkTarget;

    bool operator==(const LiveBoard &) const = default;
};

// The board a "!content=" text shows. Character k (1..63) belongs to cell k;
// further characters are ignored, missing ones leave their cells empty.
// A "." leaves its cell empty and makes the cell before it in reading order
// the blink target ((1, 1) for a "." in the first cell); the last "." wins.
LiveBoard parseLiveBoard(const QString &text);

struct LiveCellColors {
    LiveRgb fill = kLiveWhite;
    LiveRgb letter = kLiveBlack;

    bool operator==(const LiveCellColors &) const = default;
};

// A cell's colours as the board update paints them: letter white/black,
// "=" grey/silver, "?" #0080C0/#E1F5FF, empty grey (its letter colour does
// not show, as it has no letter: black).
LiveCellColors liveCellColors(LiveCellKind kind);

// The blink: a step of 1000 ms whose count starts at 0 and gains one before
// each tick's look is taken (a TimerStep's count as its handler gets it).
inline constexpr int kBlinkIntervalMs = 1000;
inline constexpr int kBlinkLastCount = 30;

struct BlinkLook {
    LiveCellColors colors;
    bool last = false; // the step stops after painting this look

    bool operator==(const BlinkLook &) const = default;
};

// The target's look at a count: odd counts highlight it (#FEDD6B/#713800,
// or #FF0000/#FFEAEA when its letter is "?"), even counts paint it plain
// (white/black, or #0080C0/#E1F5FF for "?"). Count 30 is the last, so the
// cell rests on the plain look. targetIsQuestion: the target's letter is "?".
BlinkLook blinkLook(int count, bool targetIsQuestion);

// The drawn-letter picture for a "!letter=" payload: one of the 34 payloads
// "А." to "Я." (without "Ё."), "?." and "=.", compared exactly; nothing for
// any other text. The path is relative to the content server.
std::optional<QString> drawnLetterPicture(const QString &payload);

// The drawn-letter step: its first tick (100 ms after "!letter=") shows the
// picture, every tick sets the interval to 2000 ms, and the second hides it.
inline constexpr int kDrawnLetterFirstIntervalMs = 100;
inline constexpr int kDrawnLetterIntervalMs = 2000;
inline constexpr int kDrawnLetterShowCount = 1;
inline constexpr int kDrawnLetterHideCount = 2;
inline const QString kDrawnLetterError = QStringLiteral("Ошибка 279/1. Повторите попытку позднее.");

} // namespace voreravu
