#include "windows/resultfile.h"

namespace voreravu {

namespace {
// Line n (from 1) of the file, or nothing when the file is shorter.
QString lineOrEmpty(const QStringList &lines, int n)
{
    return n <= lines.size() ? lines.at(n - 1) : QString();
}
} // namespace

ResultSummary ParseShortResultFile(const QStringList &lines)
{
    ResultSummary summary;
    summary.title = lineOrEmpty(lines, 1);
    summary.date = lineOrEmpty(lines, 3);
    summary.discussionAddress = lineOrEmpty(lines, 5);
    summary.logAddress = lineOrEmpty(lines, 7);
    summary.sourceLine = lineOrEmpty(lines, 9);
    summary.gridLine = lineOrEmpty(lines, 11);
    return summary;
}

GridPosition GridPositionOf(int k)
{
    return {(k - 1) / kGridColumns + 1, (k - 1) % kGridColumns + 1};
}

std::array<GridCell, kGridCellCount> GridCells(const QString &gridLine)
{
    std::array<GridCell, kGridCellCount> cells;
    for (int k = 1; k <= kGridCellCount; ++k) {
        GridCell &cell = cells[size_t(k - 1)];
        if (k <= gridLine.size() && gridLine.at(k - 1) == QLatin1Char('='))
            cell.empty = true;
        else if (k <= gridLine.size())
            cell.letter = gridLine.at(k - 1);
    }
    return cells;
}

QString GridCopyText(const QString &gridLine)
{
    QString text;
    for (int r = 1; r <= kGridRows; ++r) {
        // mid() stops at the end of the text, so a short grid line gives
        // short or empty lines.
        text += gridLine.mid(kGridColumns * (r - 1), kGridColumns);
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace voreravu
