#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace voreravu {

// One line of the finished-games list, four fields joined by "|":
//   title|date|short result file|full result file
// e.g. "Игра №1|11 февраля 2018|short1.txt|entire1.txt"; both file names are
// relative to "results/". Fields after the fourth are ignored.
struct ResultsListEntry {
    QString title;
    QString date;
    QString shortFile;
    QString fullFile;

    bool operator==(const ResultsListEntry &) const = default;
};

inline constexpr int kResultSlotCount = 7;   // at most this many games are listed
inline constexpr int kResultSlotHeight = 41;
inline constexpr int kResultSlotPitch = 49;  // slot height and 8 between slots

// The entries of the list's first lines, at most seven. A line without its
// four fields ends the list: the entries before it stay.
std::vector<ResultsListEntry> parseResultsList(const QStringList &lines);

// The first slot's top for n slots in a window of the given outer height:
// H / 2 - (n x 41) / 2 - 8 x n, truncated toward zero. Each further slot is
// 49 pixels lower.
int firstResultSlotTop(int outerHeight, int count);

} // namespace voreravu
