// The players' command-line verifier, run as a separate program: its output
// format, its exit statuses and the UTF-8 to Windows-1251 conversion of its
// argument. Expected grids were computed independently with Python.
#include <QProcess>
#include <QTest>

class TicketGridToolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void run_data();
    void run();
    void invalidUtf8IsRefused();
};

void TicketGridToolTest::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");

    // A grid prints as seven lines of nine letters, separated by single spaces, each line ending
    // in LF and printed as UTF-8.
    QTest::newRow("worked example") << QStringList{QStringLiteral("abc")} << 0
        << QStringLiteral("Г Д А Я Ш Ц М Р Ф\nХ Ю П Б Н Ф У Э Т\nК Ч Ц О Т Ц Э Я Х\n"
                          "Э Э Щ Ю Р Э И В Ч\nЪ О Ч А Н К К К К\nА Г Я Щ П З У Ф Т\n"
                          "П Ч Г Е Щ Н А Ш Й\n");
    QTest::newRow("cyrillic argument") << QStringList{QStringLiteral("Привет")} << 0
        << QStringLiteral("Б Ф С Я Ы Й Ю Й Б\nЭ А Т Ы Э Э У Л С\nЖ Ъ Ю Е Я Ч С Ж Й\n"
                          "П Ъ Э Б Ж Ю С Ь Р\nА Щ Б А Ц Н Х Й М\nЕ Г Ю Э Е А Л С Ф\n"
                          "Ъ Д Ь Т Я З И Ц Р\n");
    // The MD5 option prints the lowercase hex digest of the Windows-1251 bytes and a newline, and
    // no grid.
    QTest::newRow("md5 of latin") << QStringList{QStringLiteral("--md5"), QStringLiteral("abc")} << 0
        << QStringLiteral("900150983cd24fb0d6963f7d28e17f72\n");
    QTest::newRow("md5 of cyrillic as windows-1251")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("Привет")} << 0
        << QStringLiteral("43a3f987a7af93811b7682e43ed0752a\n");
    // An empty source is accepted for the digest, even though it is refused for the grid in the
    // last row.
    QTest::newRow("md5 of the empty string") << QStringList{QStringLiteral("--md5"), QString()} << 0
        << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e\n");
    // "--" ends the options, so the following "--md5" is hashed as a source string rather than
    // read as the option.
    QTest::newRow("source string that looks like an option")
        << QStringList{QStringLiteral("--"), QStringLiteral("--md5")} << 0
        << QStringLiteral("Ж Э У Ч Щ З Ц А Ь\nЧ Ц Т А А Е Й Ы Р\nО М Ц Б А Й Ч У Н\n"
                          "Е Ч Ф Щ Ф П Ъ С О\nЯ М Й Ъ Д Б Т М В\nИ Я З Щ О Д Ю Ф Ч\n"
                          "Ш П Ъ У Д Г Б А В\n");
    // Status 2 means the argument has no Windows-1251 form or is not valid UTF-8; status 1 means a
    // wrong number of source strings or an empty one.
    QTest::newRow("character without windows-1251 byte") << QStringList{QStringLiteral("билет 中")} << 2
        << QString();
    QTest::newRow("md5 of character without windows-1251 byte")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("\U0001F600")} << 2 << QString();
    QTest::newRow("no source string") << QStringList{} << 1 << QString();
    QTest::newRow("two source strings") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 1
        << QString();
    QTest::newRow("empty source string has no grid") << QStringList{QString()} << 1 << QString();
}

void TicketGridToolTest::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);

    QProcess process;
    // TICKET_GRID_PROGRAM is a string macro from the build holding the verifier's path, and the
    // test starts it as a separate process.
    process.start(QStringLiteral(TICKET_GRID_PROGRAM), arguments);
    // Waits up to 30 seconds; a hung verifier fails here and does not block the whole run.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), output);
    // Every failure says why on stderr; a success says nothing there.
    QCOMPARE(process.readAllStandardError().isEmpty(), status == 0);
}

void TicketGridToolTest::invalidUtf8IsRefused()
{
    QProcess process;
    // QProcess arguments are QStrings and cannot carry a byte that is not valid UTF-8, so a shell
    // builds the argument: printf writes "ab" and the octal byte 377, and exec runs the program
    // passed as $0 with it.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'ab\\377')\""),
                   QStringLiteral(TICKET_GRID_PROGRAM)});
    QVERIFY(process.waitForFinished(30000));
    // Invalid UTF-8 gives the same status as an unconvertible character, and the error text names
    // UTF-8.
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(process.readAllStandardError().contains("UTF-8"));
}

QTEST_GUILESS_MAIN(TicketGridToolTest)
#include "tst_ticketgridtool.moc"
