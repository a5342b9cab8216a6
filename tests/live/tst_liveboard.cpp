// The live board: a board text read into cells and a blink target, the
// cells' colours, the blink's looks, and the drawn-letter pictures.
// Colours are written as the design gives them, not through the constants.
#include "live/liveboard.h"
#include "tests/support/printers.h"

#include <QTest>

using namespace voreravu;

// Registers the board, cell kind, colour pair, blink look and optional path with Qt's metatype
// system so each can serve as a QTest data column.
Q_DECLARE_METATYPE(voreravu::LiveBoard)
Q_DECLARE_METATYPE(voreravu::LiveCellKind)
Q_DECLARE_METATYPE(voreravu::LiveCellColors)
Q_DECLARE_METATYPE(voreravu::BlinkLook)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A 63-letter board text: the ticket grid of the source string abc.
const QString kFullBoard = QStringLiteral("ГДАЯШЦМРФХЮПБНФУЭТКЧЦОТЦЭЯХЭЭЩЮРЭИВЧЪОЧАНККККАГЯЩПЗУФТПЧГЕЩНАШЙ");

// Shorthand for an expected letter cell holding the one-character string c.
LiveCell letter(const QString &c)
{
    return {LiveCellKind::Letter, c};
}

// An expected board: every cell empty but the given ones, (row, column) ->
// cell, and the blink target.
struct Placed {
    // Row and column are 1-based, like the LiveCellPosition values in the rows below; cell is what
    // the board must hold at that place.
    int row;
    int column;
    LiveCell cell;
};

// Converts each 1-based (row, column) to the flat index (row - 1) * 9 + (column - 1) of the
// nine-column board; for example, (7, 8) gives 6 * 9 + 7 = 61. Cells not listed keep LiveBoard's
// default, which must equal what the parser leaves at empty places.
LiveBoard board(std::initializer_list<Placed> placed, std::optional<LiveCellPosition> blink = std::nullopt)
{
    LiveBoard b;
    for (const Placed &p : placed)
        b.cells[size_t((p.row - 1) * 9 + (p.column - 1))] = p.cell;
    b.blinkTarget = blink;
    return b;
}

// Row by row from a text of whole rows, each character a letter cell.
LiveBoard lettersBoard(const QString &letters, std::optional<LiveCellPosition> blink = std::nullopt)
{
    // Callers pass at most as many characters as the board has cells; the rows below pass 9 or 63.
    // mid(i, 1) puts one QChar in each cell.
    LiveBoard b;
    for (int i = 0; i < letters.size(); ++i)
        b.cells[size_t(i)] = letter(letters.mid(i, 1));
    b.blinkTarget = blink;
    return b;
}

} // namespace

class LiveBoardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each character takes the next cell in row order. A dot takes a cell but leaves it empty, and
    // it sets the blink target to the cell just before it, or to (1, 1) when the dot is first.
    // Only the first 63 characters count.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LiveBoard>("expected");
        // "=" and "?" become cells of their own kinds, but each still carries its character as
        // text.
        const LiveCell equals{LiveCellKind::Equals, QStringLiteral("=")};
        const LiveCell question{LiveCellKind::Question, QStringLiteral("?")};

        // The dot is the fourth character, at index 3, so the target is index 2, which is (1, 3).
        QTest::newRow("three letters and a dot blink (1, 3)")
            << QStringLiteral("АБВ.")
            << board({{1, 1, letter("А")}, {1, 2, letter("Б")}, {1, 3, letter("В")}}, LiveCellPosition{1, 3});
        // A dot blinks whatever cell comes before it, whatever that cell's kind.
        QTest::newRow("a dot after = blinks the = cell")
            << QStringLiteral("АБ=.")
            << board({{1, 1, letter("А")}, {1, 2, letter("Б")}, {1, 3, equals}}, LiveCellPosition{1, 3});
        QTest::newRow("question mark cell") << QStringLiteral("?Ж")
                                            << board({{1, 1, question}, {1, 2, letter("Ж")}});
        // Without a dot there is no blink target, and 63 characters fill all seven rows of nine.
        QTest::newRow("63 letters without a dot: full board, no blink") << kFullBoard << lettersBoard(kFullBoard);
        QTest::newRow("empty text: empty board") << QString() << LiveBoard{};
        // With no cell before it, a leading dot targets (1, 1). The next row shows that a dot also
        // targets the empty cell left by an earlier dot.
        QTest::newRow("a dot first blinks (1, 1)") << QStringLiteral(".") << board({}, LiveCellPosition{1, 1});
        QTest::newRow("two dots first: the second blinks the first")
            << QStringLiteral("..") << board({}, LiveCellPosition{1, 1});
        // Each dot replaces the earlier target. The first dot targets (1, 2); the second, at index
        // 5, targets index 4, which is (1, 5). The dots' own cells, (1, 3) and (1, 6), stay empty.
        QTest::newRow("several dots: the last decides")
            << QStringLiteral("АБ.ВГ.")
            << board({{1, 1, letter("А")}, {1, 2, letter("Б")}, {1, 4, letter("В")}, {1, 5, letter("Г")}},
                     LiveCellPosition{1, 5});
        // The tenth character sits at index 9, the start of row 2, so its dot reaches back across
        // the row break to index 8, which is (1, 9).
        QTest::newRow("a dot opening row 2 blinks (1, 9)")
            << QStringLiteral("ААААААААА.")
            << lettersBoard(QStringLiteral("ААААААААА"), LiveCellPosition{1, 9});
        // Index 62 is the last cell, so a dot there targets index 61, which is (7, 8).
        QTest::newRow("a dot as the 63rd character blinks (7, 8)")
            << kFullBoard.left(62) + QStringLiteral(".")
            << lettersBoard(kFullBoard.left(62), LiveCellPosition{7, 8});
        // A dot at index 63 lies outside the board and sets no target, so the full board has none.
        QTest::newRow("a dot as the 64th character is ignored")
            << kFullBoard + QStringLiteral(".") << lettersBoard(kFullBoard);
        QTest::newRow("characters beyond the 63rd are ignored")
            << kFullBoard + QStringLiteral("?=АБ") << lettersBoard(kFullBoard);
        // Only the first 63 of the 10,000 characters are read.
        QTest::newRow("10,000 characters") << QString(10000, QChar(u'Я')) << lettersBoard(QString(63, QChar(u'Я')));
        // All 63 counted places are dots, so the board stays empty, and the last counted dot, at
        // index 62, targets (7, 8).
        QTest::newRow("10,000 dots") << QString(10000, QChar(u'.')) << board({}, LiveCellPosition{7, 8});
        // No character is filtered out: a blank, a control character and NUL each fill a letter
        // cell.
        QTest::newRow("a blank and control characters are letters")
            << QStringLiteral(" ") + QChar(0x01) + QChar(0x00)
            << board({{1, 1, letter(QStringLiteral(" "))},
                      {1, 2, letter(QString(QChar(0x01)))},
                      {1, 3, letter(QString(QChar(0x00)))}});
        // Lowercase and Latin characters are letter cells too; in these rows only ".", "=" and "?"
        // are treated apart.
        QTest::newRow("lower-case and Latin characters are letters")
            << QStringLiteral("жQ") << board({{1, 1, letter("ж")}, {1, 2, letter("Q")}});
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(LiveBoard, expected);
        QCOMPARE(parseLiveBoard(text), expected);
    }

    // Each cell kind maps to a fixed pair of fill and letter colours, given as hex RGB values.
    void cellColors_data()
    {
        QTest::addColumn<LiveCellKind>("kind");
        QTest::addColumn<LiveCellColors>("expected");
        QTest::newRow("letter: white, black letter") << LiveCellKind::Letter << LiveCellColors{0xFFFFFF, 0x000000};
        QTest::newRow("=: grey, silver letter") << LiveCellKind::Equals << LiveCellColors{0x808080, 0xC0C0C0};
        QTest::newRow("?: blue, pale letter") << LiveCellKind::Question << LiveCellColors{0x0080C0, 0xE1F5FF};
        // An empty cell's letter colour is listed as black even though it shows no letter; the
        // pair must still match exactly.
        QTest::newRow("empty: grey") << LiveCellKind::Empty << LiveCellColors{0x808080, 0x000000};
    }
    void cellColors()
    {
        QFETCH(LiveCellKind, kind);
        QFETCH(LiveCellColors, expected);
        QCOMPARE(liveCellColors(kind), expected);
    }

    // The blink follows the parity of its count: odd counts show the highlight, even counts the
    // plain look, and count 30 is marked last. A "?" target uses a red highlight and its usual
    // blue colours instead.
    void blink_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("question");
        QTest::addColumn<BlinkLook>("expected");
        // The ordinary highlight and the plain look; the plain look equals a letter cell's
        // colours.
        const LiveCellColors highlight{0xFEDD6B, 0x713800};
        const LiveCellColors plain{0xFFFFFF, 0x000000};
        const LiveCellColors questionHighlight{0xFF0000, 0xFFEAEA};
        const LiveCellColors questionPlain{0x0080C0, 0xE1F5FF};
        QTest::newRow("count 1 highlights") << 1 << false << BlinkLook{highlight, false};
        QTest::newRow("count 2 plain") << 2 << false << BlinkLook{plain, false};
        QTest::newRow("count 29 highlights") << 29 << false << BlinkLook{highlight, false};
        // Count 30 is both plain and last, so a blink run to its end finishes on the plain look
        // rather than the highlight.
        QTest::newRow("count 30 plain and last") << 30 << false << BlinkLook{plain, true};
        QTest::newRow("? count 1 highlights red") << 1 << true << BlinkLook{questionHighlight, false};
        QTest::newRow("? count 2 blue") << 2 << true << BlinkLook{questionPlain, false};
        QTest::newRow("? count 29 highlights red") << 29 << true << BlinkLook{questionHighlight, false};
        QTest::newRow("? count 30 blue and last") << 30 << true << BlinkLook{questionPlain, true};
    }
    // Fetches one count and target kind, and compares blinkLook's result with the expected look.
    void blink()
    {
        QFETCH(int, count);
        QFETCH(bool, question);
        QFETCH(BlinkLook, expected);
        QCOMPARE(blinkLook(count, question), expected);
    }

    // The step as a window runs it: counts from 1 until a look says last.
    // Thirty ticks, alternating, ending on the plain look of an "=" target:
    // white with a black "=".
    void blinkOfAnEqualsCellEndsWhite()
    {
        // "АБ=." gives a target at (1, 3), which holds "="; the loop below then drives the blink
        // tick by tick.
        const LiveBoard b = parseLiveBoard(QStringLiteral("АБ=."));
        QVERIFY(b.blinkTarget.has_value());
        // Same flat index as board(): (1, 3) gives 0 * 9 + 2 = 2.
        const LiveCell &target = b.cells[size_t((b.blinkTarget->row - 1) * 9 + b.blinkTarget->column - 1)];
        QCOMPARE(target.letter, QStringLiteral("="));
        int ticks = 0;
        BlinkLook look;
        do {
            ++ticks;
            // Only a "?" target gets the question colours. An "=" target is passed as false and so
            // blinks like a letter cell.
            look = blinkLook(ticks, target.kind == LiveCellKind::Question);
            QCOMPARE(look.colors.fill, ticks % 2 == 1 ? LiveRgb(0xFEDD6B) : LiveRgb(0xFFFFFF));
        } while (!look.last && ticks < 1000);
        QCOMPARE(ticks, 30);
        // The final look is a letter cell's colours, not the grey 0x808080 and silver 0xC0C0C0
        // that liveCellColors gives an Equals cell.
        QCOMPARE(look.colors, (LiveCellColors{0xFFFFFF, 0x000000}));
    }

    // The payload must be exactly one of the 34 symbols followed by a single full stop; each maps
    // to a fixed path under letters/.
    void drawnLetter_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<std::optional<QString>>("expected");
        // The design's table, row for row.
        QTest::newRow("А.") << QStringLiteral("А.") << std::optional<QString>(QStringLiteral("letters/789312.png"));
        QTest::newRow("С.") << QStringLiteral("С.") << std::optional<QString>(QStringLiteral("letters/4444444.png"));
        QTest::newRow("Б.") << QStringLiteral("Б.") << std::optional<QString>(QStringLiteral("letters/4790100.png"));
        QTest::newRow("Т.") << QStringLiteral("Т.") << std::optional<QString>(QStringLiteral("letters/789110.png"));
        QTest::newRow("В.") << QStringLiteral("В.") << std::optional<QString>(QStringLiteral("letters/6756775.png"));
        QTest::newRow("У.") << QStringLiteral("У.") << std::optional<QString>(QStringLiteral("letters/0485.png"));
        QTest::newRow("Г.") << QStringLiteral("Г.") << std::optional<QString>(QStringLiteral("letters/870422222.png"));
        QTest::newRow("Ф.") << QStringLiteral("Ф.") << std::optional<QString>(QStringLiteral("letters/2352305923.png"));
        QTest::newRow("Д.") << QStringLiteral("Д.") << std::optional<QString>(QStringLiteral("letters/4564560.png"));
        QTest::newRow("Х.") << QStringLiteral("Х.") << std::optional<QString>(QStringLiteral("letters/0711100.png"));
        QTest::newRow("Е.") << QStringLiteral("Е.") << std::optional<QString>(QStringLiteral("letters/70123.png"));
        QTest::newRow("Ц.") << QStringLiteral("Ц.") << std::optional<QString>(QStringLiteral("letters/79878.png"));
        QTest::newRow("Ж.") << QStringLiteral("Ж.") << std::optional<QString>(QStringLiteral("letters/16748011.png"));
        QTest::newRow("Ч.") << QStringLiteral("Ч.") << std::optional<QString>(QStringLiteral("letters/41644.png"));
        QTest::newRow("З.") << QStringLiteral("З.") << std::optional<QString>(QStringLiteral("letters/011.png"));
        QTest::newRow("Ш.") << QStringLiteral("Ш.") << std::optional<QString>(QStringLiteral("letters/78904.png"));
        QTest::newRow("И.") << QStringLiteral("И.") << std::optional<QString>(QStringLiteral("letters/4566441.png"));
        QTest::newRow("Щ.") << QStringLiteral("Щ.") << std::optional<QString>(QStringLiteral("letters/0779711045664.png"));
        QTest::newRow("Й.") << QStringLiteral("Й.") << std::optional<QString>(QStringLiteral("letters/78078421111.png"));
        QTest::newRow("Ъ.") << QStringLiteral("Ъ.") << std::optional<QString>(QStringLiteral("letters/7677.png"));
        QTest::newRow("К.") << QStringLiteral("К.") << std::optional<QString>(QStringLiteral("letters/1233447.png"));
        QTest::newRow("Ы.") << QStringLiteral("Ы.") << std::optional<QString>(QStringLiteral("letters/302950923.png"));
        QTest::newRow("Л.") << QStringLiteral("Л.") << std::optional<QString>(QStringLiteral("letters/4239.png"));
        QTest::newRow("Ь.") << QStringLiteral("Ь.") << std::optional<QString>(QStringLiteral("letters/000.png"));
        QTest::newRow("М.") << QStringLiteral("М.") << std::optional<QString>(QStringLiteral("letters/9741110.png"));
        QTest::newRow("Э.") << QStringLiteral("Э.") << std::optional<QString>(QStringLiteral("letters/701230041.png"));
        QTest::newRow("Н.") << QStringLiteral("Н.") << std::optional<QString>(QStringLiteral("letters/000000.png"));
        QTest::newRow("Ю.") << QStringLiteral("Ю.") << std::optional<QString>(QStringLiteral("letters/99904499.png"));
        QTest::newRow("О.") << QStringLiteral("О.") << std::optional<QString>(QStringLiteral("letters/970123.png"));
        QTest::newRow("Я.") << QStringLiteral("Я.") << std::optional<QString>(QStringLiteral("letters/04456777.png"));
        QTest::newRow("П.") << QStringLiteral("П.") << std::optional<QString>(QStringLiteral("letters/56567560.png"));
        QTest::newRow("?.") << QStringLiteral("?.") << std::optional<QString>(QStringLiteral("letters/4564555.png"));
        QTest::newRow("Р.") << QStringLiteral("Р.") << std::optional<QString>(QStringLiteral("letters/0789789.png"));
        QTest::newRow("=.") << QStringLiteral("=.") << std::optional<QString>(QStringLiteral("letters/00000000000.png"));
        const std::optional<QString> none;
        // Ё has no entry in the table, so, like any other unlisted character, it gets no picture.
        QTest::newRow("Ё. is not drawn") << QStringLiteral("Ё.") << none;
        QTest::newRow("lower case") << QStringLiteral("ж.") << none;
        // A missing, doubled or surrounding character gives no picture, because the whole payload
        // is matched, not a prefix or a trimmed form.
        QTest::newRow("without the full stop") << QStringLiteral("Ж") << none;
        QTest::newRow("two full stops") << QStringLiteral("Ж..") << none;
        QTest::newRow("a blank before") << QStringLiteral(" Ж.") << none;
        QTest::newRow("a blank after") << QStringLiteral("Ж. ") << none;
        QTest::newRow("Latin A") << QStringLiteral("A.") << none;
        QTest::newRow("a full stop alone") << QStringLiteral(".") << none;
        QTest::newRow("? without the full stop") << QStringLiteral("?") << none;
        QTest::newRow("empty") << QString() << none;
        // A long run of dots after a valid symbol is still rejected.
        QTest::newRow("10,000 characters") << QStringLiteral("Ж.") + QString(9998, QChar(u'.')) << none;
    }
    // Fetches one payload and compares the optional path that drawnLetterPicture returns.
    void drawnLetter()
    {
        QFETCH(QString, payload);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(drawnLetterPicture(payload), expected);
    }

    // The 32 capitals А to Я without Ё, "?" and "=" each have a picture of
    // their own.
    void everyDrawnLetterHasItsOwnPicture()
    {
        // Collects every returned path in a set, so duplicate paths collapse into one.
        QSet<QString> paths;
        // 32 capitals plus "?" and "=", 34 symbols in all. Each is a single QChar because all of
        // them lie in the Basic Multilingual Plane.
        const QString symbols = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ?=");
        for (QChar c : symbols) {
            const std::optional<QString> path = drawnLetterPicture(QString(c) + QLatin1Char('.'));
            QVERIFY2(path.has_value(), qPrintable(QString(c)));
            paths.insert(*path);
        }
        // 34 distinct paths for 34 symbols means no two symbols share a picture.
        QCOMPARE(paths.size(), 34);
    }
};

// Runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(LiveBoardTest)
#include "tst_liveboard.moc"
