// The trial game's rules: tree and ticket files, colours, the deal's picks,
// the nine hashes and the amount text.
#include "core/random.h"
#include "tests/support/fakeservices.h"
#include "trial/amount.h"
#include "trial/hashes.h"
#include "trial/tickets.h"
#include "trial/trees.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

using namespace voreravu;

namespace QTest {
// Each specialization gives QCOMPARE a readable form of a value when a comparison fails. QTest
// frees the returned string, so each one returns a fresh heap copy made with qstrdup. TreeColor
// prints as "rgb(r,g,b)".
template <>
inline char *toString(const TreeColor &c)
{
    return qstrdup(QByteArray("rgb(") + QByteArray::number(c.red) + ',' + QByteArray::number(c.green) + ','
                   + QByteArray::number(c.blue) + ')');
}
// Prints an empty optional as "nothing", so a failed row shows whether the parser returned a value
// at all.
template <>
inline char *toString(const std::optional<TreeColor> &c)
{
    return c ? toString(*c) : qstrdup("nothing");
}
// Flattens every TreeRules field into one line: the prizes separated by spaces, the three bonus
// counts, the row bonus, the bonus picture and the colour. A failing row then shows which field
// differs.
template <>
inline char *toString(const TreeRules &t)
{
    QStringList prizes;
    for (qint64 p : t.prizes)
        prizes << QString::number(p);
    return qstrdup(QStringLiteral("{%1|%2|%3|prizes %4|bonuses %5 %6 %7|row %8|%9|rgb %10,%11,%12}")
                       .arg(t.title, t.picturePath, t.description, prizes.join(u' '))
                       .arg(t.bonusCounts[0]).arg(t.bonusCounts[1]).arg(t.bonusCounts[2])
                       .arg(t.rowBonus).arg(t.bonusPicturePath)
                       .arg(t.color.red).arg(t.color.green).arg(t.color.blue)
                       .toUtf8().constData());
}
template <>
inline char *toString(const std::optional<TreeRules> &t)
{
    return t ? toString(*t) : qstrdup("nothing");
}
// Shows the number, the rows joined with "/", the hint and the picture address. For an ordinary
// ticket the last two are empty.
template <>
inline char *toString(const TicketFile &t)
{
    return qstrdup(QStringLiteral("{%1|%2|%3|%4}").arg(t.number, t.rows.join(u'/'), t.hint, t.pictureAddress)
                       .toUtf8().constData());
}
template <>
inline char *toString(const std::optional<TicketFile> &t)
{
    return t ? toString(*t) : qstrdup("nothing");
}
} // namespace QTest

// These declarations let the std::optional types serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(std::optional<voreravu::TreeColor>)
Q_DECLARE_METATYPE(std::optional<voreravu::TreeRules>)
Q_DECLARE_METATYPE(std::optional<voreravu::TicketFile>)

namespace {

// A tree file as the content server holds it, one value per line; the
// unread lines hold comments.
QStringList treeLines(const QString &color = QStringLiteral("clGreen"))
{
    // Holds 23 lines, indexed from 0. The values sit at 0 (title), 2 (picture), 4 (description), 6
    // to 12 (seven prizes), 14 to 16 (three bonus counts), 18 (row bonus), 20 (bonus picture) and
    // 22 (colour). The withLine indices in the tests refer to these positions.
    return {QStringLiteral("Дерево удачи"), QStringLiteral("-- picture"), QStringLiteral("tree1.png"),
            QStringLiteral("-- description"), QStringLiteral("Спокойное дерево: призы растут ровно."),
            QStringLiteral("-- prizes for 1..7 lines"),
            QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1000"),
            QStringLiteral("5000"), QStringLiteral("25000"), QStringLiteral("999999999"),
            QStringLiteral("-- bonus uses"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
            QStringLiteral("-- row bonus"), QStringLiteral("300"),
            QStringLiteral("-- bonus picture"), QStringLiteral("bonus1.png"),
            QStringLiteral("-- colour"), color};
}

// Matches treeLines field by field. The default colour {0, 128, 0} is what the colour table gives
// for clGreen, so both defaults describe the same tree.
TreeRules expectedTree(TreeColor color = {0, 128, 0})
{
    TreeRules tree;
    tree.title = QStringLiteral("Дерево удачи");
    tree.picturePath = QStringLiteral("tree1.png");
    tree.description = QStringLiteral("Спокойное дерево: призы растут ровно.");
    tree.prizes = {100, 250, 500, 1000, 5000, 25000, 999999999};
    tree.bonusCounts = {1, 2, 0};
    tree.rowBonus = 300;
    tree.bonusPicturePath = QStringLiteral("bonus1.png");
    tree.color = color;
    return tree;
}

// Takes the list by value, so each row changes its own copy and the shared fixture is left as it
// was. The index must already exist in the list.
QStringList withLine(QStringList lines, int at, const QString &text)
{
    lines[at] = text;
    return lines;
}

// Seven rows of nine characters each, with "_" marking a blank cell. The ticket parsers take every
// row at this length.
const QStringList kRows = {QStringLiteral("АБ_ВГ_ДЕЖ"), QStringLiteral("_ЗИЙ__КЛМ"), QStringLiteral("НОП_РСТ__"),
                           QStringLiteral("УФХЦ_ЧШЩЪ"), QStringLiteral("ЫЬ_ЭЮЯ_АБ"), QStringLiteral("ВГДЕ__ЖЗИ"),
                           QStringLiteral("_ЙКЛМН_ОП")};

// Gives eight lines: the ticket number, then the seven rows.
QStringList ticketLines(const QString &number)
{
    return QStringList{number} + kRows;
}
// Adds a hint at index 8 and a picture address at index 9, for ten lines in all.
QStringList specialLines(const QString &number)
{
    return ticketLines(number) + QStringList{QStringLiteral("Билет с секретом"),
                                             QStringLiteral("http://content.test/trial/s1.png")};
}
// An ordinary ticket has an empty hint and an empty picture address. This is what parseTicketFile
// should return even when the file has the special lines after its rows.
TicketFile ticket(const QString &number)
{
    return {number, kRows, QString(), QString()};
}
TicketFile special(const QString &number)
{
    return {number, kRows, QStringLiteral("Билет с секретом"), QStringLiteral("http://content.test/trial/s1.png")};
}

// Builds the prefix plus a four-digit, zero-padded index. For example, names("3", 2) gives
// "30000.txt" and "30001.txt", and names("", 3) gives "0000.txt" to "0002.txt".
QStringList names(const char *prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1%2.txt").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
    return list;
}

} // namespace

class TrialRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A list of three or more lines yields its first three names. Fewer than three yields no list.
    void treeList_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected"); // empty: no list
        QTest::newRow("three trees") << QStringList{"a.txt", "b.txt", "c.txt"} << QStringList{"a.txt", "b.txt", "c.txt"};
        QTest::newRow("lines after the third ignored") << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}
                                                       << QStringList{"a.txt", "b.txt", "c.txt"};
        QTest::newRow("two lines") << QStringList{"a.txt", "b.txt"} << QStringList();
        QTest::newRow("empty file") << QStringList() << QStringList();
    }
    // Only the first three entries are compared. That is enough to show which three names the
    // parser kept.
    void treeList()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        const auto list = parseTreeList(lines);
        QCOMPARE(list.has_value(), !expected.isEmpty());
        if (list)
            QCOMPARE((QStringList{(*list)[0], (*list)[1], (*list)[2]}), expected);
    }

    // Prize values are trimmed and may carry leading zeros. A value is rejected if it is negative,
    // has a fraction, is not a number, is empty, or is above 999999999; the last row shows that
    // 999999999 itself still passes. Any rejected value makes the whole file yield nothing.
    void treeFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<TreeRules>>("expected");
        QTest::newRow("whole file") << treeLines() << std::optional(expectedTree());
        QTest::newRow("lines after 22 ignored") << treeLines() + QStringList{QStringLiteral("more")}
                                                << std::optional(expectedTree());
        QTest::newRow("blanks around a number") << withLine(treeLines(), 6, QStringLiteral(" 100 "))
                                                << std::optional(expectedTree());
        QTest::newRow("leading zeros") << withLine(treeLines(), 6, QStringLiteral("0000000100"))
                                       << std::optional(expectedTree());
        // "$0000FF" comes out as red, because the hex colour form keeps red in the lowest byte.
        QTest::newRow("hexadecimal colour") << treeLines(QStringLiteral("$0000FF"))
                                            << std::optional(expectedTree({255, 0, 0}));
        // The first 22 lines stop just before the colour at index 22. A file without its colour is
        // rejected.
        QTest::newRow("22 lines") << treeLines().mid(0, 22) << std::optional<TreeRules>();
        QTest::newRow("empty file") << QStringList() << std::optional<TreeRules>();
        QTest::newRow("prize not a number") << withLine(treeLines(), 9, QStringLiteral("тысяча"))
                                            << std::optional<TreeRules>();
        QTest::newRow("prize empty") << withLine(treeLines(), 12, QString()) << std::optional<TreeRules>();
        QTest::newRow("prize negative") << withLine(treeLines(), 7, QStringLiteral("-5"))
                                        << std::optional<TreeRules>();
        QTest::newRow("prize a billion") << withLine(treeLines(), 12, QStringLiteral("1000000000"))
                                         << std::optional<TreeRules>();
        QTest::newRow("prize with a fraction") << withLine(treeLines(), 6, QStringLiteral("100.5"))
                                               << std::optional<TreeRules>();
        QTest::newRow("bonus count not a number") << withLine(treeLines(), 15, QStringLiteral("два"))
                                                  << std::optional<TreeRules>();
        // "3OO" uses the letter O in place of zero, so it is not a number.
        QTest::newRow("row bonus not a number") << withLine(treeLines(), 18, QStringLiteral("3OO"))
                                                << std::optional<TreeRules>();
        QTest::newRow("unknown colour") << treeLines(QStringLiteral("clOrange")) << std::optional<TreeRules>();
    }
    void treeFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<TreeRules>, expected);
        QCOMPARE(parseTreeFile(lines), expected);
    }

    // A colour can be a "cl" name from the fixed table (letter case ignored, blanks trimmed), a
    // "$" hex value, or a decimal value. Both numeric forms are read as 0xBBGGRR, with red in the
    // lowest byte.
    void treeColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<TreeColor>>("expected");
        // Builds the expected colour with red, green and blue in that order, whatever order the
        // text itself uses.
        const auto rgb = [](int r, int g, int b) { return std::optional(TreeColor{r, g, b}); };
        QTest::newRow("clGreen") << "clGreen" << rgb(0, 128, 0);
        QTest::newRow("clBlack") << "clBlack" << rgb(0, 0, 0);
        QTest::newRow("clMaroon") << "clMaroon" << rgb(128, 0, 0);
        QTest::newRow("clOlive") << "clOlive" << rgb(128, 128, 0);
        QTest::newRow("clNavy") << "clNavy" << rgb(0, 0, 128);
        QTest::newRow("clPurple") << "clPurple" << rgb(128, 0, 128);
        QTest::newRow("clTeal") << "clTeal" << rgb(0, 128, 128);
        QTest::newRow("clGray") << "clGray" << rgb(128, 128, 128);
        QTest::newRow("clSilver") << "clSilver" << rgb(192, 192, 192);
        QTest::newRow("clRed") << "clRed" << rgb(255, 0, 0);
        QTest::newRow("clLime") << "clLime" << rgb(0, 255, 0);
        QTest::newRow("clYellow") << "clYellow" << rgb(255, 255, 0);
        QTest::newRow("clBlue") << "clBlue" << rgb(0, 0, 255);
        QTest::newRow("clFuchsia") << "clFuchsia" << rgb(255, 0, 255);
        QTest::newRow("clAqua") << "clAqua" << rgb(0, 255, 255);
        QTest::newRow("clWhite") << "clWhite" << rgb(255, 255, 255);
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << rgb(192, 220, 192);
        QTest::newRow("clSkyBlue") << "clSkyBlue" << rgb(166, 202, 240);
        QTest::newRow("clCream") << "clCream" << rgb(255, 251, 240);
        QTest::newRow("clMedGray") << "clMedGray" << rgb(160, 160, 164);
        QTest::newRow("letter case ignored") << "CLRED" << rgb(255, 0, 0);
        QTest::newRow("blanks around") << " clNavy " << rgb(0, 0, 128);
        QTest::newRow("$0000FF is red") << "$0000FF" << rgb(255, 0, 0);
        QTest::newRow("$00FF00 is lime") << "$00FF00" << rgb(0, 255, 0);
        QTest::newRow("$FF0000 is blue") << "$FF0000" << rgb(0, 0, 255);
        // 0x80ff40 splits into blue 0x80, green 0xff and red 0x40.
        QTest::newRow("lower-case hex digits") << "$80ff40" << rgb(0x40, 0xff, 0x80);
        // Eight digits are allowed when the top byte is zero. 0x00123456 gives red 0x56, green
        // 0x34 and blue 0x12.
        QTest::newRow("eight hex digits") << "$00123456" << rgb(0x56, 0x34, 0x12);
        QTest::newRow("short hex") << "$F" << rgb(15, 0, 0);
        QTest::newRow("decimal 255 is red") << "255" << rgb(255, 0, 0);
        // 16711680 is 0xFF0000, so only the blue byte is set. 8421504 below is 0x808080, the mid
        // gray.
        QTest::newRow("decimal blue") << "16711680" << rgb(0, 0, 255);
        QTest::newRow("decimal mixed") << "8421504" << rgb(128, 128, 128);
        QTest::newRow("decimal 0") << "0" << rgb(0, 0, 0);
        QTest::newRow("unknown name") << "clOrange" << std::optional<TreeColor>();
        QTest::newRow("name without cl") << "Green" << std::optional<TreeColor>();
        QTest::newRow("$ alone") << "$" << std::optional<TreeColor>();
        // 0x1000000 is one past 0xFFFFFF, so it has no room in three bytes. The decimal 16777216
        // further down is the same value and is rejected the same way.
        QTest::newRow("hex too large") << "$1000000" << std::optional<TreeColor>();
        // A nonzero top byte is rejected even though the low three bytes would make a colour.
        QTest::newRow("system colour") << "$FF00000F" << std::optional<TreeColor>();
        // Nine digits are rejected by their count alone, although the value is only 1.
        QTest::newRow("nine hex digits") << "$000000001" << std::optional<TreeColor>();
        QTest::newRow("not hex") << "$00GG00" << std::optional<TreeColor>();
        QTest::newRow("C-style hex") << "0x0000FF" << std::optional<TreeColor>();
        QTest::newRow("decimal too large") << "16777216" << std::optional<TreeColor>();
        QTest::newRow("negative") << "-1" << std::optional<TreeColor>();
        QTest::newRow("empty") << "" << std::optional<TreeColor>();
        QTest::newRow("HTML form") << "#FF0000" << std::optional<TreeColor>();
    }
    void treeColor()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<TreeColor>, expected);
        QCOMPARE(parseTreeColor(text), expected);
    }

    // An ordinary ticket needs a four-digit number and seven rows of nine characters, and it
    // ignores any lines after them. A special ticket needs the same eight lines plus a hint and a
    // picture address.
    void ticketFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("specialForm");
        QTest::addColumn<std::optional<TicketFile>>("expected");
        const std::optional<TicketFile> none;
        QTest::newRow("ordinary") << ticketLines("0123") << false << std::optional(ticket("0123"));
        // parseTicketFile reads only the first eight lines. The hint and picture of a special file
        // are dropped, which leaves an ordinary ticket.
        QTest::newRow("ordinary with lines after") << specialLines("0123") << false << std::optional(ticket("0123"));
        QTest::newRow("ordinary: a row missing") << ticketLines("0123").mid(0, 7) << false << none;
        QTest::newRow("ordinary: number of three digits") << ticketLines("123") << false << none;
        QTest::newRow("ordinary: number of five digits") << ticketLines("01234") << false << none;
        QTest::newRow("ordinary: number not digits") << ticketLines("01a3") << false << none;
        // Index 3 is the third row. With eight characters instead of nine the whole ticket is
        // rejected.
        QTest::newRow("ordinary: short row") << withLine(ticketLines("0123"), 3, "АБВГДЕЖЗ") << false << none;
        QTest::newRow("ordinary: long row") << withLine(ticketLines("0123"), 7, "АБВГДЕЖЗИЙ") << false << none;
        QTest::newRow("ordinary: empty") << QStringList() << false << none;
        QTest::newRow("special") << specialLines("3001") << true << std::optional(special("3001"));
        // The first nine lines keep the hint but lose the picture address at index 9, so the
        // special form fails.
        QTest::newRow("special: hint without picture") << specialLines("3001").mid(0, 9) << true << none;
        QTest::newRow("special: only the ticket") << ticketLines("3001") << true << none;
        // Index 1 is the first row. A short row breaks the special form as much as the ordinary
        // one.
        QTest::newRow("special: a bad row") << withLine(specialLines("3001"), 1, "АБВ") << true << none;
    }
    void ticketFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, specialForm);
        QFETCH(std::optional<TicketFile>, expected);
        QCOMPARE(specialForm ? parseSpecialTicketFile(lines) : parseTicketFile(lines), expected);
    }

    void ticketList()
    {
        // Empty and whitespace-only lines are dropped. The other names keep their order.
        QCOMPARE(parseTicketList({"0001.txt", "", "  ", "0002.txt"}), (QStringList{"0001.txt", "0002.txt"}));
        QCOMPARE(parseTicketList({}), QStringList());
    }

    // "_" is a blank cell; a lower-case letter is kept as it stands.
    void cellsOfATicket()
    {
        const TicketFile t{QStringLiteral("0007"),
                           {QStringLiteral("А_бZ1ЯЁ_В"), kRows[1], kRows[2], kRows[3], kRows[4], kRows[5], kRows[6]},
                           {}, {}};
        // Returns the grid as rows of cells, indexed [row][column]. A blank cell is a null QChar.
        const auto cells = ticketCells(t);
        const QString expected = QStringLiteral("А.бZ1ЯЁ.В");
        for (int k = 0; k < 9; ++k)
            QCOMPARE(cells[0][size_t(k)], expected[k] == u'.' ? QChar() : expected[k]);
        // kRows[6] is "_ЙКЛМН_ОП". That gives a null first cell and 'П' in the last cell.
        QCOMPARE(cells[6][0], QChar());
        QCOMPARE(cells[6][8], QChar(u'П'));
    }

    // The typed text is read as a ticket number against the file's lines. It must match the file's
    // number and a complete ticket form.
    void typedNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("found");
        QTest::newRow("four digits") << "0123" << ticketLines("0123") << true;
        QTest::newRow("other number in the file") << "0123" << ticketLines("0124") << false;
        // "012345" is taken as a match for "0123", while "0123 " with a trailing blank is not. So
        // a trailing digit passes where a trailing blank fails.
        QTest::newRow("longer text, first four match") << "012345" << ticketLines("0123") << true;
        QTest::newRow("two digits") << "12" << ticketLines("0012") << false;
        QTest::newRow("not digits") << "01a3" << ticketLines("01a3") << false;
        QTest::newRow("a path") << "../0123" << ticketLines("0123") << false;
        QTest::newRow("a blank") << "0123 " << ticketLines("0123") << false;
        // Only ASCII digits count. Arabic-Indic digits with the same values are rejected.
        QTest::newRow("other digits") << QStringLiteral("٠١٢٣") << ticketLines("0123") << false;
        QTest::newRow("empty") << "" << ticketLines("0123") << false;
        // 3001 is found only in the special form, with its hint and picture. The same lines
        // without them fail, while 2999 passes in the ordinary form.
        QTest::newRow("special with its picture") << "3001" << specialLines("3001") << true;
        QTest::newRow("special without its picture") << "3001" << ticketLines("3001") << false;
        QTest::newRow("below 3 needs no picture") << "2999" << ticketLines("2999") << true;
        QTest::newRow("a short file") << "0123" << ticketLines("0123").mid(0, 5) << false;
        QTest::newRow("no file read") << "0123" << QStringList() << false;
    }
    void typedNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(bool, found);
        QCOMPARE(typedTicket(typed, lines).has_value(), found);
    }

    // Card 1 is kept for the number entry, no entry is dealt twice, and the
    // 1 to 3 specials lie on distinct cards that were dealt.
    void dealPicks_data()
    {
        QTest::addColumn<bool>("ownTicketCard");
        QTest::addColumn<int>("listSize");
        QTest::newRow("number-entry card, long list") << true << 40;
        QTest::newRow("no number-entry card") << false << 40;
        QTest::newRow("list exactly as long") << true << 8;
        QTest::newRow("short list") << true << 5;
        QTest::newRow("one ticket") << false << 1;
    }
    // Runs 300 seeds for each row, so a pick that depends on the random draws is checked across
    // many deals.
    void dealPicks()
    {
        QFETCH(bool, ownTicketCard);
        QFETCH(int, listSize);
        const QStringList ordinary = names("", listSize);
        const QStringList specials = names("3", 6);
        // When the number-entry card is kept, dealing starts at card 2. Otherwise it starts at
        // card 1.
        const int firstCard = ownTicketCard ? 2 : 1;
        // Dealt cards are limited by the list and by the cards left up to 9. For example, with a
        // kept card and 40 names, cards 2 to 9 get 8 entries; with a kept card and 5 names, only
        // cards 2 to 6 are filled.
        const int dealt = qMin(listSize, 10 - firstCard);
        QSet<int> counts;
        for (quint64 seed = 1; seed <= 300; ++seed) {
            Random random(seed);
            const DealPlan plan = planDeal(ordinary, specials, ownTicketCard, true, random);
            QCOMPARE(plan.numberEntryCard, ownTicketCard);
            QSet<QString> seen;
            for (int n = 1; n <= 9; ++n) {
                const QString &entry = plan.ordinary[size_t(n - 1)];
                // A card holds an entry exactly when it lies in the dealt run. Every other card
                // keeps an empty string.
                const bool expectDealt = n >= firstCard && n < firstCard + dealt;
                QCOMPARE(!entry.isEmpty(), expectDealt);
                if (entry.isEmpty())
                    continue;
                QVERIFY(ordinary.contains(entry));
                QVERIFY2(!seen.contains(entry), qPrintable(entry));
                seen.insert(entry);
            }
            QVERIFY(!plan.specialsRanOut);
            const int count = int(plan.specials.size());
            // The plan has 1 to 3 specials, and never more specials than dealt cards. With a
            // single dealt ticket the count must be exactly 1.
            QVERIFY(count >= qMin(1, dealt) && count <= qMin(3, dealt));
            counts.insert(count);
            QSet<int> cards;
            QSet<QString> specialEntries;
            for (const SpecialPick &pick : plan.specials) {
                QVERIFY(!plan.ordinary[size_t(pick.card - 1)].isEmpty());
                QVERIFY(!cards.contains(pick.card));
                QVERIFY(specials.contains(pick.entry) && !specialEntries.contains(pick.entry));
                cards.insert(pick.card);
                specialEntries.insert(pick.entry);
            }
        }
        // Every count the deal can make turns up.
        QCOMPARE(counts.size(), qMin(3, dealt));
    }

    void dealWithoutSpecials()
    {
        Random random(7);
        // The fourth argument is false here, so no special is planned and none can run out.
        const DealPlan plan = planDeal(names("", 40), names("3", 6), true, false, random);
        QVERIFY(plan.specials.empty());
        QVERIFY(!plan.specialsRanOut);
    }

    // An empty special list with a special due: the plan says so.
    void specialListRunsOut()
    {
        Random random(7);
        // The plan reports the empty special list through specialsRanOut instead of leaving a
        // special card without an entry.
        const DealPlan plan = planDeal(names("", 40), {}, true, true, random);
        QVERIFY(plan.specials.empty());
        QVERIFY(plan.specialsRanOut);
        // Running out of specials leaves the ordinary deal whole: cards 2 to 9 are all filled.
        for (int n = 2; n <= 9; ++n)
            QVERIFY(!plan.ordinary[size_t(n - 1)].isEmpty());
    }

    // A special list shorter than the count: the specials before the
    // missing one stand.
    void specialListShorterThanTheCount()
    {
        bool sawRunOut = false;
        for (quint64 seed = 1; seed <= 50; ++seed) {
            Random random(seed);
            // With one special name, every plan keeps exactly that one pick. It never has more,
            // even when the drawn count is higher.
            const DealPlan plan = planDeal(names("", 40), names("3", 1), true, true, random);
            QCOMPARE(int(plan.specials.size()), 1);
            sawRunOut |= plan.specialsRanOut;
        }
        // Among 50 seeds at least one deal must draw a count above 1. That exercises the run-out
        // path.
        QVERIFY(sawRunOut);
    }

    void specialTicketErrors_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 1 << QStringLiteral("Ошибка подключения. 1222/01.");
        QTest::newRow("second") << 2 << QStringLiteral("Ошибка подключения. 1222/02.");
        QTest::newRow("third") << 3 << QStringLiteral("Ошибка подключения. 1222/03.");
    }
    // Checks the fixed error text for each of the first three special tickets.
    void specialTicketErrors()
    {
        QFETCH(int, k);
        QFETCH(QString, text);
        QCOMPARE(specialTicketErrorText(k), text);
    }

    // Every source is 63 letters, "_" and 4 to 7 Latin letters; its letters
    // are the source's first 63 in capitals; its digest is the MD5 of its
    // Windows-1251 bytes.
    void hashShapes_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : {1ULL, 2ULL, 3ULL, 42ULL, 2018ULL})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    // Checks the shape of all nine drawn hashes for each seed.
    void hashShapes()
    {
        QFETCH(quint64, seed);
        Random random(seed);
        const auto hashes = generateHashes(random);
        // [А-Яа-я] covers the 32 Cyrillic letters in each case, and Ё is outside it.
        const QRegularExpression shape(QStringLiteral("^[А-Яа-я]{63}_[a-z]{4,7}$"));
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        for (const HashDraw &hash : hashes) {
            QVERIFY2(shape.match(hash.source).hasMatch(), qPrintable(hash.source));
            // 63 letters, one "_" and a tail of 4 to 7 give a length of 68 to 71.
            QVERIFY(hash.source.size() >= 68 && hash.source.size() <= 71);
            QCOMPARE(hash.letters, hash.source.left(63).toUpper());
            const QByteArray bytes = test::cp1251(hash.source);
            // Equal lengths show that Windows-1251 gives exactly one byte per character. The MD5
            // is computed over those bytes.
            QCOMPARE(bytes.size(), hash.source.size());
            const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
            QCOMPARE(hash.digest, md5);
            QVERIFY(hex.match(QString::fromLatin1(hash.digest)).hasMatch());
            // A freshly drawn hash starts as not played.
            QVERIFY(!hash.played);
        }
    }

    // The draws replayed step by step from a generator with the same seed:
    // three rolls per draw (letter, case, keep), a draw of hash h repeated
    // while its letter stands at the same cell of an earlier hash and the
    // keep roll is not 0, then the tail's length and letters.
    void hashesReplayTheirDraws_data()
    {
        hashShapes_data();
    }
    // The same generator is replayed by hand, and the sources it builds must equal those from
    // generateHashes.
    void hashesReplayTheirDraws()
    {
        QFETCH(quint64, seed);
        Random replay(seed);
        const QString lower = QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя");
        QStringList sources;
        QList<QString> capitals;
        int rejected = 0;
        for (int h = 0; h < 9; ++h) {
            QString source;
            QString caps;
            for (int j = 0; j < 63; ++j) {
                for (;;) {
                    // Each try draws all three rolls before any check, so a rejected try still
                    // uses up three draws.
                    const QChar letter = lower[replay.below(32)];
                    const int caseRoll = replay.below(10);
                    const int keepRoll = replay.below(50);
                    bool earlier = false;
                    for (int e = 0; e < h; ++e)
                        earlier = earlier || capitals[e][j] == letter.toUpper();
                    // A repeated letter stays only when the keep roll is 0, a 1 in 50 chance.
                    // Otherwise all three rolls are drawn again.
                    if (earlier && keepRoll != 0) {
                        ++rejected;
                        continue;
                    }
                    // A case roll of 0 (1 in 10) keeps the lower case, and any other roll makes a
                    // capital. The capitals string always stores the capital.
                    source += caseRoll == 0 ? letter : letter.toUpper();
                    caps += letter.toUpper();
                    break;
                }
            }
            source += u'_';
            // The tail length is 4 plus a draw below 4, giving 4 to 7 letters. Each letter is 'a'
            // plus a draw below 26.
            const int tail = 4 + replay.below(4);
            for (int i = 0; i < tail; ++i)
                source += QChar(u'a' + replay.below(26));
            sources << source;
            capitals << caps;
        }
        // At least one rejection per seed shows that the redraw path was replayed, not only the
        // straight path.
        QVERIFY(rejected > 0);
        // A fresh generator with the same seed must go through the same sequence that the replay
        // did.
        Random random(seed);
        const auto hashes = generateHashes(random);
        for (int h = 0; h < 9; ++h)
            QCOMPARE(hashes[size_t(h)].source, sources[h]);
        // Both generators are at the same point afterwards.
        QCOMPARE(random.below(1000000), replay.below(1000000));
    }

    // The first hash draws three rolls per cell and never draws again.
    void firstHashNeverRejects()
    {
        // The first hash has no earlier hash to compare with, so each cell uses exactly three
        // draws. Only the letter draw decides its capital.
        for (quint64 seed = 1; seed <= 20; ++seed) {
            Random replay(seed);
            QString letters;
            for (int j = 0; j < 63; ++j) {
                // The index maps to the same capital as in the lower-case list used in the replay
                // test, once upper-cased.
                letters += Alphabet32Upper(replay.below(32));
                // The case and keep rolls are drawn only to advance the generator to the next
                // cell.
                replay.below(10);
                replay.below(50);
            }
            Random random(seed);
            QCOMPARE(generateHashes(random)[0].letters, letters);
        }
    }

    // A letter stands at the same cell as in an earlier hash far less often
    // than the 1 in 32 chance without the rejection.
    void repeatsAtTheSameCellAreRare()
    {
        // 40 seeds times 8 later hashes times 63 cells make 20160 cells. The bound below allows
        // fewer than 202 repeats.
        int repeats = 0;
        int cells = 0;
        for (quint64 seed = 1; seed <= 40; ++seed) {
            Random random(seed);
            const auto hashes = generateHashes(random);
            for (int h = 1; h < 9; ++h) {
                for (int j = 0; j < 63; ++j) {
                    ++cells;
                    for (int e = 0; e < h; ++e) {
                        if (hashes[size_t(e)].letters[j] == hashes[size_t(h)].letters[j]) {
                            ++repeats;
                            break;
                        }
                    }
                }
            }
        }
        // Without rejection about 4.5 / 32 of the cells would repeat
        // (h - 1 earlier hashes, 1 in 32 each); with it about 1 in 50 of that.
        QVERIFY2(repeats * 100 < cells, qPrintable(QStringLiteral("%1 of %2").arg(repeats).arg(cells)));
        // A repeat must still happen at times, because the 1 in 50 keep roll lets some through.
        QVERIFY(repeats > 0);
    }

    // Groups of three digits are separated by commas, and amounts below 1000 have no separator.
    void amount_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1,000";
        QTest::newRow("12345") << qint64(12345) << "12,345";
        QTest::newRow("999999") << qint64(999999) << "999,999";
        QTest::newRow("1000000") << qint64(1000000) << "1,000,000";
        QTest::newRow("a billion and more") << qint64(1234567890) << "1,234,567,890";
    }
    // The default locale is switched to German, whose grouping differs from the expected text.
    void amount()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        // The program-wide format says otherwise, and stays as it was.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German));
        // amountText must ignore the default locale and keep its own grouping.
        QCOMPARE(amountText(amount), text);
        // Formatting must leave the program's default locale untouched.
        QCOMPARE(QLocale().language(), QLocale::German);
        // Sets back the default that was in place before the row ran.
        QLocale::setDefault(before);
    }

private:
    // Maps 0 to 31 to the 32 capitals from А to Я, in the same order as the lower-case list.
    static QChar Alphabet32Upper(int n)
    {
        return QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")[n];
    }
};

// Runs the slots under a QCoreApplication, with no GUI. The moc include provides the code that
// Q_OBJECT needs in this source file.
QTEST_GUILESS_MAIN(TrialRulesTest)
#include "tst_trialrules.moc"
