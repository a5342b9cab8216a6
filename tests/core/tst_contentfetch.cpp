#include "core/contentfetch.h"
#include "core/download.h"
#include "tests/support/httpfixture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;
using test::HttpFixture;

class ContentFetchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString target() const { return m_dir.filePath(QStringLiteral("out.bin")); }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    void init() { QFile::remove(target()); }

    // Only a 2xx answer is success; its body is stored byte for byte.
    void storesOnlySuccessfulBodies_data()
    {
        QTest::addColumn<HttpFixture::Response>("response");
        QTest::addColumn<bool>("ok");
        QByteArray binary;
        for (int i = 0; i < 5000; ++i)
            binary.append(char(i * 7 % 256));
        QTest::newRow("200 binary body") << HttpFixture::Response{200, binary} << true;
        QTest::newRow("200 empty body") << HttpFixture::Response{200, {}} << true;
        QTest::newRow("204 no content") << HttpFixture::Response{204, {}} << true;
        QTest::newRow("404 error page") << HttpFixture::Response{404, "<html>gone</html>"} << false;
        QTest::newRow("500 error page") << HttpFixture::Response{500, "<html>oops</html>"} << false;
        HttpFixture::Response pieces{200, binary};
        pieces.pieceSize = 37;
        pieces.pieceDelayMs = 1;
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
        QCOMPARE(server.requests(QStringLiteral("/file")), 1);
    }

    void sendsTheExecutableNameAsUserAgent()
    {
        HttpFixture server;
        server.route(QStringLiteral("/a"), {200, "x"});
        QVERIFY(ContentFetch(server.url(QStringLiteral("/a")), target()));
        QCOMPARE(server.lastUserAgent(), QByteArray("tst_contentfetch"));
    }

    void refusedConnectionFails()
    {
        quint16 port;
        {
            HttpFixture server; // take a free port, then close it
            port = server.port();
        }
        QVERIFY(!ContentFetch(QStringLiteral("http://127.0.0.1:%1/x").arg(port), target()));
    }

    void stallingServerFailsWithinTheLimit()
    {
        HttpFixture server;
        HttpFixture::Response stall{200, QByteArray(100, 'a')};
        stall.stallAfterHeaders = true;
        server.route(QStringLiteral("/stall"), stall);
        FetchLimits limits;
        limits.stallTimeout = std::chrono::milliseconds(1000);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/stall")), target(), limits));
        QVERIFY2(clock.elapsed() < 6000, "a stalled transfer must give up");
    }

    void bodyOverTheLimitFails()
    {
        HttpFixture server;
        server.route(QStringLiteral("/big"), {200, QByteArray(4096, 'b')});
        FetchLimits limits;
        limits.maxBodyBytes = 1000;
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/big")), target(), limits));
    }

    void redirectsAreFollowedOnlyToWebAddresses()
    {
        HttpFixture server;
        server.route(QStringLiteral("/final"), {200, "arrived"});
        HttpFixture::Response toFinal{302, {}};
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
        QTest::newRow("empty") << QString();
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QVERIFY(!ContentFetch(address, target()));
    }

    void unwritableTargetFails()
    {
        HttpFixture server;
        server.route(QStringLiteral("/a"), {200, "x"});
        QVERIFY(!ContentFetch(server.url(QStringLiteral("/a")), m_dir.filePath(QStringLiteral("no/such/dir/f"))));
    }

    // A picture step fails on anything but a decodable PNG or JPEG, and
    // keeps the file of the failed step.
    void picturesDecodeOnlyAsPngOrJpeg()
    {
        SetProgramFolderForTesting(m_dir.path());
        HttpFixture server;
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
        }
        server.route(QStringLiteral("/p.png"), {200, png});
        server.route(QStringLiteral("/p.bmp"), {200, bmp});
        const auto good = FetchPicture(server.url(QStringLiteral("/p.png")), QStringLiteral(".png"));
        QVERIFY(good.has_value());
        QCOMPARE(good->size(), QSize(3, 2));
        QVERIFY(!FetchPicture(server.url(QStringLiteral("/p.bmp")), QStringLiteral(".png")).has_value());
        QVERIFY(!FetchPicture(server.url(QStringLiteral("/p.png")), QStringLiteral(".jpg"), PictureFormat::Jpeg)
                     .has_value());
        QVERIFY(!QDir(m_dir.filePath(QStringLiteral("temp"))).isEmpty());
    }

    void textFilesAreReadAsWindows1251Lines()
    {
        SetProgramFolderForTesting(m_dir.path());
        HttpFixture server;
        // "Игра|1" and "да" in Windows-1251, CR LF endings.
        server.route(QStringLiteral("/l.txt"), {200, QByteArray::fromHex("c8e3f0e07c310d0ae4e00d0a")});
        const auto lines = FetchTextLines(server.url(QStringLiteral("/l.txt")));
        QVERIFY(lines.has_value());
        QCOMPARE(*lines, (QStringList{QStringLiteral("Игра|1"), QStringLiteral("да")}));
    }
};

QTEST_GUILESS_MAIN(ContentFetchTest)
#include "tst_contentfetch.moc"
