#pragma once

#include "live/livecolors.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voreravu {

// The current-results table: seven rows, each a count and an amount, over
// one of the table pictures 0..7 (picture n is the table with n rows).
inline constexpr int kCurrentResultsRows = 7;
inline constexpr int kCurrentResultsFields = 2 * kCurrentResultsRows;
inline constexpr int kTablePictureCount = kCurrentResultsRows + 1;

// The current-results step: 100 ms ticks, count from 0, one added before
// each tick (a TimerStep's count as its handler gets it).
inline constexpr int kCurrentResultsIntervalMs = 100;
inline constexpr int kCurrentResultsLastCount = 20;

// The items of a "!sovp=" payload: its fields between "|" (empty fields
// count). A well-formed payload has 14: the counts of rows 1..7, then their
// amounts, e.g. "5|0|3|0|0|0|0|6,44|0,00|1,20|0,00|0,00|0,00|0,00".
QStringList currentResultsItems(const QString &payload);

struct CurrentResultsRow {
    QString count;
    QString amount;
    LiveRgb color = kResultRowText; // of both texts: silver for a count "0" or an amount "0,00"

    bool operator==(const CurrentResultsRow &) const = default;
};

// What one tick of the step draws.
struct CurrentResultsTick {
    // Show the empty table: the panel at its place, the header, table
    // picture 0, all 14 row labels hidden and grey.
    bool showFrame = false;
    // Rows 1..rows.size() to set, colour and show (the rows below stay as
    // they are).
    std::vector<CurrentResultsRow> rows;
    std::optional<int> tablePicture; // the table picture to show, 0..7
    bool stop = false;               // the step stops after this tick

    bool operator==(const CurrentResultsTick &) const = default;
};

// The tick at a count, from the items split at count 1 and kept for the
// later counts:
//   count 1: the frame; stop unless there are exactly 14 items;
//   counts 2..8, r = count - 1: count item r read as an integer; above 0:
//     rows 1..r and table picture r; 0 or below: nothing; not an integer
//     (optional sign and decimal digits, within int, nothing else): stop,
//     leaving what is drawn;
//   count 20: stop; other counts draw nothing.
CurrentResultsTick currentResultsTick(int count, const QStringList &items);

// The table pictures' loader: picture n (0..7) from "table" n ".png"; a
// failed download keeps the loader on n, retried 177 ms later.
inline constexpr int kTablePicturesIntervalMs = 177;
QString tablePicturePath(int n);
QString tablePictureError(int n);

} // namespace voreravu
