/*
 * Tests ContentFetch, which downloads a web address into a target file, and FetchWhileWaiting,
 * which runs that download while its caller waits and can be cancelled through Wait. A local
 * HttpFixture answers each path with a prepared response (a status, a body sent whole or in timed
 * pieces, a stall, an endless stream or a redirect), counts the requests and records the user
 * agent. Every test writes to one out.bin in a shared temporary folder that init empties first,
 * and most check that a failure leaves the earlier file untouched and no other file behind. The
 * timing tests bound the elapsed time, with DelayedCancel raising the fetch's cancel flag from
 * another thread, either as the cancellation under test or as a watchdog.
 */
#include "core/contentfetch.h"
#include "core/wait.h"
#include "tests/support/httpfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace voreravu;
using namespace std::chrono_literals;
using test::HttpFixture;

namespace {

// Raises a cancel flag after a delay on a thread of its own; tests use it
// as the fetch's cancellation or as a watchdog that ends a transfer which
// would otherwise run for good.
class DelayedCancel
{
public:
    // The thread waits on the condition variable for the delay; if it times out with m_stop still
    // false, wait_for returns false and the flag is raised, and if the destructor wakes it first,
    // it returns without touching the flag.
    DelayedCancel(std::atomic_bool &flag, std::chrono::milliseconds delay)
        : m_thread([this, &flag, delay] {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait_for(lock, delay, [this] { return m_stop; }))
                flag = true;
        })
    {
    }
    // Setting m_stop under the lock before notifying ensures the waiting thread sees it after
    // waking, so a flag whose delay has not passed stays down and join returns at once rather than
    // after the delay.
    ~DelayedCancel()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Declared last so that the mutex, the condition variable and m_stop are constructed before
    // the thread starts using them.
    std::thread m_thread;
};

// Fills a buffer with the pattern (i × 7 + seed) mod 256; seed 5 starts 5, 12, 19, so contents
// made with different seeds differ and a kept or replaced file can be told apart.
QByteArray sampleBytes(int size, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 7 + seed) % 256));
    return bytes;
}

// The body is sent in pieces of pieceSize bytes every pieceDelayMs, a rate of pieceSize × 1000 /
// pieceDelayMs bytes a second: trickle(1, 50, …) gives 20 and trickle(100, 50, …) gives 2000.
HttpFixture::Response trickle(int pieceSize, int pieceDelayMs, int bodySize)
{
    HttpFixture::Response response{200, QByteArray(bodySize, 't')};
    response.pieceSize = pieceSize;
    response.pieceDelayMs = pieceDelayMs;
    return response;
}

} // namespace

class ContentFetchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString target() const { return m_dir.filePath(QStringLiteral("out.bin")); }
    // A file that cannot be opened reads as "<missing>", so it never compares equal to an empty
    // download.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // The files of the test folder: a download leaves nothing of its own.
    QStringList folderFiles() const
    {
        // Hidden files are listed too, so a temporary file left by a download would show up in the
        // comparisons.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The fixture is destroyed at the end of the block, closing its port, so a connection to that
    // address is refused.
    static QString refusedAddress()
    {
        quint16 port;
        {
            HttpFixture server; // take a free port, then close it
            port = server.port();
        }
        return QStringLiteral("http://127.0.0.1:%1/x").arg(port);
    }

private Q_SLOTS:
    // The temporary folder lives for the whole test object, so each test starts by emptying it for
    // its folderFiles checks.
    void init()
    {
        QDir dir(m_dir.path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            dir.remove(name);
    }

    // Only a 2xx answer is success; its body is stored byte for byte.
    void storesOnlySuccessfulBodies_data()
    {
        QTest::addColumn<HttpFixture::Response>("response");
        QTest::addColumn<bool>("ok");
        const QByteArray binary = sampleBytes(5000, 0);
        QTest::newRow("200 binary body") << HttpFixture::Response{200, binary} << true;
        QTest::newRow("200 empty body") << HttpFixture::Response{200, {}} << true;
        // A 204 with no body still counts as success, while 404 and 500 fail even though they
        // carry a page.
        QTest::newRow("204 no content") << HttpFixture::Response{204, {}} << true;
        QTest::newRow("404 error page") << HttpFixture::Response{404, "<html>gone</html>"} << false;
        QTest::newRow("500 error page") << HttpFixture::Response{500, "<html>oops</html>"} << false;
        HttpFixture::Response pieces{200, binary};
        pieces.pieceSize = 37;
        pieces.pieceDelayMs = 1;
        // 5000 bytes in 37-byte pieces arrive as 136 separate writes, checking that the pieces are
        // joined in order.
        QTest::newRow("200 in many small pieces") << pieces << true;
    }
    void storesOnlySuccessfulBodies()
    {
        QFETCH(HttpFixture::Response, response);
        QFETCH(bool, ok);
        HttpFixture server;
        server.route(QStringLiteral("/file"), response);
        QCOMPARE(ContentFetch(server.url(QStringLiteral("/file")), target()), ok);
        if (ok)
            QCOMPARE(readAll(target()), response.body);
        // Exactly one request, so a failed answer is not retried.
        QCOMPARE(server.requests(QStringLiteral("/file")), 1);
        // With no earlier file in the folder, a failure leaves the folder empty.
        QCOMPARE(folderFiles(), ok ? QStringList{QStringLiteral("out.bin")} : QStringList{});
    }

    void sendsTheExecutableNameAsUserAgent()
    {
        HttpFixture server;
        server.route(QStringLiteral("/a"), {200, "x"});
        QVERIFY(ContentFetch(server.url(QStringLiteral("/a")), target()));
        QCOMPARE(server.lastUserAgent(), QByteArray("tst_contentfetch"));
    }

    // Whatever ends a download early, the file that was at the target stays
    // as it was, and the download leaves no file of its own behind.
    void failedFetchKeepsThePreviousFile_data()
    {
        QTest::addColumn<HttpFixture::Response>("response");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("stallWindowMs");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<qint64>("maxBody");
        QTest::addColumn<bool>("cancelled");
        const HttpFixture::Response good{200, QByteArray(2000, 'n')};
        // 64 MiB, far above every body these rows send, so only the rows that set maxBody test the
        // size limit.
        const qint64 noLimit = 64LL * 1024 * 1024;

        QTest::newRow("refused connection") << good << true << 15000 << 120000 << noLimit << false;
        QTest::newRow("404 error page") << HttpFixture::Response{404, "<html>gone</html>"} << false << 15000
                                        << 120000 << noLimit << false;
        QTest::newRow("500 error page") << HttpFixture::Response{500, "<html>oops</html>"} << false << 15000
                                        << 120000 << noLimit << false;
        QTest::newRow("body over the limit") << good << false << 15000 << 120000 << qint64(1000) << false;
        HttpFixture::Response unsized{200, QByteArray(500, 'u')};
        unsized.endless = true;
        unsized.pieceDelayMs = 5;
        // An endless body sent without a declared length can only be stopped by counting the bytes
        // as they arrive.
        QTest::newRow("unsized body over the limit") << unsized << false << 15000 << 120000 << qint64(1000) << false;
        HttpFixture::Response cut{200, QByteArray(100, 'c')};
        cut.declaredLength = 5000;
        // The headers announce 5000 bytes but only 100 arrive before the connection closes.
        QTest::newRow("connection closed before the end") << cut << false << 15000 << 120000 << noLimit << false;
        HttpFixture::Response stall = good;
        stall.stallAfterHeaders = true;
        QTest::newRow("silence after the headers") << stall << false << 1000 << 120000 << noLimit << false;
        QTest::newRow("trickle below the floor") << trickle(1, 50, 400) << false << 1000 << 120000 << noLimit
                                                 << false;
        HttpFixture::Response endless{200, QByteArray(100, 'e')};
        endless.endless = true;
        endless.pieceDelayMs = 20;
        // An endless body that keeps arriving is ended here by the 1 s overall limit.
        QTest::newRow("endless body") << endless << false << 1000 << 1000 << noLimit << false;
        HttpFixture::Response toFile{302, {}};
        toFile.extraHeaders = "Location: file:///etc/hostname\r\n";
        QTest::newRow("redirect to a file") << toFile << false << 15000 << 120000 << noLimit << false;
        // The flag is already raised when the fetch starts.
        QTest::newRow("cancelled before the start") << good << false << 15000 << 120000 << noLimit << true;
    }
    void failedFetchKeepsThePreviousFile()
    {
        QFETCH(HttpFixture::Response, response);
        QFETCH(bool, refused);
        QFETCH(int, stallWindowMs);
        QFETCH(int, totalMs);
        QFETCH(qint64, maxBody);
        QFETCH(bool, cancelled);
        const QByteArray previous = sampleBytes(3000, 5);
        write(target(), previous);

        HttpFixture server;
        server.route(QStringLiteral("/f"), response);
        const QString address = refused ? refusedAddress() : server.url(QStringLiteral("/f"));
        FetchLimits limits;
        limits.stallWindow = std::chrono::milliseconds(stallWindowMs);
        limits.totalTimeout = std::chrono::milliseconds(totalMs);
        limits.maxBodyBytes = maxBody;
        std::atomic_bool cancel{cancelled};
        QElapsedTimer clock;
        clock.start();
        {
            // Every row ends within a few seconds; the watchdog only ends
            // a transfer whose limit is not applied.
            const DelayedCancel watchdog(cancel, 20s);
            // The watchdog's destructor, at the end of this block, wakes its thread and joins it,
            // so its 20 s delay never holds up a fetch that has already failed.
            QVERIFY(!ContentFetch(address, target(), limits, &cancel));
        }
        // The 10 s bound is below the watchdog's 20 s, so a transfer ended only by the watchdog
        // still fails the row.
        QVERIFY2(clock.elapsed() < 10000, "each failure ends within its limits");

        QCOMPARE(readAll(target()), previous);
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("out.bin")});
    }

    // A successful download replaces the previous file in one step: while
    // the body is still arriving, the target holds the whole old file.
    void successReplacesThePreviousFileAtTheEnd()
    {
        const QByteArray previous = sampleBytes(3000, 5);
        // 800 bytes in 100-byte pieces every 100 ms take most of a second, so a read at 300 ms
        // falls in the middle of the transfer.
        const QByteArray next = sampleBytes(800, 9);
        write(target(), previous);
        HttpFixture server;
        HttpFixture::Response slow{200, next};
        slow.pieceSize = 100;
        slow.pieceDelayMs = 100; // about 0.7 s in all
        server.route(QStringLiteral("/new"), slow);

        std::atomic_bool stored{false};
        std::atomic_bool ended{false};
        // ContentFetch blocks, so it runs on its own thread while this one looks at the target;
        // its results travel back through atomics.
        std::thread fetch([&] {
            stored = ContentFetch(server.url(QStringLiteral("/new")), target());
            ended = true;
        });
        QTest::qWait(300);
        const bool endedEarly = ended;
        const QByteArray midway = readAll(target());
        fetch.join();

        // Without this check, a transfer that had already finished would make the midway
        // comparison meaningless.
        QVERIFY2(!endedEarly, "the slow body must still be arriving");
        QCOMPARE(midway, previous);
        QVERIFY(stored);
        QCOMPARE(readAll(target()), next);
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("out.bin")});
    }

    // A transfer slower than the floor over a whole window has stalled; a
    // transfer fast enough runs on until the overall limit. The bounds leave
    // room for a busy machine but not for a limit that is not applied.
    void slowTransfersEndWithinTheirLimits_data()
    {
        QTest::addColumn<HttpFixture::Response>("response");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        // 20 bytes a second against a floor of 1024 over a 1 s window.
        QTest::newRow("1 byte every 50 ms stalls") << trickle(1, 50, 400) << 60000 << false << 900 << 4000;
        // 2000 bytes a second: 3000 bytes take 1.5 s, longer than the window.
        QTest::newRow("100 bytes every 50 ms arrive") << trickle(100, 50, 3000) << 60000 << true << 1200 << 8000;
        HttpFixture::Response silent{200, QByteArray(100, 's')};
        silent.stallAfterHeaders = true;
        QTest::newRow("silence after the headers stalls") << silent << 60000 << false << 900 << 4000;
        // At 2000 bytes a second this stays above the 1024 floor, so only the 2 s overall limit
        // ends it.
        HttpFixture::Response endless = trickle(100, 50, 100);
        endless.endless = true;
        QTest::newRow("fast but endless meets the overall limit") << endless << 2000 << false << 1900 << 6000;
    }
    void slowTransfersEndWithinTheirLimits()
    {
        QFETCH(HttpFixture::Response, response);
        QFETCH(int, totalMs);
        QFETCH(bool, ok);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        HttpFixture server;
        server.route(QStringLiteral("/slow"), response);
        FetchLimits limits;
        limits.minBytesPerSecond = 1024;
        limits.stallWindow = 1s;
        limits.totalTimeout = std::chrono::milliseconds(totalMs);
        std::atomic_bool watchdog{false};
        QElapsedTimer clock;
        clock.start();
        bool stored;
        {
            // 15 s is past every row's upper bound, so a limit that is not applied fails the bound
            // before the watchdog ends the transfer.
            const DelayedCancel cancelLater(watchdog, 15s);
            stored = ContentFetch(server.url(QStringLiteral("/slow")), target(), limits, &watchdog);
        }
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(stored, ok);
        if (ok)
            QCOMPARE(readAll(target()), response.body);
        QVERIFY2(elapsed >= minMs && elapsed <= maxMs,
                 qPrintable(QStringLiteral("ended after %1 ms, expected %2..%3").arg(elapsed).arg(minMs).arg(maxMs)));
    }

    // The limits a download gets by default: 20 bytes a second is far below
    // the 1 KiB/s floor, and the fetch gives up once 15 s have shown it.
    void defaultLimitsEndATrickle()
    {
        HttpFixture server;
        server.route(QStringLiteral("/trickle"), trickle(1, 50, 2000));
        std::atomic_bool watchdog{false};
        QElapsedTimer clock;
        clock.start();
        bool stored;
        {
            // 2000 bytes at 20 bytes a second would take 100 s; the expected end at 14.5 to 25 s
            // comes from the default limits, not from the 45 s watchdog.
            const DelayedCancel cancelLater(watchdog, 45s);
            stored = ContentFetch(server.url(QStringLiteral("/trickle")), target(), FetchLimits{}, &watchdog);
        }
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!stored);
        QVERIFY2(elapsed >= 14500 && elapsed <= 25000, qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
    }

    // A raised flag ends a transfer that would otherwise go on: the fetch
    // fails soon after, keeping the previous file.
    void cancelFlagEndsTheTransfer()
    {
        const QByteArray previous = sampleBytes(100, 3);
        write(target(), previous);
        HttpFixture server;
        // 5000 bytes a second is above the floor and the overall limit is 20 s, so only the flag
        // raised at 300 ms can end this transfer in time.
        HttpFixture::Response endless = trickle(100, 20, 100);
        endless.endless = true;
        server.route(QStringLiteral("/endless"), endless);
        FetchLimits limits;
        limits.totalTimeout = 20s;
        std::atomic_bool cancelled{false};
        QElapsedTimer clock;
        clock.start();
        bool stored;
        {
            const DelayedCancel cancelLater(cancelled, 300ms);
            stored = ContentFetch(server.url(QStringLiteral("/endless")), target(), limits, &cancelled);
        }
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!stored);
        QVERIFY2(elapsed >= 250 && elapsed < 3000, qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
        QCOMPARE(readAll(target()), previous);
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("out.bin")});
    }

    void redirectsAreFollowedOnlyToWebAddresses()
    {
        HttpFixture server;
        server.route(QStringLiteral("/final"), {200, "arrived"});
        HttpFixture::Response toFinal{302, {}};
        // The Location header is an absolute address on the same server, while the loop below uses
        // a relative path that points back to itself.
        toFinal.extraHeaders = "Location: " + server.url(QStringLiteral("/final")).toLatin1() + "\r\n";
        server.route(QStringLiteral("/moved"), toFinal);
        HttpFixture::Response toFile{302, {}};
        toFile.extraHeaders = "Location: file:///etc/passwd\r\n";
        server.route(QStringLiteral("/tofile"), toFile);
        HttpFixture::Response loop{302, {}};
        loop.extraHeaders = "Location: /loop\r\n";
        server.route(QStringLiteral("/loop"), loop);

        QVERIFY(ContentFetch(server.url(QStringLiteral("/moved")), target()));
        QCOMPARE(readAll(target()), QByteArray("arrived"));
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/tofile")), target()));
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/loop")), target()));
        QCOMPARE(server.requests(QStringLiteral("/loop")), 6); // the first try and 5 redirects
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/x");
        // An empty address is refused like any other address without a web scheme.
        QTest::newRow("empty") << QString();
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QVERIFY(!ContentFetch(address, target()));
        // A refused address writes nothing, not even an empty target.
        QVERIFY(folderFiles().isEmpty());
    }

    void unwritableTargetFails()
    {
        HttpFixture server;
        server.route(QStringLiteral("/a"), {200, "x"});
        // The target's parent folders do not exist, so the body has nowhere to be stored.
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/a")), m_dir.filePath(QStringLiteral("no/such/dir/f"))));
    }

    // The program's fetcher: the body arrives while the caller waits, and
    // a failure keeps the previous file.
    void fetchWhileWaitingStoresOrKeeps_data()
    {
        QTest::addColumn<HttpFixture::Response>("response");
        QTest::addColumn<int>("outcome");
        // The outcome is carried as an int in the data column and compared as an int.
        QTest::newRow("stored") << HttpFixture::Response{200, sampleBytes(4000, 1)} << int(FetchOutcome::Stored);
        QTest::newRow("404") << HttpFixture::Response{404, "<html>gone</html>"} << int(FetchOutcome::Failed);
        QTest::newRow("empty body") << HttpFixture::Response{200, {}} << int(FetchOutcome::Stored);
    }
    void fetchWhileWaitingStoresOrKeeps()
    {
        QFETCH(HttpFixture::Response, response);
        QFETCH(int, outcome);
        const QByteArray previous = sampleBytes(100, 3);
        write(target(), previous);
        HttpFixture server;
        server.route(QStringLiteral("/w"), response);
        // The wait is tied to this object; Wait::cancelFor on it is what ends the wait early.
        QObject owner;
        const FetchOutcome got = FetchWhileWaiting(server.url(QStringLiteral("/w")), target(), &owner);
        QCOMPARE(int(got), outcome);
        QCOMPARE(readAll(target()), got == FetchOutcome::Stored ? response.body : previous);
        QCOMPARE(folderFiles(), QStringList{QStringLiteral("out.bin")});
        // The fetch on the worker thread sends the same user agent as a direct ContentFetch.
        QCOMPARE(server.lastUserAgent(), QByteArray("tst_contentfetch"));
    }

    // Closing the window ends the wait at once; the transfer on the worker
    // thread is told and stops soon after, and nothing it fetched replaces
    // the previous file.
    void cancelledWaitLeavesThePreviousFile()
    {
        const QByteArray previous = sampleBytes(100, 3);
        write(target(), previous);
        HttpFixture server;
        HttpFixture::Response endless = trickle(100, 20, 100);
        endless.endless = true;
        server.route(QStringLiteral("/endless"), endless);
        FetchLimits limits;
        limits.totalTimeout = 20s;
        QObject owner;
        // The timer fires during FetchWhileWaiting, so the event loop keeps running while it
        // waits, and the cancel arrives through it.
        QTimer::singleShot(300, &owner, [&owner] { Wait::cancelFor(&owner); });
        QElapsedTimer clock;
        clock.start();
        const FetchOutcome outcome = FetchWhileWaiting(server.url(QStringLiteral("/endless")), target(), &owner, limits);
        QCOMPARE(outcome, FetchOutcome::Cancelled);
        QVERIFY2(clock.elapsed() < 2000, "a cancelled wait ends at once");
        // The abandoned transfer removes its file when it ends, which it
        // does soon after the flag is raised, far before its 20 s limit.
        QTRY_COMPARE_WITH_TIMEOUT(folderFiles(), QStringList{QStringLiteral("out.bin")}, 4000);
        QCOMPARE(readAll(target()), previous);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ContentFetchTest)
#include "tst_contentfetch.moc"
