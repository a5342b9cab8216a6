// Windows that wait for a server: they repaint, a close request ends the
// wait at once, and nothing else of the program runs meanwhile.
#include "app/application.h"
#include "app/tform1.h"
#include "core/timerstep.h"
#include "core/wait.h"
#include "tests/support/httpfixture.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "windows/tform2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace voreravu;
using namespace voreravu::test;

namespace {

// A server that answers the headers and then sends nothing: without a close
// request the download would wait for its stall limit.
HttpFixture::Response stalling()
{
    HttpFixture::Response response;
    response.declaredLength = 1000;
    response.stallAfterHeaders = true;
    return response;
}

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

class WaitsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    Random m_random{7};
    std::unique_ptr<HttpFixture> m_server;

    Services::Parts parts()
    {
        Services::Parts parts = programServices(m_random);
        parts.contentRoot = m_server->url(QStringLiteral("/"));
        parts.programFolder = m_folder.path();
        parts.openDocument = [](const QString &) {};
        return parts;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<HttpFixture>();
        m_server->route(QStringLiteral("/stall.txt"), stalling());
        m_server->route(QStringLiteral("/results/list.txt"), stalling());
    }

    void cleanup() { m_server.reset(); }

    // Closing the gallery while its list downloads: the window hides at
    // once, and the step ends without an error text.
    void closingAWindowEndsItsWaitWithoutAnErrorText()
    {
        TForm2 gallery{Services(parts())};
        gallery.openGallery(QStringLiteral("Бэкстейджи"), m_server->url(QStringLiteral("/stall.txt")),
                            TForm2::ResetWhen::Always);
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        PaintCounter probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        const int paintsBefore = probe.paints;
        int paintsDuringWait = -1;

        QTimer::singleShot(100, &probe, [&] { probe.update(); });
        QTimer::singleShot(600, &gallery, [&] {
            paintsDuringWait = probe.paints;
            gallery.close();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        child<TimerStep>(&gallery, QStringLiteral("Timer1"))->tick(); // the list download
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(paintsDuringWait > paintsBefore); // the window repainted while it waited
        QVERIFY(!gallery.isVisible());
        QCOMPARE(child<Label>(&gallery, QStringLiteral("Label1"))->text(), QStringLiteral("Идёт загрузка..."));
        QVERIFY(!child<TimerStep>(&gallery, QStringLiteral("Timer2"))->isEnabled());
    }

    // A close request on another window leaves the wait alone.
    void closingAnotherWindowDoesNotEndTheWait()
    {
        m_server->route(QStringLiteral("/slow.txt"), {200, QByteArray("a\r\nb\r\n"), 1, 150});
        TForm2 gallery{Services(parts())};
        FormWindow other;
        other.show();
        gallery.openGallery(QStringLiteral("Фоточки"), m_server->url(QStringLiteral("/slow.txt")),
                            TForm2::ResetWhen::Always);
        QTimer::singleShot(200, &other, [&] { other.close(); });
        child<TimerStep>(&gallery, QStringLiteral("Timer1"))->tick();
        QVERIFY(!other.isVisible());
        QVERIFY(gallery.isVisible());
        // The list arrived; the step went on to the navigation pictures,
        // which this server does not have.
        QCOMPARE(child<Label>(&gallery, QStringLiteral("Label1"))->text(), QStringLiteral("Ошибка подключения. 106/1."));
    }

    // Closing the main window while the results list downloads ends the
    // wait and the program at once; no step of the window ticked meanwhile.
    void closingTheMainWindowEndsTheProgramAtOnce()
    {
        Registry registry(parts(), Registry::Creation::AllNow);
        TForm1 &window = registry.form1();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(child<Label>(&window, QStringLiteral("menuCaption4")));

        // The fold takes 23 ticks of 40 ms and the list step 6 of 100 ms
        // from the fold's 21st: the download starts about 1.5 s after the
        // click. A step of 10 ms runs beside it and must not tick meanwhile.
        TimerStep probe(10, false, [](int) {}, &window);
        probe.start();
        bool waiting = false;
        int probeAtFirstLook = -1;
        int probeAtClose = -1;
        QTimer::singleShot(1700, &window, [&] {
            waiting = Wait::active();
            probeAtFirstLook = probe.count();
        });
        QTimer::singleShot(2000, &window, [&] {
            probeAtClose = probe.count();
            window.close();
        });
        QTimer::singleShot(15000, qApp, [] { QCoreApplication::exit(2); }); // a safety net only
        QElapsedTimer elapsed;
        elapsed.start();
        const int code = QCoreApplication::exec();
        QCOMPARE(code, 0);
        QVERIFY2(elapsed.elapsed() < 4000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(waiting);
        QVERIFY(probeAtFirstLook > 0);
        QCOMPARE(probeAtClose, probeAtFirstLook);
        QCOMPARE(m_server->requests(QStringLiteral("/results/list.txt")), 1);
    }
};

QTEST_MAIN(WaitsTest)
#include "tst_waits.moc"
