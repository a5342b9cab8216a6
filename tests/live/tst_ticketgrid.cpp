// The ticket derivation. Expected grids and digests were computed
// independently with Python's hashlib over the Windows-1251 bytes of each
// source string, and the worked example row by row from its published table.
#include "live/ticketgrid.h"

#include "core/cp1251.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

using namespace voreravu;

class TicketGridTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alphabetIsTheThirtyTwoLettersWithoutYo();
    void workedExampleRowByRow_data();
    void workedExampleRowByRow();
    void grids_data();
    void grids();
    void cyrillicIsHashedAsWindows1251();
    void blanksAroundTheTextChangeTheGrid();
    void textWithoutWindows1251BytesHasNoGrid_data();
    void textWithoutWindows1251BytesHasNoGrid();
    void everyGridIsFullOfAlphabetLetters();
    void matchesAPlainReadingOfTheRule();
};

void TicketGridTest::alphabetIsTheThirtyTwoLettersWithoutYo()
{
    // Thirty-two letters in alphabetical order; a pair value n picks the letter at index n - 1, so
    // "01" gives the first letter and "32" the last.
    QCOMPARE(Alphabet32(), QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
}

void TicketGridTest::workedExampleRowByRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("letters");
    QTest::newRow("row 1") << 1 << QStringLiteral("Г Д А Я Ш Ц М Р Ф");
    QTest::newRow("row 2") << 2 << QStringLiteral("Х Ю П Б Н Ф У Э Т");
    QTest::newRow("row 3") << 3 << QStringLiteral("К Ч Ц О Т Ц Э Я Х");
    QTest::newRow("row 4") << 4 << QStringLiteral("Э Э Щ Ю Р Э И В Ч");
    QTest::newRow("row 5") << 5 << QStringLiteral("Ъ О Ч А Н К К К К");
    QTest::newRow("row 6") << 6 << QStringLiteral("А Г Я Щ П З У Ф Т");
    QTest::newRow("row 7") << 7 << QStringLiteral("П Ч Г Е Щ Н А Ш Й");
}

// Source string abc: MD5 900150983cd24fb0d6963f7d28e17f72, first chained
// text ec0405c5aef93e771cd80e0db180b88b, 25 passes to the full grid.
void TicketGridTest::workedExampleRowByRow()
{
    QFETCH(int, row);
    QFETCH(QString, letters);
    // Md5Text returns the digest as 32 lowercase hex characters, and that text, not the raw
    // digest, is what the chain hashes next.
    QCOMPARE(Md5Text("abc"), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    // The chain step: the hex text of one digest is hashed again, so the first chained text is the
    // MD5 of "900150983cd24fb0d6963f7d28e17f72".
    QCOMPARE(Md5Text("900150983cd24fb0d6963f7d28e17f72"), QByteArray("ec0405c5aef93e771cd80e0db180b88b"));
    int digests = 0;
    const QString grid = TicketLettersFromBytes("abc", &digests);
    QCOMPARE(grid.size(), kTicketLetters);
    // The count includes the digest of the source itself, which gives no letters, plus the 25
    // chained digests needed to collect 63 letters.
    QCOMPARE(digests, 1 + 25);
    QStringList shown;
    for (int column = 0; column < kTicketColumns; ++column)
        shown << grid.mid((row - 1) * kTicketColumns + column, 1);
    QCOMPARE(shown.join(QLatin1Char(' ')), letters);
}

void TicketGridTest::grids_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("md5");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("digests");
    QTest::newRow("worked example") << QStringLiteral("abc")
        << QByteArray("900150983cd24fb0d6963f7d28e17f72")
        << QStringLiteral("ГДАЯШЦМРФХЮПБНФУЭТКЧЦОТЦЭЯХЭЭЩЮРЭИВЧЪОЧАНККККАГЯЩПЗУФТПЧГЕЩНАШЙ")
        << 26;
    QTest::newRow("cyrillic") << QStringLiteral("Привет")
        << QByteArray("43a3f987a7af93811b7682e43ed0752a")
        << QStringLiteral("БФСЯЫЙЮЙБЭАТЫЭЭУЛСЖЪЮЕЯЧСЖЙПЪЭБЖЮСЬРАЩБАЦНХЙМЕГЮЭЕАЛСФЪДЬТЯЗИЦР")
        << 26;
    QTest::newRow("leading blank") << QStringLiteral(" abc")
        << QByteArray("12cfaf7fd98f33be8038b3d56c18f061")
        << QStringLiteral("ПДБЪМККЪВЩСЛХДСПЙМАЫЙУЦПЙИУТУРЫЩХНШКЮЮЧОЙУХЙФГЛКЭВЙХЪБПЮШЯГЬШЧО")
        << 28;
    QTest::newRow("trailing blank") << QStringLiteral("abc ")
        << QByteArray("28a53e303da9f5742476fd6b62434540")
        << QStringLiteral("ХРНЪЗЖЬБЭУЖДРЖЕШШОКЪАЙЭЙФЖВБДСЦХЩЮЦЕЗЗГЦШПЪРЖЙСПЛРДКБЛЯБУЫЬШЮАЛ")
        << 24;
    QTest::newRow("two inner blanks") << QStringLiteral("a  bc")
        << QByteArray("b310b9c00b542d338e0dcb2e57757659")
        << QStringLiteral("НКЯЭДЖГЪШЗЧМЙТТХЪЦЬЬЬЧВЯЗЮЭЬЙТННШАИЬЗХХХРАЦТЫСКЙФФБЙИЙГХЪЭПШПЕЕ")
        << 23;
    QTest::newRow("capital yo in source") << QStringLiteral("Ёлка")
        << QByteArray("9c7844e471b51dee7f4826294f0c57b9")
        << QStringLiteral("ЧГГЭЬУГЖЙГКЙФЬТСЪБХЖЪИЩЮШЭПЧКЙЦЯВЙЪХОЩАЛЯНРДЫНАПАТЗЛЗРЖПГВЗСБАЩ")
        << 22;
    QTest::newRow("numero sign and em dash") << QStringLiteral("Билет №7 — abc")
        << QByteArray("c45e00812826e8eaeb35c890ee87c19a")
        << QStringLiteral("СЯЩАЕЙРТЪЫСТЦФЖШЫЧЛЖЖСВСЮФЬНВЧЖЗЮЕВБШИЧЦККНШЙЧИЙФЧДШАМЦМФОШЛЩНМ")
        << 25;
    QTest::newRow("euro sign") << QStringLiteral("€")
        << QByteArray("76446346147d6a63180d28e0e6a6b072")
        << QStringLiteral("СЫРОЗЭБЗЮКРБХШЩЯЛШМЗЪЙЬУЕЯАРГЧЭНЭВЧЪЗГПУАЕТЕМЙТЛУЗПГБЕОЩСЧОДКШМ")
        << 21;
    QTest::newRow("single letter") << QStringLiteral("a")
        << QByteArray("0cc175b9c0f1b6a831c399e269772661")
        << QStringLiteral("ИЪГОУХФКЗИЕЬХЖЛЪЗЕАЛДДЭСЯЖЛЙВМЖШВЧФУСЭЬБЬЫПЯБЬЖМИШЯУБЩУРЯСФЛБВБ")
        << 24;
}

void TicketGridTest::grids()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, md5);
    QFETCH(QString, letters);
    QFETCH(int, digests);
    // Each row is checked two ways: whole through TicketLetters, and in steps through the
    // Windows-1251 conversion, the MD5 of the bytes and the byte-level derivation with its digest
    // count.
    QCOMPARE(TicketLetters(source), std::optional<QString>(letters));

    const std::optional<QByteArray> bytes = ToCp1251(source);
    QVERIFY(bytes);
    QCOMPARE(Md5Text(*bytes), md5);
    int count = 0;
    QCOMPARE(TicketLettersFromBytes(*bytes, &count), letters);
    // The digest count varies with the source, from 21 to 28 in these rows, because each chained
    // digest yields a different number of pairs in range.
    QCOMPARE(count, digests);
}

void TicketGridTest::cyrillicIsHashedAsWindows1251()
{
    // "Привет" as Windows-1251 bytes cf f0 e8 e2 e5 f2, spelled out so that
    // the test does not lean on the converter under test.
    const QByteArray cp1251("\xcf\xf0\xe8\xe2\xe5\xf2");
    // The expected digest was worked out from these bytes, so a converter that emitted other bytes
    // would fail the comparison on the next line.
    QCOMPARE(Md5Text(cp1251), QByteArray("43a3f987a7af93811b7682e43ed0752a"));
    QCOMPARE(TicketLetters(QStringLiteral("Привет")), TicketLettersFromBytes(cp1251));
    // The UTF-8 bytes (MD5 8a669e9418750c81ab90ae159a8ec410) give another ticket.
    const QByteArray utf8 = QStringLiteral("Привет").toUtf8();
    QCOMPARE(Md5Text(utf8), QByteArray("8a669e9418750c81ab90ae159a8ec410"));
    // Hashing the UTF-8 bytes must give another grid, which shows the Windows-1251 encoding
    // decides the result.
    QVERIFY(TicketLetters(QStringLiteral("Привет")) != TicketLettersFromBytes(utf8));
}

void TicketGridTest::blanksAroundTheTextChangeTheGrid()
{
    const QStringList sources = {QStringLiteral("abc"), QStringLiteral(" abc"), QStringLiteral("abc "),
                                 QStringLiteral(" abc "), QStringLiteral("\tabc")};
    QSet<QString> grids;
    for (const QString &source : sources)
        grids.insert(TicketLetters(source).value());
    // Five sources must give five distinct grids, so leading, trailing and surrounding blanks and
    // a leading tab are all hashed and none is trimmed.
    QCOMPARE(grids.size(), sources.size());
}

void TicketGridTest::textWithoutWindows1251BytesHasNoGrid_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("chinese character") << QStringLiteral("билет 中");
    QTest::newRow("emoji") << QStringLiteral("abc\U0001F600");
    QTest::newRow("latin e with ogonek") << QStringLiteral("ę");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD");
    // Lone surrogates have no Windows-1251 byte, so a broken UTF-16 pair at either end must be
    // refused as well, not skipped.
    QTest::newRow("lone high surrogate at the end") << QStringLiteral("abc") + QChar(0xD83D);
    QTest::newRow("lone low surrogate") << QChar(0xDE00) + QStringLiteral("abc");
}

void TicketGridTest::textWithoutWindows1251BytesHasNoGrid()
{
    QFETCH(QString, source);
    QCOMPARE(TicketLetters(source), std::nullopt);
    // The refusal leaves nothing behind for the next text.
    QCOMPARE(TicketLetters(QStringLiteral("Привет")).value_or(QString()).left(9), QStringLiteral("БФСЯЫЙЮЙБ"));
}

// Whatever the source, a grid is 63 letters of Alphabet32: never Ё, never
// an empty cell.
void TicketGridTest::everyGridIsFullOfAlphabetLetters()
{
    QRandomGenerator random(20180211);
    const QString alphabet = Alphabet32();
    QSet<QChar> seen;
    for (int i = 0; i < 3000; ++i) {
        // Random lengths 0 to 39, the empty source included, each filled with arbitrary bytes, so
        // every byte value 0 to 255 can occur.
        QByteArray source(random.bounded(0, 40), Qt::Uninitialized);
        for (char &byte : source)
            byte = char(random.bounded(256));
        const QString grid = TicketLettersFromBytes(source);
        QCOMPARE(grid.size(), kTicketLetters);
        for (QChar letter : grid) {
            QVERIFY2(alphabet.contains(letter), qPrintable(QStringLiteral("letter %1").arg(letter)));
            seen.insert(letter);
        }
        // Both cases of Ё, U+0401 and U+0451, are checked explicitly, on top of membership in the
        // alphabet.
        QVERIFY(!grid.contains(QChar(0x0401)) && !grid.contains(QChar(0x0451)));
    }
    // Every letter number 1 to 32 turns up: the pairs 01 and 32 included.
    QCOMPARE(seen.size(), 32);
}

// The derivation as the rule reads, one character at a time, with no
// tables: the fast derivation must agree with it on any source.
static QString PlainTicketLetters(const QByteArray &source)
{
    const QString alphabet = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    QString letters;
    // The source's own digest only seeds the chain; letters come from the chained digests alone.
    QByteArray h = QCryptographicHash::hash(source, QCryptographicHash::Md5).toHex();
    while (letters.size() < 63) {
        // Example for "abc": the first chained text is ec0405c5aef93e771cd80e0db180b88b, whose
        // first 29 characters hold the digits 0405593771800180.
        h = QCryptographicHash::hash(h, QCryptographicHash::Md5).toHex();
        QByteArray pair;
        // Only the first 29 hex characters are scanned, and the pair buffer is a fresh one for
        // each digest, so a lone digit left at the end is dropped and never joins the next
        // digest's digits.
        for (int i = 0; i < 29; ++i) {
            if (h[i] < '0' || h[i] > '9')
                continue;
            pair += h[i];
            if (pair.size() == 2) {
                const int n = pair.toInt();
                // From the digits 0405593771800180 the pairs 04, 05, 59, 37, 71, 80, 01 and 80
                // give 4, 5 and 1 (letters Г, Д, А, the start of row 1), while 59, 37, 71 and 80
                // are dropped; "00" and any pair above 32 are dropped in the same way.
                if (n >= 1 && n <= 32 && letters.size() < 63)
                    letters += alphabet[n - 1];
                // The pair is cleared whether or not it made a letter, so the digits are always
                // read as consecutive non-overlapping pairs.
                pair.clear();
            }
        }
    }
    return letters;
}

void TicketGridTest::matchesAPlainReadingOfTheRule()
{
    // A fixed seed makes the 2000 random sources the same on every run, so a mismatch can be
    // reproduced.
    QRandomGenerator random(63);
    for (int i = 0; i < 2000; ++i) {
        QByteArray source(random.bounded(0, 80), Qt::Uninitialized);
        for (char &byte : source)
            byte = char(random.bounded(256));
        QCOMPARE(TicketLettersFromBytes(source), PlainTicketLetters(source));
    }
}

QTEST_GUILESS_MAIN(TicketGridTest)
#include "tst_ticketgrid.moc"
