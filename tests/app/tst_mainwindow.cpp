#include "app/application.h"
#include "core/contentfetch.h"
#include "app/tform1.h"
#include "live/ticketcheckerview.h"
#include "minigames/tform3.h"
#include "tests/support/httpfixture.h"
#include "trial/tform7.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;
using test::HttpFixture;

namespace {

const QColor kHoverGreen(0x89, 0xFE, 0xBE);

QByteArray cp1251(const char *utf8)
{
    // The list files are Windows-1251 on the server.
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const ushort u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u >= 0x0410 && u <= 0x044F)
            out.append(char(0xC0 + (u - 0x0410)));
        else if (u == 0x2116)
            out.append(char(0xB9)); // №
        else
            out.append('?');
    }
    return out;
}

void tickTimes(TimerStep *step, int times)
{
    for (int i = 0; i < times; ++i)
        step->tick();
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<HttpFixture> m_server;
    std::unique_ptr<Forms> m_forms;

    TForm1 *window() const { return m_forms->form1(); }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    // The fold to the results list, then the list step up to its download.
    void openResultsList()
    {
        click(window()->menuItem(3).caption);
        tickTimes(window()->foldStep(), 23);
        QVERIFY(window()->resultsListStep()->isEnabled());
        tickTimes(window()->resultsListStep(), 6);
    }

private Q_SLOTS:
    void init()
    {
        SetProgramFolderForTesting(m_folder.path());
        m_server = std::make_unique<HttpFixture>();
        SetContentRootForTesting(m_server->url(QStringLiteral("/")));
        m_forms = std::make_unique<Forms>();
        window()->show();
    }

    void cleanup()
    {
        m_forms.reset();
        m_server.reset();
        SetContentRootForTesting(QString());
    }

    void windowHasItsClientAreaInsideAOnePixelBorder()
    {
        QCOMPARE(window()->size(), QSize(362, 527));
        QCOMPARE(window()->clientArea()->geometry(), QRect(1, 1, 360, 525));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Zozaza | Voreravu"));
        const int tops[] = {144, 192, 240, 288, 336};
        for (int i = 0; i < TForm1::kMenuItems; ++i) {
            QCOMPARE(window()->menuItem(i).frame->geometry(), QRect(16, tops[i], 329, 33));
            QCOMPARE(window()->menuItem(i).caption->y(), tops[i] + 4);
        }
        QVERIFY(!window()->menuLink()->isVisible());
        QVERIFY(!window()->Host->isVisible());
    }

    // Three lines in a window of outer height 527: 263.5 - 61.5 - 24 = 178.
    void resultsListPlacesItsSlotsAndHandsTheirFilesOn()
    {
        m_server->route(QStringLiteral("/results/list.txt"),
                        {200, cp1251("Игра №1|11 февраля 2018|short1.txt|entire1.txt\r\n"
                                     "Игра №2|18 февраля 2018|short2.txt|entire2.txt\r\n"
                                     "Игра №3|25 февраля 2018|short3.txt|entire3.txt\r\n")});
        openResultsList();
        const int tops[] = {178, 227, 276};
        for (int i = 0; i < 3; ++i) {
            const TForm1::ResultSlot &slot = window()->resultSlot(i);
            QVERIFY(slot.panel->isVisible());
            QCOMPARE(slot.panel->pos(), QPoint(32, tops[i]));
            QCOMPARE(slot.frame->penColor(), QColor(0x00, 0x80, 0x00));
        }
        QCOMPARE(window()->resultSlot(1).title->text(), QStringLiteral("Игра №2"));
        QCOMPARE(window()->resultSlot(1).date->text(), QStringLiteral("18 февраля 2018"));
        for (int i = 3; i < TForm1::kResultSlots; ++i)
            QVERIFY(!window()->resultSlot(i).panel->isVisible());
        QVERIFY(!window()->Host->isVisible());

        click(window()->resultSlot(1).date);
        TForm10 *results = m_forms->form10();
        QCOMPARE(results->Label83->text(), QStringLiteral("short2.txt"));
        QCOMPARE(results->Label84->text(), QStringLiteral("entire2.txt"));
        QVERIFY(results->isVisible());
        QVERIFY(results->Timer1->isEnabled());
    }

    void firstSlotTop_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("top");
        QTest::newRow("one line") << 527 << 1 << 235;   // 263.5 - 20.5 - 8 = 235
        QTest::newRow("three lines") << 527 << 3 << 178;
        QTest::newRow("seven lines") << 527 << 7 << 64; // 263.5 - 143.5 - 56
        QTest::newRow("half pixel truncated") << 526 << 2 << 206; // 263 - 41 - 16
    }
    void firstSlotTop()
    {
        QFETCH(int, height);
        QFETCH(int, lines);
        QFETCH(int, top);
        QCOMPARE(TForm1::firstResultSlotTop(height, lines), top);
    }

    void resultsListMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << 200 << QByteArray()
                                    << QStringLiteral("Результаты будут доступны после окончания игры.");
        QTest::newRow("missing list") << 404 << QByteArray("<html>404</html>")
                                      << QStringLiteral("Ошибка 101/2. Повторите попытку позднее.");
        QTest::newRow("server error") << 500 << QByteArray("Игра|1|2|3")
                                      << QStringLiteral("Ошибка 101/2. Повторите попытку позднее.");
    }
    void resultsListMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_server->route(QStringLiteral("/results/list.txt"), {status, body});
        openResultsList();
        QVERIFY(window()->Host->isVisible());
        QCOMPARE(window()->Host->text(), message);
        for (int i = 0; i < TForm1::kResultSlots; ++i)
            QVERIFY(!window()->resultSlot(i).panel->isVisible());
    }

    void unreachableServerShowsTheListError()
    {
        m_server.reset(); // nothing listens there any more
        openResultsList();
        QCOMPARE(window()->Host->text(), QStringLiteral("Ошибка 101/2. Повторите попытку позднее."));
    }

    void lineWithoutFourFieldsEndsTheList()
    {
        m_server->route(QStringLiteral("/results/list.txt"),
                        {200, cp1251("A|1|s1.txt|e1.txt\r\nB|2\r\nC|3|s3.txt|e3.txt\r\n")});
        openResultsList();
        QVERIFY(window()->resultSlot(0).panel->isVisible());
        QVERIFY(!window()->resultSlot(1).panel->isVisible());
        QVERIFY(!window()->resultSlot(2).panel->isVisible());
    }

    // Items vanish top to bottom at counts 16, 17, 18, 20, 21; the chosen
    // one blinks on odd counts below 10; the fold stops at 23.
    void foldHidesTheItemsAtTheirCounts()
    {
        const int hideAt[] = {16, 17, 18, 20, 21};
        click(window()->menuItem(1).caption);
        QCOMPARE(window()->section(), TForm1::Section::MiniGames);
        for (int count = 1; count <= 23; ++count) {
            window()->foldStep()->tick();
            for (int i = 0; i < TForm1::kMenuItems; ++i) {
                QCOMPARE(window()->menuItem(i).caption->isVisible(), count < hideAt[i]);
                QCOMPARE(window()->menuItem(i).frame->isVisible(), count < hideAt[i]);
            }
            if (count < 10) {
                const QColor expected = count % 2 == 1 ? kHoverGreen : QColor(Qt::white);
                QCOMPARE(window()->menuItem(1).frame->brushColor(), expected);
            }
        }
        QVERIFY(!window()->foldStep()->isEnabled());
        QVERIFY(window()->miniGameListStep()->isEnabled());
        QVERIFY(window()->menuLinkStep()->isEnabled());
    }

    void miniGameListShowsOneEntryPerTick()
    {
        click(window()->menuItem(1).caption);
        tickTimes(window()->foldStep(), 23);
        for (int count = 1; count <= 5; ++count) {
            window()->miniGameListStep()->tick();
            for (int i = 0; i < TForm1::kMiniGames; ++i)
                QCOMPARE(window()->miniGameEntry(i).panel->isVisible(), i < count);
        }
        for (int i = 0; i < TForm1::kMiniGames; ++i) {
            QCOMPARE(window()->miniGameEntry(i).panel->geometry(), QRect(32, 48 + 88 * i, 297, 81));
            QCOMPARE(window()->miniGameEntry(i).frame->width(), 297);
        }
        click(window()->miniGameEntry(4).description);
        QVERIFY(m_forms->form7()->isVisible());
        click(window()->miniGameEntry(0).title);
        QVERIFY(m_forms->form3()->isVisible());
    }

    // The unfold brings the items back at 8, 9, 10, 12, 13 and stops at 14;
    // after it every folded view is gone and nothing blinks.
    void unfoldBringsTheMenuBack()
    {
        const int showAt[] = {8, 9, 10, 12, 13};
        click(window()->menuItem(1).caption);
        tickTimes(window()->foldStep(), 23);
        tickTimes(window()->miniGameListStep(), 5);
        window()->menuLinkStep()->tick();
        QVERIFY(window()->menuLink()->isVisible());

        click(window()->menuLink());
        for (int i = 0; i < TForm1::kMiniGames; ++i)
            QVERIFY(!window()->miniGameEntry(i).panel->isVisible());
        for (int count = 1; count <= 14; ++count) {
            window()->unfoldStep()->tick();
            QVERIFY(!window()->menuLink()->isVisible());
            for (int i = 0; i < TForm1::kMenuItems; ++i)
                QCOMPARE(window()->menuItem(i).caption->isVisible(), count >= showAt[i]);
        }
        QVERIFY(!window()->unfoldStep()->isEnabled());
        for (int i = 0; i < TForm1::kMenuItems; ++i) {
            QCOMPARE(window()->menuItem(i).frame->brushColor(), QColor(Qt::white));
            QCOMPARE(window()->menuItem(i).caption->textColor(), QColor(Qt::black));
        }
    }

    void clickDuringAFoldRestartsItWithTheNewSection()
    {
        click(window()->menuItem(0).caption);
        tickTimes(window()->foldStep(), 5);
        QCOMPARE(window()->section(), TForm1::Section::Checker);
        QVERIFY(window()->checkerView()->openingStep()->isEnabled());
        click(window()->menuItem(3).caption);
        // The checker that was about to open stays closed under the new view.
        QVERIFY(!window()->checkerView()->openingStep()->isEnabled());
        QCOMPARE(window()->foldStep()->count(), 0);
        QCOMPARE(window()->section(), TForm1::Section::Results);
        tickTimes(window()->foldStep(), 20);
        QVERIFY(!window()->resultsListStep()->isEnabled());
        window()->foldStep()->tick();
        QVERIFY(window()->resultsListStep()->isEnabled());
        QCOMPARE(window()->resultsListStep()->count(), 0);
    }

    void menuHoverPaintsCaptionAndFrame()
    {
        const TForm1::MenuItem &item = window()->menuItem(2);
        Q_EMIT item.caption->entered();
        QCOMPARE(item.caption->textColor(), QColor(0x00, 0x00, 0x80));
        QCOMPARE(item.frame->brushColor(), kHoverGreen);
        Q_EMIT item.caption->left();
        QCOMPARE(item.caption->textColor(), QColor(Qt::black));
        QCOMPARE(item.frame->brushColor(), QColor(Qt::white));
    }

    void galleryOpensWithTheBackstageList()
    {
        click(window()->menuItem(2).caption);
        QCOMPARE(window()->section(), TForm1::Section::Gallery);
        QVERIFY(!window()->foldStep()->isEnabled());
        window()->galleryStep()->tick();
        TForm2 *gallery = m_forms->form2();
        QVERIFY(gallery->isVisible());
        QCOMPARE(gallery->Label5->text(), QStringLiteral("Бэкстейджи"));
        QCOMPARE(gallery->Label6->text(), m_server->url(QStringLiteral("/backstages.txt")));
        QVERIFY(window()->menuItem(2).caption->isVisible());
    }

    void exitClosesTheWindowWithoutAFold()
    {
        click(window()->menuItem(4).caption);
        QVERIFY(!window()->isVisible());
        QVERIFY(!window()->foldStep()->isEnabled());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
