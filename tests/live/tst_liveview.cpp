// The live view's wiring: what the host's messages draw, step by step on a
// virtual clock, the connection step's errors, the loaders, the links, the
// admin mode and a lost connection. Host messages come in through the IRC
// client's own signal, as the client raises them.
#include "irc/tidirc.h"
#include "live/liveview.h"
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace voreravu;
using namespace voreravu::test;

namespace {

// Encodes a solid-colour image of the given size as PNG bytes, for the fake services to serve as a
// downloaded picture.
QByteArray picture(const QSize &size, QColor color = QColor(0x20, 0x60, 0x40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fill of board cells that the board text does not reach.
const QColor kGrey(0x80, 0x80, 0x80);

} // namespace

class LiveViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_content;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through Qt parenting; resetting m_host deletes the view.
    LiveView *m_view = nullptr;
    // Virtual clock driving the view's timer steps, so advance(ms) runs the ticks due within that
    // many milliseconds.
    std::unique_ptr<StepClock> m_clock;

    // The view's own IRC client; the tests raise its signals as if the server had sent them.
    TIdIRC *irc() const { return m_view->findChild<TIdIRC *>(); }
    TimerStep *step(const char *name) const { return child<TimerStep>(m_view, QString::fromLatin1(name)); }
    Label *label(const char *name) const { return child<Label>(m_view, QString::fromLatin1(name)); }
    Shape *cell(int row, int column) const
    {
        // The object name joins row and column with no separator, e.g. row 1 column 3 is
        // "liveCell13" and row 7 column 9 "liveCell79".
        return child<Shape>(m_view, QStringLiteral("liveCell%1%2").arg(row).arg(column));
    }

    // A message as the IRC client raises it: in the channel, or privately.
    void hostSays(const QString &text, bool privately = false)
    {
        // A null channel marks a private message; the text is converted with cp1251 as the client
        // hands it over.
        const TIdIRCUser host{"Vedushiy", "host@127.0.0.1", 1};
        const TIdIRCChannel channel{"#zozaza", true};
        Q_EMIT irc()->OnMessage(irc(), host, privately ? nullptr : &channel, cp1251(text));
    }
    void joined()
    {
        const TIdIRCChannel channel{"#zozaza", true};
        Q_EMIT irc()->OnJoined(irc(), channel);
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets new fake services, a new host and view at 361 by 705, and a clock built
        // after the view so it can take over the view's timers; setOpen(true) is needed for the
        // steps that draw only while the view is open.
        m_content = std::make_unique<FakeServices>();
        m_host = std::make_unique<QWidget>();
        m_host->resize(361, 705);
        m_view = new LiveView(m_content->services(), m_host.get());
        m_view->resize(361, 705);
        m_view->setStartupPictures(QImage(345, 249, QImage::Format_RGB32), QImage(345, 33, QImage::Format_RGB32));
        m_host->show();
        m_view->show();
        m_view->setOpen(true);
        m_clock = std::make_unique<StepClock>(QList<QObject *>{m_view});
    }

    void cleanup()
    {
        // The clock goes first as it refers to the view; the host then deletes the view, and only
        // after that go the services the view was built on.
        m_clock.reset();
        m_host.reset();
        m_content.reset();
    }

    // А, Б, В and "." fill row 1 columns 1 to 3, the rest grey and empty,
    // and the newest cell blinks for 30 s, ending plain.
    void boardTextFillsTheCellsAndTheNewestBlinks()
    {
        hostSays(QStringLiteral("!content=АБВ."));
        // The board is drawn on a tick within 100 ms of the message.
        m_clock->advance(100);
        QCOMPARE(cell(1, 1)->text(), QStringLiteral("А"));
        QCOMPARE(cell(1, 3)->text(), QStringLiteral("В"));
        QCOMPARE(cell(1, 1)->brushColor(), QColor(Qt::white));
        QCOMPARE(cell(1, 4)->text(), QString());
        QCOMPARE(cell(1, 4)->brushColor(), kGrey);
        QCOMPARE(cell(7, 9)->brushColor(), kGrey);
        QVERIFY(step("blink")->isEnabled());
        // The blink switches the newest cell, here row 1 column 3, between the highlight colours
        // and white once a second; 30 s after the message the step is off and the cell is white
        // with black text.
        m_clock->advance(1000);
        QCOMPARE(cell(1, 3)->brushColor(), QColor(0xFE, 0xDD, 0x6B));
        QCOMPARE(cell(1, 3)->textColor(), QColor(0x71, 0x38, 0x00));
        m_clock->advance(1000);
        QCOMPARE(cell(1, 3)->brushColor(), QColor(Qt::white));
        m_clock->advance(28 * 1000);
        QVERIFY(!step("blink")->isEnabled());
        QCOMPARE(cell(1, 3)->brushColor(), QColor(Qt::white));
        QCOMPARE(cell(1, 3)->textColor(), QColor(Qt::black));
    }

    // A new board stops the blink of the old one before it draws.
    void aNewBoardStopsTheBlink()
    {
        hostSays(QStringLiteral("!content=АБВ."));
        m_clock->advance(1100);
        // At 1100 ms cell 1,3 shows its highlight, so the new board must turn the blink off and
        // redraw that cell white; its tenth letter lands in row 2 column 1, so a row holds nine
        // cells.
        hostSays(QStringLiteral("!content=АБВГДЕЖЗИЙ"));
        m_clock->advance(100);
        QVERIFY(!step("blink")->isEnabled());
        QCOMPARE(cell(1, 3)->brushColor(), QColor(Qt::white));
        QCOMPARE(cell(2, 1)->text(), QStringLiteral("Й"));
    }

    void drawnLetterCoversTheBoardForTwoSeconds()
    {
        // Only this path is served, so the panel can show only if the view asks for it when given
        // Ж.
        m_content->serve(QStringLiteral("letters/16748011.png"), picture(QSize(281, 233)));
        hostSays(QStringLiteral("!letter=Ж."));
        QWidget *panel = child<QWidget>(m_view, QStringLiteral("drawnLetterPanel"));
        // The panel appears on the tick at 100 ms, not before, at (32, 88), and hides exactly 2000
        // ms later, when its step turns itself off.
        m_clock->advance(99);
        QVERIFY(!panel->isVisible());
        m_clock->advance(1);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(32, 88));
        m_clock->advance(1999);
        QVERIFY(panel->isVisible());
        m_clock->advance(1);
        QVERIFY(!panel->isVisible());
        QVERIFY(!step("drawnLetter")->isEnabled());
    }

    void drawnLetterThatIsNotInTheTableShowsNothing_data()
    {
        // Ё, a lower-case letter and a missing full stop each fail the lookup, so nothing is
        // fetched and the panel stays hidden after 2.2 s.
        QTest::addColumn<QString>("payload");
        QTest::newRow("Ё") << QStringLiteral("Ё.");
        QTest::newRow("lower case") << QStringLiteral("ж.");
        QTest::newRow("no full stop") << QStringLiteral("Ж");
    }
    void drawnLetterThatIsNotInTheTableShowsNothing()
    {
        QFETCH(QString, payload);
        hostSays(QStringLiteral("!letter=") + payload);
        m_clock->advance(2200);
        QVERIFY(m_content->fetched().isEmpty());
        QVERIFY(!child<QWidget>(m_view, QStringLiteral("drawnLetterPanel"))->isVisible());
    }

    void drawnLetterThatFailsToLoadSaysSo()
    {
        QSignalSpy messages(m_view, &LiveView::messageRequested);
        // The picture for "?" is not served; its one failed fetch makes the view ask for one
        // message with error 279/1.
        hostSays(QStringLiteral("!letter=?."));
        m_clock->advance(100);
        QCOMPARE(m_content->fetchCount(QStringLiteral("letters/4564555.png")), 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("Ошибка 279/1. Повторите попытку позднее."));
    }

    // Counts 5, 0, 3, 0, 0, 0, 0: row 1 at count 2, nothing new at count 3,
    // rows 1 to 3 (row 2 silver) at count 4, nothing more.
    void currentResultsComeInRowByRow()
    {
        // The same example as the tick tests; the results step ticks every 100 ms, so the advances
        // to 100, 200, 300 and 400 ms match counts 1 to 4.
        hostSays(QStringLiteral("!sovp=5|0|3|0|0|0|0|6,44|0,00|1,20|0,00|0,00|0,00|0,00"));
        auto *panel = child<QWidget>(m_view, QStringLiteral("currentResults"));
        const auto count = [this](int row) { return child<Label>(m_view, QStringLiteral("count%1").arg(row)); };
        m_clock->advance(100);
        QVERIFY(panel->isVisible());
        QVERIFY(!count(1)->isVisible());
        m_clock->advance(100);
        QVERIFY(count(1)->isVisible());
        QCOMPARE(count(1)->text(), QStringLiteral("5"));
        QVERIFY(!count(2)->isVisible());
        m_clock->advance(100);
        QVERIFY(!count(2)->isVisible());
        m_clock->advance(100);
        QVERIFY(count(3)->isVisible());
        // Row 2's amount is "0,00", so it takes the silver colour, and row 3 the green one.
        QCOMPARE(count(2)->textColor(), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(count(3)->textColor(), QColor(0xDD, 0xFF, 0xEE));
        QCOMPARE(child<Label>(m_view, QStringLiteral("amount3"))->text(), QStringLiteral("1,20"));
        // After the clock settles, row 4, whose count is 0, has still not shown.
        QVERIFY(m_clock->settle());
        QVERIFY(!count(4)->isVisible());
    }

    // A count that is no number stops the step; the rows before stay.
    void currentResultsStopAtACountThatIsNoNumber()
    {
        hostSays(QStringLiteral("!sovp=2|x|3|0|0|0|0|1,00|2,00|3,00|0,00|0,00|0,00|0,00"));
        // Three ticks: the frame, row 1 with count 2, then "x" stops the step, so row 3 is never
        // reached.
        m_clock->advance(300);
        QVERIFY(!step("currentResults")->isEnabled());
        QVERIFY(child<Label>(m_view, QStringLiteral("count1"))->isVisible());
        QVERIFY(!child<Label>(m_view, QStringLiteral("count3"))->isVisible());
    }

    void jokerFillsItsSlotsUntilTurnedOff()
    {
        // The panel shows on the first 55 ms tick with the text after "=" as its heading, and each
        // later tick shows one more of the six slots.
        joined();
        hostSays(QStringLiteral("!joker=ДЖОКЕР!"));
        auto *panel = child<QWidget>(m_view, QStringLiteral("jokerPanel"));
        m_clock->advance(55);
        QVERIFY(panel->isVisible());
        QCOMPARE(child<Label>(panel, QStringLiteral("heading"))->text(), QStringLiteral("ДЖОКЕР!"));
        m_clock->advance(55 * 6);
        for (int slot = 1; slot <= 6; ++slot)
            QVERIFY(child<QWidget>(panel, QStringLiteral("jokerSlot%1").arg(slot))->isVisible());
        // Only the exact text "!joker off" turns the joker off; extra words leave the step
        // running.
        hostSays(QStringLiteral("!joker off please"));
        QVERIFY(step("joker")->isEnabled());
        hostSays(QStringLiteral("!joker off"));
        QVERIFY(!step("joker")->isEnabled());
        QVERIFY(!panel->isVisible());
    }

    // The joker and the blink draw only on the view: they rest while it is
    // closed and go on when it opens.
    void aClosedViewRests()
    {
        // Neither step needs a join; closing the view turns both off and opening it turns both
        // back on.
        hostSays(QStringLiteral("!content=АБ."));
        hostSays(QStringLiteral("!joker=ДЖОКЕР"));
        m_clock->advance(200);
        QVERIFY(step("blink")->isEnabled() && step("joker")->isEnabled());
        m_view->setOpen(false);
        QVERIFY(!step("blink")->isEnabled());
        QVERIFY(!step("joker")->isEnabled());
        m_view->setOpen(true);
        QVERIFY(step("blink")->isEnabled());
        QVERIFY(step("joker")->isEnabled());
    }

    void statusShowsItsTextAsItCame()
    {
        // The status text is shown as sent; the command is matched case-sensitively, so "!STATUS="
        // changes nothing.
        hostSays(QStringLiteral("!status=идёт"));
        QCOMPARE(label("statusLine")->text(), QStringLiteral("идёт"));
        QVERIFY(label("statusLine")->isVisible());
        hostSays(QStringLiteral("!STATUS=другое"));
        QCOMPARE(label("statusLine")->text(), QStringLiteral("идёт"));
    }

    // A private grant shows the admin panel and one box, however many
    // grants come while it is open; a grant in the channel does nothing.
    void adminGrantShowsThePanelAndOneBox()
    {
        auto *panel = child<QWidget>(m_view, QStringLiteral("adminPanel"));
        // A grant said in the channel is ignored.
        hostSays(QStringLiteral("!opsgrant"));
        QVERIFY(!panel->isVisible());

        // Collects the message boxes now shown at top level.
        const auto visibleBoxes = [] {
            QList<QMessageBox *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    boxes << box;
            return boxes;
        };
        int boxes = 0;
        // More grants while the box is open, then a look, then every box closed.
        QTimer::singleShot(50, this, [&] { hostSays(QStringLiteral("!opsgrant"), true); });
        QTimer::singleShot(100, this, [&] { hostSays(QStringLiteral("!opsgrant"), true); });
        QTimer::singleShot(300, this, [&] {
            boxes = int(visibleBoxes().size());
            for (QMessageBox *box : visibleBoxes()) {
                QCOMPARE(box->text(), QStringLiteral("Вы теперь админ"));
                box->accept();
            }
        });
        // The test expects this call to return only after the box is closed, so the timers above
        // run inside it and boxes is set before the check; the two later grants must not add
        // boxes.
        hostSays(QStringLiteral("!opsgrant"), true);
        QCOMPARE(boxes, 1);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->y(), 248);
    }

    // Each way of setting up channel.txt leads to its own prompt text.
    void connectionStepErrors_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::newRow("no channel.txt") << "fail" << QStringLiteral("Ошибка подключения. 102/0.");
        QTest::newRow("unreadable channel.txt") << "no file" << QStringLiteral("Ошибка подключения. 102/1.");
        QTest::newRow("unknown server") << "bad host" << QStringLiteral("Ошибка подключения. 2/203.");
    }
    // Each error before the join is shown in the prompt line, stops the
    // animation, and leaves "Подключиться." to be clicked again.
    void connectionStepErrors()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        if (how == QLatin1String("fail"))
            m_content->failDownload(QStringLiteral("channel.txt"));
        else if (how == QLatin1String("no file"))
            m_content->leaveNoFile(QStringLiteral("channel.txt"));
        else
            m_content->serve(QStringLiteral("channel.txt"), cp1251("server.invalid\r\n#zozaza\r\n"));
        // A 2 s connect timeout keeps the unknown-host case within QTRY_COMPARE's default 5 s
        // wait.
        irc()->setConnectTimeout(2000);
        Label *connectLink = label("connectLink");
        // The link hides while connecting, so the second click reaches nothing and channel.txt is
        // fetched once; after the error the link returns and a new click fetches it again.
        click(connectLink);
        QVERIFY(!connectLink->isVisible());
        QCOMPARE(label("prompt")->text(), QStringLiteral("Идёт подключение..."));
        click(connectLink); // a second click does nothing
        m_clock->advance(100);
        QTRY_COMPARE(label("prompt")->text(), text);
        QVERIFY(!step("connectionAnimation")->isEnabled());
        QVERIFY(connectLink->isVisible());
        QCOMPARE(m_content->fetchCount(QStringLiteral("channel.txt")), 1);
        // And again.
        click(connectLink);
        m_clock->advance(100);
        QCOMPARE(m_content->fetchCount(QStringLiteral("channel.txt")), 2);
    }

    // The table pictures load in order after the join; a failed one is
    // tried again no sooner than 2 s later, then after twice as long.
    void tablePicturesRetryAfterAGrowingPause()
    {
        // Tables 0 to 7 are served except 3, and joker pictures 10 to 65, so only table 3 fails.
        for (int n = 0; n < 8; ++n)
            if (n != 3)
                m_content->serve(QStringLiteral("table%1.png").arg(n), picture(QSize(345, 249)));
        for (int n = 10; n <= 65; ++n)
            m_content->serve(QStringLiteral("j_letters/joker%1.png").arg(n), picture(QSize(51, 87)));
        QSignalSpy messages(m_view, &LiveView::messageRequested);
        joined();
        // Pictures load one per 177 ms tick in order, so after four ticks table 3, the fourth, has
        // been tried once and its message matches tablePictureError(3).
        m_clock->advance(177 * 4);
        QCOMPARE(m_content->fetchCount(QStringLiteral("table3.png")), 1);
        QCOMPARE(messages.last().first().toString(), QStringLiteral("Ошибка 147/03. Повторите попытку позднее."));
        // The retry comes exactly 2000 ms after the failure, and the interval then doubles to
        // 4000.
        m_clock->advance(1999);
        QCOMPARE(m_content->fetchCount(QStringLiteral("table3.png")), 1);
        m_clock->advance(1);
        QCOMPARE(m_content->fetchCount(QStringLiteral("table3.png")), 2);
        QCOMPARE(step("tablePictures")->interval(), 4000);
        m_content->serve(QStringLiteral("table3.png"), picture(QSize(345, 249)));
        m_clock->advance(4000);
        // The third try succeeds; table 4 has not been asked for at that moment, so the loader
        // moves on only on a later tick.
        QCOMPARE(m_content->fetchCount(QStringLiteral("table3.png")), 3);
        QCOMPARE(m_content->fetchCount(QStringLiteral("table4.png")), 0);
        // Both loaders end; in the channel only the keepalive runs on.
        m_clock->advance(30000);
        QCOMPARE(m_clock->running(), QStringList{QStringLiteral("keepalive")});
        QCOMPARE(m_content->fetchCount(QStringLiteral("table7.png")), 1);
        QCOMPARE(m_content->fetchCount(QStringLiteral("j_letters/joker65.png")), 1);
        QCOMPARE(m_content->fetchCount(QStringLiteral("j_letters/joker16.png")), 0);
    }

    void linksOpenTheirPagesAndWindows()
    {
        QSignalSpy galleries(m_view, &LiveView::galleryRequested);
        QSignalSpy games(m_view, &LiveView::miniGameRequested);
        auto *links = child<QWidget>(m_view, QStringLiteral("linksPanel"));
        links->show();
        // link1 opens a page under the content root; link5 asks for a gallery by title and list
        // file; link10 asks for mini game 5 and has no tool tip, unlike link6, which opens a new
        // window.
        click(child<Label>(links, QStringLiteral("link1")));
        QCOMPARE(m_content->opened(),
                 QStringList{QString::fromLatin1(FakeServices::kContentRoot) + QStringLiteral("links/irc-client.html")});
        click(child<Label>(links, QStringLiteral("link5")));
        QCOMPARE(galleries.count(), 1);
        QCOMPARE(galleries.first(), (QVariantList{QStringLiteral("Фоточки"), QStringLiteral("fotochki.txt")}));
        click(child<Label>(links, QStringLiteral("link10")));
        QCOMPARE(games.first().first().toInt(), 5);
        QVERIFY(child<Label>(links, QStringLiteral("link10"))->toolTip().isEmpty());
        QCOMPARE(child<Label>(links, QStringLiteral("link6"))->toolTip(), QStringLiteral("Откроется в новом окне"));
    }

    // A lost connection is said in the status line and tried again after
    // 2 s, then after twice as long each time.
    void lostConnectionIsShownAndTriedAgain()
    {
        joined();
        // This text must come back after the reconnect.
        label("statusLine")->setText(QStringLiteral("Игра в самом разгаре!"));
        // Losing the connection replaces the status text and starts the reconnect step at 2000 ms.
        Q_EMIT irc()->OnDisconnected(irc());
        QCOMPARE(label("statusLine")->text(), QStringLiteral("Соединение потеряно."));
        TimerStep *reconnect = step("reconnect");
        QVERIFY(reconnect->isEnabled());
        QCOMPARE(reconnect->interval(), 2000);
        // With a 1 s connect timeout, the attempt made at 2000 ms fails without a server, keeping
        // the lost text and doubling the interval to 4000.
        irc()->setConnectTimeout(1000);
        m_clock->advance(2000); // the server (none here) does not answer
        QCOMPARE(label("statusLine")->text(), QStringLiteral("Соединение потеряно."));
        QCOMPARE(reconnect->interval(), 4000);
        // Back in the channel: the status line says what it said before.
        joined();
        QCOMPARE(label("statusLine")->text(), QStringLiteral("Игра в самом разгаре!"));
        QVERIFY(!reconnect->isEnabled());
    }
};

// Widgets need a full QApplication, so QTEST_MAIN is used here.
QTEST_MAIN(LiveViewTest)
#include "tst_liveview.moc"
