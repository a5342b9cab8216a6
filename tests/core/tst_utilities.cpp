/*
 * Checks the core helpers with Qt Test, where each private slot is one check and a matching _data
 * slot adds table rows that run the same check. The text helpers are checked as pure functions.
 * These cover file names built from a time, splitting on a separator or on line breaks, the
 * ASCII-digit test and Windows-1251 conversion. Delay and TimerStep are checked against a live
 * event loop and the wall clock, so their time bounds leave room for a slow machine. The services
 * checks go through test::FakeServices, which is given the bytes to serve and records which
 * addresses reached the opener.
 */
#include "core/cp1251.h"
#include "core/fetchstep.h"
#include "core/services.h"
#include "core/timerstep.h"
#include "core/utilities.h"
#include "tests/support/fakeservices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using namespace voreravu;

class UtilitiesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The second case shows that a single-digit month, day, hour, minute and second are each
    // zero-padded: 1 February at 07:03:09 gives 20180201070309.
    void temporaryNameIsTheLocalTimeToTheSecond()
    {
        const QDateTime when(QDate(2018, 2, 11), QTime(19, 30, 5));
        QCOMPARE(TemporaryFileName(when, QStringLiteral(".png")), QStringLiteral("20180211193005.png"));
        const QDateTime morning(QDate(2018, 2, 1), QTime(7, 3, 9));
        QCOMPARE(TemporaryFileName(morning, QStringLiteral(".txt")), QStringLiteral("20180201070309.txt"));
    }

    // A separator at either end, or two side by side, each give an empty item, so n separators
    // always give n+1 items; an empty text gives one empty item, not an empty list.
    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("results line") << QStringLiteral("Игра №1|11 февраля 2018|short2.txt|entire2.txt")
                                      << QStringLiteral("|")
                                      << QStringList{QStringLiteral("Игра №1"), QStringLiteral("11 февраля 2018"),
                                                     QStringLiteral("short2.txt"), QStringLiteral("entire2.txt")};
        QTest::newRow("no separator") << QStringLiteral("abc") << QStringLiteral("|") << QStringList{QStringLiteral("abc")};
        QTest::newRow("empty text") << QString() << QStringLiteral("|") << QStringList{QString()};
        QTest::newRow("side by side") << QStringLiteral("a||b") << QStringLiteral("|")
                                      << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("trailing") << QStringLiteral("a|") << QStringLiteral("|") << QStringList{QStringLiteral("a"), QString()};
        QTest::newRow("leading") << QStringLiteral("|a") << QStringLiteral("|") << QStringList{QString(), QStringLiteral("a")};
        // A separator of several characters matches only as a whole, so the lone '<' in "b<c"
        // stays in the item.
        QTest::newRow("long separator") << QStringLiteral("a<>b<c") << QStringLiteral("<>")
                                        << QStringList{QStringLiteral("a"), QStringLiteral("b<c")};
        // Matching is case-sensitive: the capital X does not split, only the lowercase x does.
        QTest::newRow("case sensitive") << QStringLiteral("aXbxc") << QStringLiteral("x")
                                        << QStringList{QStringLiteral("aXb"), QStringLiteral("c")};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, items);
        // The list starts with a stale item, so the comparison shows that SplitText replaces the
        // output list rather than appending to it.
        QStringList list{QStringLiteral("stale")};
        SplitText(text, separator, list);
        QCOMPARE(list, items);
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Unlike SplitText, an empty text gives no lines at all.
        QTest::newRow("empty") << QString() << QStringList{};
        // CR LF counts as one break, and a final break adds no empty line after it.
        QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("lf, no final break") << QStringLiteral("a\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("bare cr") << QStringLiteral("a\rb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("blank line kept") << QStringLiteral("a\n\nb\n")
                                         << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        // A text that is only a break still yields one empty line.
        QTest::newRow("only a break") << QStringLiteral("\r\n") << QStringList{QString()};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    // Only the ASCII digits count: a sign, a blank or another script's digit
    // would let a typed number name something it is not.
    void isDecimalDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // An empty text is not a number.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one digit") << QStringLiteral("0") << true;
        QTest::newRow("leading zeros") << QStringLiteral("0042") << true;
        QTest::newRow("sign") << QStringLiteral("-1") << false;
        QTest::newRow("blank") << QStringLiteral(" 12") << false;
        QTest::newRow("letter") << QStringLiteral("12a") << false;
        QTest::newRow("path") << QStringLiteral("../1") << false;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0661") << false;
        QTest::newRow("full-width digit") << QStringLiteral("\uFF11") << false;
    }
    void isDecimalDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(IsDecimalDigits(text), digits);
    }

    // Delay(0) must return without running the event loop, so the zero-interval single shot is
    // still pending here; QTRY_VERIFY then spins the loop until it fires, which shows the timer
    // was armed.
    void delayZeroProcessesNoEvents()
    {
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        Delay(0);
        QVERIFY(!fired);
        QTRY_VERIFY(fired);
    }

    void delayLetsTimersFireAndLastsItsTime()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        QElapsedTimer clock;
        clock.start();
        // With a 10 ms timer, about 12 ticks fall due during a 120 ms pause; requiring only 3
        // leaves slack for scheduling, and 119 allows one millisecond of slack on the clock.
        Delay(120);
        QVERIFY(clock.elapsed() >= 119);
        QVERIFY2(ticks >= 3, "timers must keep running during a pause");
    }

    // Enabling a running step keeps its count and its interval phase;
    // start() resets the count.
    void enablingARunningStepDoesNotRestartIt()
    {
        QList<int> seen;
        // Trace: setCount(5), then tick() makes the count 6 and the callback sees 6; the second
        // enable() keeps 6; start() resets it to 0; the next tick gives 1, so the callback saw {6,
        // 1}.
        TimerStep step(1000, false, [&](int count) { seen.append(count); });
        step.setCount(5);
        step.enable();
        QVERIFY(step.isEnabled());
        step.tick();
        step.enable();
        QCOMPARE(step.count(), 6);
        step.start();
        QCOMPARE(step.count(), 0);
        step.tick();
        QCOMPARE(seen, (QList<int>{6, 1}));
    }

    void enablingARunningStepKeepsItsPhase()
    {
        int ticks = 0;
        TimerStep step(100, false, [&](int) { ++ticks; });
        step.enable();
        QElapsedTimer clock;
        clock.start();
        // Re-enabling every 30 ms must not postpone the tick.
        while (ticks == 0 && clock.elapsed() < 1000) {
            step.enable();
            Delay(30);
        }
        QVERIFY(ticks >= 1);
        // If enable() restarted the 100 ms interval, the 30 ms re-enables would hold the tick off
        // until the 1000 ms cap; under 200 ms shows it came near its own time.
        QVERIFY(clock.elapsed() < 200);
    }

    void oneShotStepStopsOnItsFirstTick()
    {
        int ticks = 0;
        TimerStep step(5, true, [&](int) { ++ticks; });
        step.start();
        // A repeating 5 ms step would tick about a dozen times in 60 ms, so exactly one tick shows
        // the one-shot stop.
        Delay(60);
        QCOMPARE(ticks, 1);
        QVERIFY(!step.isEnabled());
    }

    // A step holds a file descriptor from its first enable until it is
    // destroyed, and none before: a window's many steps that never run
    // hold none.
    void stepsHoldADescriptorFromTheirFirstEnableUntilGone()
    {
        // Counts the entries of /proc/self/fd, so this check needs Linux's procfs; only
        // differences are compared, so the directory's fixed entries cancel out.
        const auto openDescriptors = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
        const auto before = openDescriptors();
        {
            std::vector<std::unique_ptr<TimerStep>> steps;
            for (int i = 0; i < 50; ++i)
                steps.push_back(std::make_unique<TimerStep>(1000, true, [](int) {}));
            QCOMPARE(openDescriptors(), before);
            for (const auto &step : steps) {
                step->enable();
                step->disable();
                step->start();
            }
            // disable() and start() after the first enable() add nothing, so 50 steps hold exactly
            // 50 more descriptors.
            QCOMPARE(openDescriptors(), before + 50);
        }
        // Destroying the vector at the end of the block releases every step's descriptor.
        QCOMPARE(openDescriptors(), before);
    }

    void windows1251RoundTrip()
    {
        const QString text = QStringLiteral("Ёлка, ёжик, Жук!");
        const auto bytes = ToCp1251(text);
        QVERIFY(bytes.has_value());
        // The hex pins each character to its single code-page byte, commas and blanks included.
        QCOMPARE(bytes->toHex(), QByteArray("a8ebeae02c20b8e6e8ea2c20c6f3ea21"));
        QCOMPARE(FromCp1251(*bytes), text);
        // Characters outside the code page give no value rather than a lossy byte string.
        QVERIFY(!ToCp1251(QStringLiteral("日本")).has_value());
    }

    // Every byte decodes as a fresh converter decodes it, alone and in a
    // text of every byte, one call after another.
    void windows1251DecodesEveryByteAsTheConverter()
    {
        QByteArray all;
        QString expected;
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, char(b));
            // A fresh decoder per byte means no state carries over, so the per-byte results are
            // the reference for the whole-text decode below.
            const QString decoded = QStringDecoder("windows-1251").decode(one);
            QCOMPARE(FromCp1251(one), decoded);
            all += one;
            expected += decoded;
        }
        QCOMPARE(FromCp1251(all), expected);
        QCOMPARE(FromCp1251(QByteArray("\xc0\xff\x41")), QStringLiteral("АяA"));
        // Empty input decodes to an empty string.
        QCOMPARE(FromCp1251(QByteArray()), QString());
    }

    // Only http and https addresses reach the desktop's opener, whatever
    // the callers pass besides.
    void openDocumentOpensOnlyWebAddresses()
    {
        test::FakeServices fake;
        const Services services = fake.services();
        const QString longAddress = QStringLiteral("https://example.org/") + QString(120, QLatin1Char('a'));
        // An address over 120 characters, passed with extra arguments, still reaches the opener.
        services.OpenDocument(longAddress, QString(), QString(), 5);
        services.OpenDocument(QStringLiteral("http://example.org/x"));
        // The scheme check ignores case.
        services.OpenDocument(QStringLiteral("HTTPS://example.org/upper"));
        services.OpenDocument(QStringLiteral("file:///etc/passwd"));
        services.OpenDocument(QStringLiteral("calc.exe"));
        services.OpenDocument(QStringLiteral("javascript:alert(1)"));
        services.OpenDocument(QStringLiteral("ftp://example.org/f"));
        services.OpenDocument(QString());
        // Only the three web addresses are recorded, in call order; the other schemes, a bare name
        // and the empty string are all dropped.
        QCOMPARE(fake.opened(), (QStringList{longAddress, QStringLiteral("http://example.org/x"),
                                             QStringLiteral("https://example.org/upper")}));
    }

    // A text step reads the downloaded Windows-1251 file as lines and
    // deletes it; a failed read keeps the file for a look.
    void textStepReadsWindows1251Lines()
    {
        test::FakeServices fake;
        // "Игра|1" and "да" in Windows-1251, CR LF endings.
        fake.serve(QStringLiteral("l.txt"), QByteArray::fromHex("c8e3f0e07c310d0ae4e00d0a"));
        // Names a download that leaves no file behind, so reading it fails.
        fake.leaveNoFile(QStringLiteral("gone.txt"));
        const Services services = fake.services();
        const QString target = fake.programFolder() + QStringLiteral("/l.txt");
        const StepResult<QStringList> lines = fetchTextStep(services, services.contentAddress(QStringLiteral("l.txt")), target);
        QVERIFY(lines);
        QCOMPARE(*lines, (QStringList{QStringLiteral("Игра|1"), QStringLiteral("да")}));
        // After a successful read the downloaded file is deleted.
        QVERIFY(!QFile::exists(target));
        // No target is given here, so the step picks its own.
        const StepResult<QStringList> gone = fetchTextStep(services, services.contentAddress(QStringLiteral("gone.txt")));
        QVERIFY(!gone);
        // The failure is reported as a read failure, the stage where the missing file shows.
        QCOMPARE(gone.failure, StepFailure::Read);
    }
};

// Builds a QCoreApplication with no GUI and runs the slots in declaration order.
QTEST_GUILESS_MAIN(UtilitiesTest)
#include "tst_utilities.moc"
