/*
 * Checks the rules behind the result and gallery windows through Qt Test's data-driven pairs: each
 * "_data" slot builds named rows, and the slot of the same name without the suffix fetches one row
 * at a time and compares it with a free function or a GalleryList. The rules covered are reading a
 * result file, placing characters on a nine-column grid of seven rows, splitting and copying a
 * grid line, gallery navigation, centring the navigation group, and the counter and file-name
 * texts. kGridLine is shared by several tests as a complete 63-character grid.
 */
#include "windows/gallerylist.h"
#include "windows/resultfile.h"
#include "tests/support/printers.h"

#include <QTest>

using namespace voreravu;

namespace {
// A grid line with a letter in every cell but row 3, whose cells are empty.
const QString kGridLine = QStringLiteral("АБВГДЕЖЗИ" "КЛМНОПРСТ" "=========" "УФХЦЧШЩЪЫ"
                                         "ЬЭЮЯАБВГД" "ЕЖЗИЙКЛМН" "ОПРСТУФХЯ");
} // namespace


class WindowRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only the odd lines are read; a missing line gives an empty value and
    // nothing beyond the last line is touched.
    void shortResultFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ResultSummary>("expected");
        // Values sit at indexes 0, 2, 4, 6, 8 and 10 with dashes between them, so index 10 holds
        // the grid line.
        const QStringList full{QStringLiteral("Игра №1"), QStringLiteral("-"), QStringLiteral("11 февраля 2018"),
                               QStringLiteral("-"), QStringLiteral("http://forum.example/t/1"), QStringLiteral("-"),
                               QStringLiteral("http://forum.example/log/1"), QStringLiteral("-"),
                               QStringLiteral("source line 1"), QStringLiteral("-"), kGridLine};
        const ResultSummary all{QStringLiteral("Игра №1"), QStringLiteral("11 февраля 2018"),
                                QStringLiteral("http://forum.example/t/1"), QStringLiteral("http://forum.example/log/1"),
                                QStringLiteral("source line 1"), kGridLine};
        QTest::newRow("eleven lines") << full << all;
        QTest::newRow("extra lines ignored") << (full + QStringList{QStringLiteral("x"), QStringLiteral("y")}) << all;
        ResultSummary noGrid = all;
        noGrid.gridLine.clear();
        // Taking the first ten lines drops only index 10, so the grid line is the only field that
        // comes back empty.
        QTest::newRow("ten lines: no grid line") << full.mid(0, 10) << noGrid;
        // A summary built from the title alone leaves every other field at its default, which an
        // absent line must match.
        QTest::newRow("one line: title only") << full.mid(0, 1) << ResultSummary{QStringLiteral("Игра №1")};
        QTest::newRow("empty file") << QStringList{} << ResultSummary{};
        // Indexes 1 and 9 are separator lines; changing them must leave the result equal to the
        // full summary.
        QStringList swapped = full;
        swapped[1] = QStringLiteral("not read");
        swapped[9] = QStringLiteral("not read either");
        QTest::newRow("even lines never read") << swapped << all;
    }
    void shortResultFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(ResultSummary, expected);
        QCOMPARE(ParseShortResultFile(lines), expected);
    }

    void gridPosition_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Each row agrees with row = (k - 1) / 9 + 1 and column = (k - 1) % 9 + 1; for k = 32, 31
        // / 9 = 3 gives row 4 and 31 % 9 = 4 gives column 5.
        QTest::newRow("first") << 1 << 1 << 1;
        QTest::newRow("end of row 1") << 9 << 1 << 9;
        QTest::newRow("character 10 opens row 2") << 10 << 2 << 1;
        QTest::newRow("middle") << 32 << 4 << 5;
        QTest::newRow("start of row 7") << 55 << 7 << 1;
        QTest::newRow("character 63 is the last cell") << 63 << 7 << 9;
    }
    void gridPosition()
    {
        QFETCH(int, k);
        QFETCH(int, row);
        QFETCH(int, column);
        QCOMPARE(GridPositionOf(k), (GridPosition{row, column}));
    }

    // "=" is an empty cell; any other character is a letter; positions past
    // a short line are white cells with no text.
    void gridCells_data()
    {
        QTest::addColumn<QString>("gridLine");
        QTest::addColumn<int>("emptyCells");
        QTest::addColumn<int>("letterCells");
        QTest::addColumn<int>("blankWhiteCells");
        QTest::newRow("63 equals signs") << QString(63, QLatin1Char('=')) << 63 << 0 << 0;
        // Row 3 of kGridLine is nine '=' characters, which leaves 63 - 9 = 54 letter cells.
        QTest::newRow("one empty row") << kGridLine << 9 << 54 << 0;
        QTest::newRow("empty line") << QString() << 0 << 0 << 63;
        // Three characters fill three cells, one empty and two letters, so the other 60 of the 63
        // cells are blank white ones.
        QTest::newRow("short line") << QStringLiteral("А=Б") << 1 << 2 << 60;
        QTest::newRow("long line: rest ignored") << (QString(63, QLatin1Char('=')) + QStringLiteral("ЖЖЖ")) << 63 << 0 << 0;
    }
    void gridCells()
    {
        QFETCH(QString, gridLine);
        QFETCH(int, emptyCells);
        QFETCH(int, letterCells);
        QFETCH(int, blankWhiteCells);
        // Each cell lands in exactly one count. An empty cell must carry no letter, and a letter
        // cell must carry exactly one character.
        int empty = 0, letters = 0, blank = 0;
        for (const GridCell &cell : GridCells(gridLine)) {
            if (cell.empty) {
                QVERIFY(cell.letter.isEmpty());
                ++empty;
            } else if (cell.letter.isEmpty()) {
                ++blank;
            } else {
                QCOMPARE(cell.letter.size(), 1);
                ++letters;
            }
        }
        QCOMPARE(empty, emptyCells);
        QCOMPARE(letters, letterCells);
        QCOMPARE(blank, blankWhiteCells);
    }

    void gridCellsKeepTheirPlaces()
    {
        const auto cells = GridCells(kGridLine);
        // Index 9 is character 10, which opens row 2. Index 62 is the last cell. Indexes 18 to 26
        // make up row 3, the empty row, and index 27 opens row 4.
        QCOMPARE(cells[9].letter, QStringLiteral("К"));
        QCOMPARE(cells[62].letter, QStringLiteral("Я"));
        QVERIFY(cells[18].empty && cells[26].empty);
        QVERIFY(!cells[27].empty);
    }

    void gridCopyText_data()
    {
        QTest::addColumn<QString>("gridLine");
        QTest::addColumn<QString>("text");
        // Each row of nine is followed by CRLF, and the '=' characters of the empty row appear in
        // the copy as written.
        QTest::newRow("whole grid") << kGridLine
                                    << QStringLiteral("АБВГДЕЖЗИ\r\nКЛМНОПРСТ\r\n=========\r\nУФХЦЧШЩЪЫ\r\n"
                                                      "ЬЭЮЯАБВГД\r\nЕЖЗИЙКЛМН\r\nОПРСТУФХЯ\r\n");
        // Eleven characters fill row 1 and start row 2. The five rows with no characters still end
        // in CRLF, so the copy always holds seven line breaks.
        QTest::newRow("short line") << QStringLiteral("АБВГДЕЖЗИКЛ")
                                    << QStringLiteral("АБВГДЕЖЗИ\r\nКЛ\r\n\r\n\r\n\r\n\r\n\r\n");
        QTest::newRow("empty line") << QString() << QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    void gridCopyText()
    {
        QFETCH(QString, gridLine);
        QFETCH(QString, text);
        QCOMPARE(GridCopyText(gridLine), text);
    }

    // Next and previous wrap around; an index outside the list selects
    // nothing.
    void galleryNavigation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("next on the last shows the first") << 3 << 2 << true << 0;
        QTest::newRow("previous on the first shows the last") << 3 << 0 << false << 2;
        QTest::newRow("next in the middle") << 3 << 1 << true << 2;
        QTest::newRow("previous in the middle") << 3 << 1 << false << 0;
        QTest::newRow("one picture, next") << 1 << 0 << true << 0;
        QTest::newRow("one picture, previous") << 1 << 0 << false << 0;
        // With nothing selected, next goes to the first entry and previous to the last (index 2 of
        // three).
        QTest::newRow("nothing selected, next") << 3 << -1 << true << 0;
        QTest::newRow("nothing selected, previous") << 3 << -1 << false << 2;
        // In an empty list both directions keep the index at -1.
        QTest::newRow("empty list, next") << 0 << -1 << true << -1;
        QTest::newRow("empty list, previous") << 0 << -1 << false << -1;
    }
    void galleryNavigation()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        GalleryList list;
        for (int i = 0; i < count; ++i)
            list.append(QStringLiteral("http://h/p%1.jpg").arg(i));
        // The index is read back first so that a start the list refused cannot pass unnoticed.
        list.setItemIndex(start);
        QCOMPARE(list.itemIndex(), start);
        forward ? list.next() : list.previous();
        QCOMPARE(list.itemIndex(), expected);
        // Whether there is a current entry, and what it is, must follow the index, built with the
        // same URL pattern as the appended entries.
        QCOMPARE(list.hasCurrent(), expected >= 0);
        QCOMPARE(list.current(), expected >= 0 ? QStringLiteral("http://h/p%1.jpg").arg(expected) : QString());
    }

    void galleryIndexOutsideTheListSelectsNothing()
    {
        GalleryList list;
        // On an empty list even index 0 lies outside and is refused.
        list.setItemIndex(0);
        QCOMPARE(list.itemIndex(), -1);
        list.append(QString()); // an empty line is an entry too
        list.setItemIndex(0);
        QCOMPARE(list.itemIndex(), 0);
        QCOMPARE(list.count(), 1);
        // An index equal to the count is one past the end and clears the selection.
        list.setItemIndex(1);
        QCOMPARE(list.itemIndex(), -1);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.itemIndex(), -1);
    }

    void navigationGroupLeft_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("left");
        // The group width is fixed at 217. Widening the window from 928 to 1288, by 360, moves the
        // left edge from 341 to 521, by 180, half the growth.
        QTest::newRow("928 wide") << 928 << 341;
        QTest::newRow("odd width rounds down") << 929 << 341;
        QTest::newRow("1288 wide") << 1288 << 521;
    }
    void navigationGroupLeft()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, left);
        QCOMPARE(NavigationGroupLeft(windowWidth, 217), left);
    }

    void galleryTexts()
    {
        // The first argument is a zero-based index and is shown one-based, so 2 of 20 reads "3 из
        // 20".
        QCOMPARE(CounterText(2, 20), QStringLiteral("3 из 20"));
        QCOMPARE(CounterText(0, 1), QStringLiteral("1 из 1"));
        // The proposal is the text after the last '/'. A bare name is kept as it is, and a
        // trailing slash or an empty string gives an empty name.
        QCOMPARE(ProposedSaveName(QStringLiteral("http://127.0.0.1:18917/gallery/fotochki/photo7.jpg")),
                 QStringLiteral("photo7.jpg"));
        QCOMPARE(ProposedSaveName(QStringLiteral("photo7.jpg")), QStringLiteral("photo7.jpg"));
        QCOMPARE(ProposedSaveName(QStringLiteral("http://h/dir/")), QString());
        QCOMPARE(ProposedSaveName(QString()), QString());
        // Month and day are zero-padded to two digits, while hour, minute and second are not, so
        // 9:05:03 gives "9-5-3".
        QCOMPARE(PictureFileName(QDateTime(QDate(2018, 2, 11), QTime(9, 5, 3))),
                 QStringLiteral("backstage-2018-02-11-9-5-3.jpg"));
        QCOMPARE(PictureFileName(QDateTime(QDate(2018, 12, 1), QTime(19, 30, 45))),
                 QStringLiteral("backstage-2018-12-01-19-30-45.jpg"));
    }
};

// The class uses Q_OBJECT inside this .cpp file, so the moc output included below it is needed to
// build the test.
QTEST_GUILESS_MAIN(WindowRulesTest)
#include "tst_windowrules.moc"
