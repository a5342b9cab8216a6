// The main window's wiring: its menu, fold and unfold, the mini-game list,
// the finished-games list and the hand-offs to the gallery and the results
// window, driven through clicks with the steps on a virtual clock.
#include "app/application.h"
#include "app/resultslist.h"
#include "app/tform1.h"
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <QTimer>

using namespace voreravu;
using namespace voreravu::test;

namespace {

const QColor kHoverGreen(0x89, 0xFE, 0xBE);
const QString kListError = QStringLiteral("Ошибка 101/2. Повторите попытку позднее.");

const char *const kMenuCaptions[] = {"Чекер", "Мини-игры", "Галерея", "Результаты", "Выход"};

QByteArray picture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x60, 0x40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray threeGames()
{
    return cp1251("Игра №1|11 февраля 2018|short1.txt|entire1.txt\r\n"
                  "Игра №2|18 февраля 2018|short2.txt|entire2.txt\r\n"
                  "Игра №3|25 февраля 2018|short3.txt|entire3.txt\r\n");
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_content;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<StepClock> m_clock;

    TForm1 *window() const { return &m_registry->form1(); }
    Label *menuCaption(int item) const { return child<Label>(window(), QStringLiteral("menuCaption%1").arg(item)); }
    Shape *menuFrame(int item) const { return child<Shape>(window(), QStringLiteral("menuFrame%1").arg(item)); }
    Label *menuLink() const { return child<Label>(window(), QStringLiteral("menuLink")); }
    Label *host() const { return child<Label>(window(), QStringLiteral("Host")); }
    QWidget *checker() const { return child<QWidget>(window(), QStringLiteral("checker")); }
    Label *liveLink() const { return child<Label>(window(), QStringLiteral("liveLink")); }
    // The live view exists once it has been opened.
    QWidget *liveView() const { return window()->findChild<QWidget *>(QStringLiteral("liveView")); }
    Label *liveViewLink(const char *name) const
    {
        return liveView() ? liveView()->findChild<Label *>(QString::fromLatin1(name)) : nullptr;
    }
    QWidget *miniGame(int entry) const { return child<QWidget>(window(), QStringLiteral("miniGame%1").arg(entry)); }
    QWidget *resultSlot(int slot) const { return child<QWidget>(window(), QStringLiteral("resultSlot%1").arg(slot)); }
    TimerStep *step(const char *name) const { return child<TimerStep>(window(), QString::fromLatin1(name)); }
    QWidget *topLevel(const char *className) const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QByteArray(w->metaObject()->className()) == QByteArray("voreravu::") + className)
                return w;
        return nullptr;
    }

    bool menuShown() const
    {
        for (int i = 1; i <= TForm1::kMenuItems; ++i)
            if (!menuCaption(i)->isVisible() || !menuFrame(i)->isVisible())
                return false;
        return true;
    }
    int visibleMiniGames() const
    {
        int n = 0;
        for (int i = 1; i <= TForm1::kMiniGames; ++i)
            n += miniGame(i)->isVisible() ? 1 : 0;
        return n;
    }
    int visibleSlots() const
    {
        int n = 0;
        for (int i = 1; i <= kResultSlotCount; ++i)
            n += resultSlot(i)->isVisible() ? 1 : 0;
        return n;
    }

    // Whatever happened, the window at rest shows either the whole menu and
    // nothing else, or one folded view with the "меню" link that leads back.
    QString deadEnd() const
    {
        if (liveView() && liveView()->isVisible()) {
            // The live view covers the window; its two links lead back.
            if (!liveViewLink("ordinaryLink")->isVisible() || !liveViewLink("liveMenuLink")->isVisible())
                return QStringLiteral("a live view without its links");
            return QString();
        }
        const bool checkerShown = checker()->isVisible();
        const bool gamesShown = visibleMiniGames() > 0;
        const bool resultsShown = visibleSlots() > 0 || host()->isVisible();
        const int views = int(checkerShown) + int(gamesShown) + int(resultsShown);
        if (menuShown()) {
            if (!liveLink()->isVisible())
                return QStringLiteral("a menu without the live view's link");
            return views == 0 && !menuLink()->isVisible() ? QString() : QStringLiteral("menu over a folded view");
        }
        if (liveLink()->isVisible())
            return QStringLiteral("the live view's link over a folded view");
        for (int i = 1; i <= TForm1::kMenuItems; ++i)
            if (menuCaption(i)->isVisible())
                return QStringLiteral("part of the menu");
        if (!menuLink()->isVisible())
            return QStringLiteral("no way back to the menu");
        if (views != 1)
            return QStringLiteral("%1 folded views at once").arg(views);
        if (gamesShown && visibleMiniGames() != TForm1::kMiniGames)
            return QStringLiteral("%1 of 5 mini-games").arg(visibleMiniGames());
        return QString();
    }

    void openResultsList()
    {
        click(menuCaption(4));
        QVERIFY(m_clock->settle());
    }

private Q_SLOTS:
    void init()
    {
        m_content = std::make_unique<FakeServices>();
        // The live view's pictures, loaded at start.
        m_content->serve(QStringLiteral("image1.png"), picture(QSize(345, 249)));
        m_content->serve(QStringLiteral("image2.png"), picture(QSize(345, 33)));
        m_registry = std::make_unique<Registry>(m_content->parts());
        window()->show();
        m_clock = std::make_unique<StepClock>(QList<QObject *>{window()});
        m_clock->advance(100);
    }

    void cleanup()
    {
        m_clock.reset();
        m_registry.reset();
        m_content.reset();
    }

    // The real start-up: the main window alone, the others after its first
    // paint; before they exist a click does nothing.
    void startUpMakesTheOtherWindowsAfterTheFirstPaint()
    {
        m_clock.reset();
        m_registry.reset();
        m_registry = std::make_unique<Registry>(m_content->parts(), Registry::Creation::AfterFirstPaint);
        QVERIFY(!m_registry->ready());
        QVERIFY(!topLevel("TForm2"));
        click(menuCaption(2));
        QVERIFY(!step("foldStep")->isEnabled());

        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(m_registry->ready());
        QVERIFY(topLevel("TForm10") && topLevel("TForm2") && topLevel("TForm7"));
        click(menuCaption(2));
        QVERIFY(step("foldStep")->isEnabled());
    }

    void windowHasItsClientAreaInsideAOnePixelBorder()
    {
        QCOMPARE(window()->size(), QSize(362, 527));
        QCOMPARE(child<QWidget>(window(), QStringLiteral("client"))->geometry(), QRect(1, 1, 360, 525));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Zozaza | Voreravu"));
        const int tops[] = {144, 192, 240, 288, 336};
        for (int i = 1; i <= TForm1::kMenuItems; ++i) {
            QCOMPARE(menuFrame(i)->geometry(), QRect(16, tops[i - 1], 329, 33));
            QCOMPARE(menuCaption(i)->y(), tops[i - 1] + 4);
            QCOMPARE(menuCaption(i)->text(), QString::fromUtf8(kMenuCaptions[i - 1]));
        }
        QVERIFY(!menuLink()->isVisible());
        QVERIFY(!host()->isVisible());
        QVERIFY(m_clock->running().isEmpty());
    }

    // Three lines in a window of outer height 527: 263.5 - 61.5 - 24 = 178.
    void resultsListPlacesItsSlotsAndHandsTheirFilesOn()
    {
        m_content->serve(QStringLiteral("results/list.txt"), threeGames());
        openResultsList();
        const int tops[] = {178, 227, 276};
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(resultSlot(i)->isVisible());
            QCOMPARE(resultSlot(i)->pos(), QPoint(32, tops[i - 1]));
        }
        QVERIFY(!resultSlot(4)->isVisible());
        QVERIFY(!host()->isVisible());
        const auto labels = resultSlot(2)->findChildren<Label *>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->text(), QStringLiteral("Игра №2"));
        QCOMPARE(labels[1]->text(), QStringLiteral("18 февраля 2018"));

        m_content->serve(QStringLiteral("results/entire2.txt"), cp1251("Полные результаты"));
        click(labels[1]);
        QWidget *results = topLevel("TForm10");
        QVERIFY(results->isVisible());
        // The results window loads the files of the slot clicked.
        StepClock resultsClock({results});
        QVERIFY(resultsClock.settle());
        QCOMPARE(m_content->fetchCount(QStringLiteral("results/entire2.txt")), 1);
        QCOMPARE(m_content->fetchCount(QStringLiteral("results/short2.txt")), 1);
        QVERIFY(m_clock->running().isEmpty());
    }

    void resultsListMessages_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << "serve" << QByteArray()
                                    << QStringLiteral("Результаты будут доступны после окончания игры.");
        QTest::newRow("no download") << "fail" << QByteArray() << kListError;
        QTest::newRow("unreadable file") << "no file" << QByteArray() << kListError;
        // A list that is there but whose first line has no four fields.
        QTest::newRow("first line short") << "serve" << cp1251("Игра №1|11 февраля 2018\r\n") << kListError;
        QTest::newRow("only a blank line") << "serve" << QByteArray("\r\n") << kListError;
    }
    void resultsListMessages()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const QString path = QStringLiteral("results/list.txt");
        if (how == QLatin1String("serve"))
            m_content->serve(path, body);
        else if (how == QLatin1String("fail"))
            m_content->failDownload(path);
        else
            m_content->leaveNoFile(path);
        openResultsList();
        QVERIFY(host()->isVisible());
        QCOMPARE(host()->text(), message);
        QCOMPARE(visibleSlots(), 0);
        QCOMPARE(deadEnd(), QString());
    }

    void lineWithoutFourFieldsEndsTheList()
    {
        m_content->serve(QStringLiteral("results/list.txt"), cp1251("A|1|s1.txt|e1.txt\r\nB|2\r\nC|3|s3.txt|e3.txt\r\n"));
        openResultsList();
        QVERIFY(resultSlot(1)->isVisible());
        QVERIFY(!resultSlot(2)->isVisible());
        QVERIFY(!resultSlot(3)->isVisible());
        QVERIFY(!host()->isVisible());
    }

    // A title too wide for its slot keeps its whole words and ends in "…".
    void longTitleEndsInAnEllipsis()
    {
        const QString title = QStringLiteral("Игра №12 большого весеннего турнира по буквам и словам");
        m_content->serve(QStringLiteral("results/list.txt"), cp1251(title + QStringLiteral("|1 марта|s.txt|e.txt")));
        openResultsList();
        Label *shown = resultSlot(1)->findChildren<Label *>().first();
        QVERIFY(shown->text().endsWith(QStringLiteral("…")));
        const QString kept = shown->text().chopped(1);
        QVERIFY(title.startsWith(kept));
        QCOMPARE(title.at(kept.size()), QLatin1Char(' ')); // cut between words
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->width());
    }

    // Back to the menu while the slots still appear one by one: none appears
    // over the menu.
    void backToTheMenuStopsTheCascade()
    {
        m_content->serve(QStringLiteral("results/list.txt"), threeGames());
        click(menuCaption(4));
        m_clock->advance(21 * 40 + 6 * 100 - 1); // the list step about to download
        QVERIFY(m_clock->running().contains(QStringLiteral("resultsListStep")));
        // The cascade pauses 50 ms after each slot; the link appears while the
        // first pause runs.
        QTimer::singleShot(10, this, [this] {
            menuLink()->show();
            click(menuLink());
        });
        m_clock->advance(2);
        QVERIFY(m_clock->settle());
        QCOMPARE(visibleSlots(), 0);
        QVERIFY(menuShown());
    }

    // Items vanish top to bottom at counts 16, 17, 18, 20, 21; the chosen
    // one blinks on odd counts below 10; the fold stops at 23.
    void foldHidesTheItemsAtTheirCounts()
    {
        const int hideAt[] = {16, 17, 18, 20, 21};
        click(menuCaption(2));
        TimerStep *fold = step("foldStep");
        for (int count = 1; count <= 23; ++count) {
            fold->tick();
            for (int i = 1; i <= TForm1::kMenuItems; ++i) {
                QCOMPARE(menuCaption(i)->isVisible(), count < hideAt[i - 1]);
                QCOMPARE(menuFrame(i)->isVisible(), count < hideAt[i - 1]);
            }
            if (count < 10) {
                const QColor expected = count % 2 == 1 ? kHoverGreen : QColor(Qt::white);
                QCOMPARE(menuFrame(2)->brushColor(), expected);
            }
        }
        QVERIFY(!fold->isEnabled());
        QVERIFY(step("miniGameListStep")->isEnabled());
        QVERIFY(step("menuLinkStep")->isEnabled());
    }

    // One entry per tick; once all five are shown the list rests, and a
    // second visit shows them one by one again.
    void miniGameListShowsOneEntryPerTickThenRests()
    {
        for (int visit = 1; visit <= 2; ++visit) {
            click(menuCaption(2));
            m_clock->advance(23 * 40);
            TimerStep *list = step("miniGameListStep");
            QCOMPARE(visibleMiniGames(), 0);
            for (int count = 1; count <= 5; ++count) {
                m_clock->advance(100);
                QCOMPARE(visibleMiniGames(), count);
                QCOMPARE(miniGame(count)->geometry(), QRect(32, 48 + 88 * (count - 1), 297, 81));
            }
            QVERIFY(!list->isEnabled());
            QVERIFY(m_clock->settle());
            QVERIFY(menuLink()->isVisible());
            click(menuLink());
            QVERIFY(m_clock->settle());
            QVERIFY(menuShown());
        }
    }

    void miniGameEntriesOpenTheirWindows_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("anagrams") << 1 << "TForm3";
        QTest::newRow("decoder") << 2 << "TForm4";
        QTest::newRow("vocabulary") << 3 << "TForm5";
        QTest::newRow("questions") << 4 << "TForm6";
        QTest::newRow("trial") << 5 << "TForm7";
    }
    void miniGameEntriesOpenTheirWindows()
    {
        QFETCH(int, entry);
        QFETCH(QString, window);
        click(menuCaption(2));
        QVERIFY(m_clock->settle());
        const auto labels = miniGame(entry)->findChildren<Label *>();
        QCOMPARE(labels.size(), 2);
        click(labels[entry % 2]); // the title or the description
        QVERIFY(topLevel(window.toLatin1().constData())->isVisible());
    }

    // The unfold brings the items back at 8, 9, 10, 12, 13 and stops at 14;
    // after it every folded view is gone and nothing blinks.
    void unfoldBringsTheMenuBack()
    {
        const int showAt[] = {8, 9, 10, 12, 13};
        click(menuCaption(2));
        QVERIFY(m_clock->settle());
        QVERIFY(menuLink()->isVisible());

        click(menuLink());
        QCOMPARE(visibleMiniGames(), 0);
        TimerStep *unfold = step("unfoldStep");
        for (int count = 1; count <= 14; ++count) {
            unfold->tick();
            QVERIFY(!menuLink()->isVisible());
            for (int i = 1; i <= TForm1::kMenuItems; ++i)
                QCOMPARE(menuCaption(i)->isVisible(), count >= showAt[i - 1]);
        }
        QVERIFY(!unfold->isEnabled());
        for (int i = 1; i <= TForm1::kMenuItems; ++i) {
            QCOMPARE(menuFrame(i)->brushColor(), QColor(Qt::white));
            QCOMPARE(menuCaption(i)->textColor(), QColor(Qt::black));
        }
    }

    void clickDuringAFoldRestartsItWithTheNewSection()
    {
        click(menuCaption(1));
        m_clock->advance(5 * 40);
        TimerStep *opening = child<TimerStep>(window(), QStringLiteral("checkerOpening"));
        QVERIFY(opening->isEnabled());
        click(menuCaption(4));
        // The checker that was about to open stays closed under the new view.
        QVERIFY(!opening->isEnabled());
        QCOMPARE(step("foldStep")->count(), 0);
        m_clock->advance(20 * 40);
        QVERIFY(!step("resultsListStep")->isEnabled());
        m_clock->advance(40);
        QVERIFY(step("resultsListStep")->isEnabled());
        QVERIFY(m_clock->settle());
        QVERIFY(!checker()->isVisible());
        QCOMPARE(deadEnd(), QString());
    }

    // Any sequence of menu clicks, at any moment of a fold or an unfold,
    // ends where the player can go on: the whole menu, or one folded view
    // with its "меню" link; and then no step of the window runs.
    void everyClickSequenceEndsWhereThePlayerCanGoOn_data()
    {
        // Menu items 1..4, 0 for the "меню" link; 5 the "расширенный вид"
        // link, 6 and 7 the live view's "обычный вид" and "меню" links.
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QList<int>>("delays");  // virtual time before each click, ms
        const char *names[] = {"меню", "Чекер", "Мини-игры", "Галерея", "Результаты", "расширенный вид",
                               "обычный вид", "меню живого вида"};
        // A second click while the first item's fold runs, at several counts.
        for (int first : {1, 2, 4}) {
            for (int second : {1, 2, 3, 4}) {
                for (int count : {1, 5, 10, 15, 16, 19, 20, 21}) {
                    QTest::addRow("%s, %s at fold count %d", names[first], names[second], count)
                        << QList<int>{first, second} << QList<int>{0, count * 40};
                }
            }
        }
        // Back to the menu, then an item while the menu comes back.
        for (int first : {1, 2, 4}) {
            for (int item : {1, 2, 3, 4}) {
                for (int count : {8, 10, 12, 13, 14}) {
                    QTest::addRow("%s, меню, %s at unfold count %d", names[first], names[item], count)
                        << QList<int>{first, 0, item} << QList<int>{0, 4000, count * 40 + 60};
                }
            }
        }
        // The live view: opened from the menu, left by either of its links,
        // and opened again while the menu comes back.
        for (int back : {6, 7}) {
            QTest::addRow("%s, %s", names[5], names[back]) << QList<int>{5, back} << QList<int>{0, 300};
            QTest::addRow("%s, %s, %s, Мини-игры", names[5], names[back], names[5])
                << QList<int>{5, back, 5, 2} << QList<int>{0, 300, 300, 300};
            for (int first : {1, 2, 4}) {
                QTest::addRow("%s, меню, %s, %s", names[first], names[5], names[back])
                    << QList<int>{first, 0, 5, back} << QList<int>{0, 4000, 600, 300};
            }
        }
        QTest::addRow("%s, then Чекер at once", names[5]) << QList<int>{5, 1} << QList<int>{0, 0};
        // A gallery click on its own, and three quick clicks in a row.
        QTest::newRow("Галерея alone") << QList<int>{3} << QList<int>{0};
        QTest::newRow("Мини-игры, Галерея, Результаты") << QList<int>{2, 3, 4} << QList<int>{0, 200, 200};
        QTest::newRow("Результаты, Галерея, Галерея") << QList<int>{4, 3, 3} << QList<int>{0, 400, 40};
        QTest::newRow("Чекер, меню, Галерея, Мини-игры")
            << QList<int>{1, 0, 3, 2} << QList<int>{0, 4000, 600, 50};
    }
    void everyClickSequenceEndsWhereThePlayerCanGoOn()
    {
        QFETCH(QList<int>, targets);
        QFETCH(QList<int>, delays);
        m_content->serve(QStringLiteral("results/list.txt"), threeGames());
        for (qsizetype i = 0; i < targets.size(); ++i) {
            m_clock->advance(delays[i]);
            QWidget *target = nullptr;
            switch (targets[i]) {
            case 0: target = menuLink(); break;
            case 5: target = liveLink(); break;
            case 6: target = liveViewLink("ordinaryLink"); break;
            case 7: target = liveViewLink("liveMenuLink"); break;
            default: target = menuCaption(targets[i]); break;
            }
            // The player clicks only what is there, and not under the live view.
            const bool covered = liveView() && liveView()->isVisible() && targets[i] < 6;
            if (target && target->isVisible() && !covered)
                click(target);
        }
        // The live view's own steps (a view at rest runs none) are not the
        // main window's.
        QVERIFY2(m_clock->settle(), qPrintable(m_clock->running().join(QLatin1Char(' '))));
        QCOMPARE(deadEnd(), QString());
        QVERIFY(m_clock->running().isEmpty());
    }

    void menuHoverPaintsCaptionAndFrame()
    {
        Q_EMIT menuCaption(3)->entered();
        QCOMPARE(menuCaption(3)->textColor(), QColor(0x00, 0x00, 0x80));
        QCOMPARE(menuFrame(3)->brushColor(), kHoverGreen);
        Q_EMIT menuCaption(3)->left();
        QCOMPARE(menuCaption(3)->textColor(), QColor(Qt::black));
        QCOMPARE(menuFrame(3)->brushColor(), QColor(Qt::white));
    }

    void galleryOpensWithTheBackstageList()
    {
        click(menuCaption(3));
        QVERIFY(!step("foldStep")->isEnabled());
        m_clock->advance(100);
        QWidget *gallery = topLevel("TForm2");
        QVERIFY(gallery->isVisible());
        QCOMPARE(child<Label>(gallery, QStringLiteral("Label5"))->text(), QStringLiteral("Бэкстейджи"));
        QCOMPARE(child<Label>(gallery, QStringLiteral("Label6"))->text(),
                 QString::fromLatin1(FakeServices::kContentRoot) + QStringLiteral("backstages.txt"));
        QVERIFY(menuShown());
    }

    void exitClosesTheWindowWithoutAFold()
    {
        click(menuCaption(5));
        QVERIFY(!window()->isVisible());
        QVERIFY(!step("foldStep")->isEnabled());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
