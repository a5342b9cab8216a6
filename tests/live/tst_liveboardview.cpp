// The live board's cells show what the last call for each set: letters,
// fills and letter colours through board updates, blinks and a clearing,
// whatever the cells showed before.

#include "live/livepanels.h"
#include "widgets/controls.h"

#include <QTest>

#include <array>
#include <variant>

using namespace voreravu;

namespace {

constexpr LiveRgb kWhite = 0xFFFFFF;
constexpr LiveRgb kBlackRgb = 0x000000;
constexpr LiveRgb kGrayRgb = 0x808080;
constexpr LiveRgb kHighlight = 0xFEDD6B;
constexpr LiveRgb kHighlightLetter = 0x713800;

struct Set {
    LiveCellPosition at;
    QString letter;
    LiveCellColors colors;
};
struct Paint {
    LiveCellPosition at;
    LiveCellColors colors;
};
struct Clear {
};
using Step = std::variant<Set, Paint, Clear>;

// What a cell should show, kept independently of the view.
struct Expected {
    QString letter;
    LiveRgb fill = kGrayRgb;
    LiveRgb letterColor = kBlackRgb;
};

int indexOf(LiveCellPosition at)
{
    return (at.row - 1) * kLiveBoardColumns + at.column - 1;
}

} // namespace

class LiveBoardViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsShowTheLastLookSet()
    {
        const LiveCellColors plain{kWhite, kBlackRgb};
        const LiveCellColors highlighted{kHighlight, kHighlightLetter};
        const LiveCellColors empty{kGrayRgb, kBlackRgb};
        const std::vector<Step> steps{
            Set{{1, 1}, QStringLiteral("А"), plain},
            Set{{1, 2}, QStringLiteral("Б"), plain},
            // The blink highlights a cell; the next update sets it plain.
            Paint{{1, 2}, highlighted},
            Set{{1, 2}, QStringLiteral("Б"), plain},
            Paint{{1, 2}, highlighted},
            Paint{{1, 2}, plain},
            Paint{{1, 2}, highlighted},
            // Only the fill, then only the letter colour, differs from plain.
            Paint{{1, 2}, LiveCellColors{kHighlight, kBlackRgb}},
            Set{{1, 2}, QStringLiteral("Б"), plain},
            Paint{{1, 2}, LiveCellColors{kWhite, kHighlightLetter}},
            Set{{1, 2}, QStringLiteral("Б"), plain},
            Paint{{1, 2}, highlighted},
            // Same letter, other colours; same colours, other letter.
            Set{{1, 1}, QStringLiteral("А"), LiveCellColors{kGrayRgb, 0xC0C0C0}},
            Set{{1, 1}, QStringLiteral("Ж"), LiveCellColors{kGrayRgb, 0xC0C0C0}},
            // A text of two characters, its first alone, and back.
            Set{{2, 1}, QStringLiteral("АБ"), plain},
            Set{{2, 1}, QStringLiteral("А"), plain},
            Set{{2, 1}, QStringLiteral("АБ"), plain},
            Set{{7, 9}, QString(), empty},
            // The clearing empties every cell and paints it grey, letter
            // colours untouched; the same board then shows again.
            Clear{},
            Set{{1, 1}, QStringLiteral("Ж"), LiveCellColors{kGrayRgb, 0xC0C0C0}},
            Set{{1, 2}, QStringLiteral("Б"), highlighted},
            Set{{2, 1}, QStringLiteral("А"), plain},
        };

        QWidget window;
        LiveBoardView board(&window);
        std::array<Expected, kLiveBoardCells> expected{};
        std::array<Shape *, kLiveBoardCells> cells{};
        for (int i = 0; i < kLiveBoardCells; ++i) {
            cells[size_t(i)] = board.findChild<Shape *>(
                QStringLiteral("liveCell%1%2").arg(i / kLiveBoardColumns + 1).arg(i % kLiveBoardColumns + 1));
            QVERIFY(cells[size_t(i)]);
        }

        for (size_t s = 0; s < steps.size(); ++s) {
            if (const auto *set = std::get_if<Set>(&steps[s])) {
                board.setCell(set->at, set->letter, set->colors);
                expected[size_t(indexOf(set->at))] = {set->letter, set->colors.fill, set->colors.letter};
            } else if (const auto *paint = std::get_if<Paint>(&steps[s])) {
                board.paintCell(paint->at, paint->colors);
                Expected &cell = expected[size_t(indexOf(paint->at))];
                cell.fill = paint->colors.fill;
                cell.letterColor = paint->colors.letter;
            } else {
                board.clearAndHide();
                for (Expected &cell : expected) {
                    cell.letter.clear();
                    cell.fill = kGrayRgb;
                }
            }
            for (int i = 0; i < kLiveBoardCells; ++i) {
                const Shape *cell = cells[size_t(i)];
                const Expected &want = expected[size_t(i)];
                const QString where = QStringLiteral("step %1, cell %2").arg(s).arg(i);
                QVERIFY2(cell->text() == want.letter, qPrintable(where + QStringLiteral(": letter ") + cell->text()));
                QVERIFY2(cell->brushColor() == QColor(QRgb(want.fill)), qPrintable(where + QStringLiteral(": fill")));
                QVERIFY2(cell->textColor() == QColor(QRgb(want.letterColor)),
                         qPrintable(where + QStringLiteral(": letter colour")));
            }
        }
    }
};

QTEST_MAIN(LiveBoardViewTest)
#include "tst_liveboardview.moc"
