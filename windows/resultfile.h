#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace voreravu {

// A game's short result file: eleven lines, of which only the odd ones carry
// something (the even ones are spacers and are never read).
//
//   1  game title            3  date as text
//   5  forum discussion URL  7  forum log URL
//   9  source line          11  grid line: 63 cells row by row, 9 per row,
//                               "=" for an empty cell, else the cell's letter
struct ResultSummary {
    QString title;
    QString date;
    QString discussionAddress;
    QString logAddress;
    QString sourceLine;
    QString gridLine;

    bool operator==(const ResultSummary &) const = default;
};

// Takes the odd lines of a short result file. A line the file does not have
// gives an empty value; nothing past the end of the list is read.
ResultSummary ParseShortResultFile(const QStringList &lines);

inline constexpr int kGridRows = 7;
inline constexpr int kGridColumns = 9;
inline constexpr int kGridCellCount = kGridRows * kGridColumns;

// Row and column (both from 1) of character k (from 1) of a grid line.
struct GridPosition {
    int row = 0;
    int column = 0;

    bool operator==(const GridPosition &) const = default;
};
GridPosition GridPositionOf(int k);

// What one board cell shows after a grid line was applied. An empty cell
// ("=") is painted silver with gray text and keeps whatever text its label
// had; any other cell is white with black text showing its letter. Positions
// past the end of a short grid line are not "=": white cells with no text.
struct GridCell {
    bool empty = false;
    QString letter;

    bool operator==(const GridCell &) const = default;
};
// Indexed by k - 1, k running row by row from the top-left cell.
std::array<GridCell, kGridCellCount> GridCells(const QString &gridLine);

// The grid copied as text: seven lines of the grid line's nine characters
// each (fewer when the grid line is short), every one ending in CR LF.
QString GridCopyText(const QString &gridLine);

} // namespace voreravu
