// The current-results step: what each count draws from a "!sovp=" payload,
// where the step ends, and the table pictures' paths and error texts.
#include "live/liveresults.h"
#include "tests/support/printers.h"

#include <QTest>

using namespace voreravu;

// Registers the tick struct with Qt's metatype system, which QTest::addColumn and QFETCH need to
// carry it through the data table; QCOMPARE on it then relies on its equality operator and on the
// printers header to show a mismatch.
Q_DECLARE_METATYPE(voreravu::CurrentResultsTick)

namespace {

// The design's example: counts 5, 0, 3, 0, 0, 0, 0.
const QString kExample = QStringLiteral("5|0|3|0|0|0|0|6,44|0,00|1,20|0,00|0,00|0,00|0,00");

// Colour of an ordinary row; silver goes to a row only when its amount text is exactly "0,00", so
// "0" as an amount or "00" as a count still gives green, as the rows below check.
const LiveRgb kRowGreen = 0xDDFFEE;
const LiveRgb kRowSilver = 0xC0C0C0;

// Expected tick at count 1: the empty frame with table picture 0, and stop set when the payload
// does not have exactly fourteen fields, so the step ends on its first tick.
CurrentResultsTick frame(bool stop)
{
    CurrentResultsTick t;
    t.showFrame = true;
    t.tablePicture = 0;
    t.stop = stop;
    return t;
}

// Expected tick that draws rows 1 to n; the table picture number equals the row count, e.g. three
// rows give tablePicture 3 and so table3.png.
CurrentResultsTick rows(std::vector<CurrentResultsRow> shown)
{
    CurrentResultsTick t;
    t.tablePicture = int(shown.size());
    t.rows = std::move(shown);
    return t;
}

// Expected tick that draws nothing and only ends the step, as at count 20 or at the first count
// that is no int.
CurrentResultsTick stop()
{
    CurrentResultsTick t;
    t.stop = true;
    return t;
}

// Seven counts and seven amounts joined by "|".
QString payload(const QStringList &counts, const QStringList &amounts)
{
    // Counts come first, then amounts, so count k pairs with amount k; fourteen fields in all.
    return (counts + amounts).join(QLatin1Char('|'));
}

// Seven distinct amounts, none "0,00", so each row built from them is green and a wrong pairing
// shows in the amount text.
const QStringList kAmounts{QStringLiteral("1,10"), QStringLiteral("2,20"), QStringLiteral("3,30"),
                           QStringLiteral("4,40"), QStringLiteral("5,50"), QStringLiteral("6,60"),
                           QStringLiteral("7,70")};

} // namespace

class LiveResultsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A tick at count c from 2 to 8 reads the count of row c - 1: if it parses as a positive int,
    // rows 1 to c - 1 are all drawn again, otherwise nothing; counts 9 to 19 draw nothing and
    // count 20 stops. With the example, count 2 reads 5 and draws row 1, count 3 reads 0, count 4
    // reads 3 and draws rows 1 to 3.
    void tick_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("count");
        QTest::addColumn<CurrentResultsTick>("expected");
        const CurrentResultsRow row1{QStringLiteral("5"), QStringLiteral("6,44"), kRowGreen};
        const CurrentResultsRow row2{QStringLiteral("0"), QStringLiteral("0,00"), kRowSilver};
        const CurrentResultsRow row3{QStringLiteral("3"), QStringLiteral("1,20"), kRowGreen};

        QTest::newRow("example, count 1: the frame") << kExample << 1 << frame(false);
        QTest::newRow("example, count 2: row 1") << kExample << 2 << rows({row1});
        QTest::newRow("example, count 3: nothing new") << kExample << 3 << CurrentResultsTick{};
        QTest::newRow("example, count 4: rows 1 to 3, row 2 silver") << kExample << 4 << rows({row1, row2, row3});
        QTest::newRow("example, count 5: nothing") << kExample << 5 << CurrentResultsTick{};
        QTest::newRow("example, count 8: nothing") << kExample << 8 << CurrentResultsTick{};
        QTest::newRow("example, count 9: nothing") << kExample << 9 << CurrentResultsTick{};
        QTest::newRow("example, count 19: nothing") << kExample << 19 << CurrentResultsTick{};
        QTest::newRow("example, count 20: stop") << kExample << 20 << stop();

        const QStringList sevenRows{"1", "2", "3", "4", "5", "6", "7"};
        std::vector<CurrentResultsRow> all;
        for (int k = 0; k < 7; ++k)
            all.push_back({sevenRows[k], kAmounts[k], kRowGreen});
        // Row 7 is read at count 8, the last reading tick, and drawing all seven rows gives table
        // 7.
        QTest::newRow("seven rows at count 8, table 7") << payload(sevenRows, kAmounts) << 8 << rows(all);

        QTest::newRow("amount 0,00 alone makes a row silver")
            << payload({"2", "0", "0", "0", "0", "0", "0"}, {"0,00", "0", "0", "0", "0", "0", "0"}) << 2
            << rows({{QStringLiteral("2"), QStringLiteral("0,00"), kRowSilver}});
        QTest::newRow("amount 0 is not 0,00")
            << payload({"2", "0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0", "0"}) << 2
            << rows({{QStringLiteral("2"), QStringLiteral("0"), kRowGreen}});
        // "00" parses to 0, so count 3 draws nothing, but at count 4 the row keeps its text "00"
        // and stays green because its amount is "2,20".
        QTest::newRow("count 00 reads 0 but is not silver")
            << payload({"1", "00", "2", "0", "0", "0", "0"}, kAmounts) << 4
            << rows({{QStringLiteral("1"), QStringLiteral("1,10"), kRowGreen},
                     {QStringLiteral("00"), QStringLiteral("2,20"), kRowGreen},
                     {QStringLiteral("2"), QStringLiteral("3,30"), kRowGreen}});
        QTest::newRow("a row's own count 00 draws nothing")
            << payload({"1", "00", "2", "0", "0", "0", "0"}, kAmounts) << 3 << CurrentResultsTick{};
        // A count that parses but is below 1 is skipped like 0 rather than ending the step.
        QTest::newRow("a negative count draws nothing")
            << payload({"-1", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << CurrentResultsTick{};
        // A leading plus sign is accepted, and the row shows the text as sent, "+3".
        QTest::newRow("a signed count is an integer")
            << payload({"+3", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2
            << rows({{QStringLiteral("+3"), QStringLiteral("1,10"), kRowGreen}});
        QTest::newRow("the largest int is an integer")
            << payload({"2147483647", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2
            << rows({{QStringLiteral("2147483647"), QStringLiteral("1,10"), kRowGreen}});
        // -2147483648 fits an int, so it is read, and being below 1 it draws nothing instead of
        // stopping.
        QTest::newRow("the smallest int is an integer")
            << payload({"-2147483648", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << CurrentResultsTick{};

        // A count that is not an int ends the step at the tick that reads it; rows drawn by
        // earlier ticks are left as they were.
        QTest::newRow("a word as count stops")
            << payload({"5", "x", "3", "0", "0", "0", "0"}, kAmounts) << 3 << stop();
        QTest::newRow("rows before a bad count are drawn")
            << payload({"5", "x", "3", "0", "0", "0", "0"}, kAmounts) << 2
            << rows({{QStringLiteral("5"), QStringLiteral("1,10"), kRowGreen}});
        // Each of these rows must stop: a comma, a surrounding blank, empty text, a lone sign, a
        // value outside the 32-bit int range on either side, an embedded control character or a
        // non-ASCII digit is not accepted as a count.
        QTest::newRow("a decimal comma in a count stops")
            << payload({"1,5", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a blank around a count stops")
            << payload({" 3", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("an empty count stops")
            << payload({"", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a sign alone stops")
            << payload({"-", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a count beyond int stops")
            << payload({"2147483648", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a count below int stops")
            << payload({"-2147483649", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a count of twenty digits stops")
            << payload({"99999999999999999999", "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("a control character in a count stops")
            << payload({QStringLiteral("1") + QChar(0x00), "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();
        QTest::newRow("Arabic-Indic digits stop")
            << payload({QString(QChar(0x0663)), "0", "0", "0", "0", "0", "0"}, kAmounts) << 2 << stop();

        // Any field count other than fourteen makes count 1 draw the frame and stop at once:
        // section(0, 12) keeps the first 13 fields, and appending "|1" gives 15.
        QTest::newRow("13 fields: the frame, then stop") << kExample.section(QLatin1Char('|'), 0, 12) << 1
                                                         << frame(true);
        QTest::newRow("15 fields: the frame, then stop") << kExample + QStringLiteral("|1") << 1 << frame(true);
        QTest::newRow("empty payload: the frame, then stop") << QString() << 1 << frame(true);
        QTest::newRow("no separator: the frame, then stop") << QStringLiteral("5 0 3") << 1 << frame(true);
        QStringList many;
        for (int i = 0; i < 10000; ++i)
            many << QStringLiteral("1");
        QTest::newRow("10,000 fields: the frame, then stop") << many.join(QLatin1Char('|')) << 1 << frame(true);
        // The field check holds on every tick, not only the first: count 4 on a 13-field payload
        // stops without reading row 3.
        QTest::newRow("13 fields ticked on: stop, nothing read")
            << kExample.section(QLatin1Char('|'), 0, 12) << 4 << stop();
    }
    void tick()
    {
        QFETCH(QString, payload);
        QFETCH(int, count);
        QFETCH(CurrentResultsTick, expected);
        // Each row calls the tick once with no earlier ticks, so the expected tick must follow
        // from the count and the split items alone.
        QCOMPARE(currentResultsTick(count, currentResultsItems(payload)), expected);
    }

    // The step as a window runs it, from count 1 until a tick stops it.
    void stepEnds_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("lastCount");
        QTest::addColumn<int>("lastTablePicture");
        QTest::newRow("example: count 20, three rows") << kExample << 20 << 3;
        // With no positive count, the frame at count 1 sets table 0 and nothing replaces it before
        // count 20 stops.
        QTest::newRow("no positive count: count 20, the empty table")
            << payload({"0", "0", "0", "0", "0", "0", "0"}, kAmounts) << 20 << 0;
        // "1|2|3" has three fields, so count 1 draws the frame with table 0 and stops.
        QTest::newRow("wrong field count: count 1") << QStringLiteral("1|2|3") << 1 << 0;
        QTest::newRow("a bad third count: count 4, two rows")
            << payload({"1", "2", "x", "4", "5", "6", "7"}, kAmounts) << 4 << 2;
    }
    // Calls the tick with counts 1, 2, 3 and on, as a window would, and records the count of the
    // stopping tick and the last table picture any tick set. For "1|2|x|...": count 2 sets table
    // 1, count 3 table 2, count 4 reads "x" and stops, giving 4 and 2.
    void stepEnds()
    {
        QFETCH(QString, payload);
        QFETCH(int, lastCount);
        QFETCH(int, lastTablePicture);
        const QStringList items = currentResultsItems(payload);
        // count starts at 0 so the first call gets 1; table stays -1 when no tick sets a picture.
        int count = 0;
        int table = -1;
        CurrentResultsTick t;
        do {
            ++count;
            t = currentResultsTick(count, items);
            if (t.tablePicture)
                table = *t.tablePicture;
        } while (!t.stop && count < 1000);
        QCOMPARE(count, lastCount);
        QCOMPARE(table, lastTablePicture);
    }

    void tablePictures_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("table 0") << 0 << QStringLiteral("table0.png")
                                 << QStringLiteral("Ошибка 147/00. Повторите попытку позднее.");
        QTest::newRow("table 3") << 3 << QStringLiteral("table3.png")
                                 << QStringLiteral("Ошибка 147/03. Повторите попытку позднее.");
        QTest::newRow("table 7") << 7 << QStringLiteral("table7.png")
                                 << QStringLiteral("Ошибка 147/07. Повторите попытку позднее.");
    }
    // The error text pads the number to two digits, so table 3 gives "147/03", while the path has
    // no padding, "table3.png".
    void tablePictures()
    {
        QFETCH(int, n);
        QFETCH(QString, path);
        QFETCH(QString, error);
        QCOMPARE(tablePicturePath(n), path);
        QCOMPARE(tablePictureError(n), error);
    }
};

// No widgets are built here, so the GUI-less main with its QCoreApplication is enough.
QTEST_GUILESS_MAIN(LiveResultsTest)
#include "tst_liveresults.moc"
