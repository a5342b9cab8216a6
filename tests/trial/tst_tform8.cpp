// The prize window: glyph loading, both rows laid out from the amounts, the
// million picture, the see-through black, a click that closes it.
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "trial/tform8.h"
#include "widgets/controls.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

// Glyph file names, indexed by glyph number minus one: glyphs 1 to 9 are the digits 1 to 9, glyph
// 10 is the digit 0, and glyphs 11 and 12 keep the names they have here.
const char *const kNames[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "zpt", "rub"};

// Glyph g's picture in each set: a width of its own kind, and a colour that
// says which glyph and which set it is.
QSize glyphSize(int g, bool large)
{
    // Three width classes, so a wrongly chosen glyph lands at a wrong left. Glyphs 1 to 10 are 30
    // wide in the medium set and 44 in the large set, glyph 11 is 12 or 16, and glyph 12 is 34 or
    // 50; medium glyphs are 40 high and large ones 60.
    const int width = g <= 10 ? (large ? 44 : 30) : g == 11 ? (large ? 16 : 12) : (large ? 50 : 34);
    return {width, large ? 60 : 40};
}
QColor glyphColor(int g, bool large)
{
    // The red channel is 20 times the glyph number, so glyphs 1 to 12 give 20 to 240, all distinct
    // and within 0 to 255. The green channel tells the two sets apart, so one pixel identifies
    // both glyph and set.
    return QColor(g * 20, large ? 200 : 100, 50);
}

QString glyphPath(int g, bool large)
{
    // For example glyphPath(10, false) gives trial/digits_m/0.png; paths stay relative, and
    // fetched() reports them with FakeServices::kContentRoot in front.
    return QStringLiteral("trial/%1/%2.png").arg(large ? "digits_xl" : "digits_m", kNames[g - 1]);
}

// A shown place: its glyph, its left, from which the expected geometry follows.
struct Place {
    int glyph;
    int left;
};

} // namespace

// Registers the list type so QTest::addColumn and QFETCH can carry a whole expected row through
// the data tables.
Q_DECLARE_METATYPE(QList<Place>)

class TForm8Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm8> m_form;

    template <typename T>
    T *child(const QString &name) const
    {
        return test::require<T>(m_form.get(), name);
    }
    // As the tests use them, Image1 holds the background, Image2 to Image13 the medium set,
    // Image14 to Image25 the large set, Image26 to Image37 the winnings row and Image38 to Image49
    // the total row.
    Picture *place(int image) const { return child<Picture>(QStringLiteral("Image%1").arg(image)); }
    TimerStep *timer(const char *name) const { return child<TimerStep>(QLatin1String(name)); }

    void serveGlyphs()
    {
        // Each glyph of both sets is served with its own size and colour; tests that need a broken
        // glyph override one path afterwards.
        for (int g = 1; g <= 12; ++g) {
            m_fake->serve(glyphPath(g, false), test::png(glyphSize(g, false), glyphColor(g, false)));
            m_fake->serve(glyphPath(g, true), test::png(glyphSize(g, true), glyphColor(g, true)));
        }
    }
    void loadGlyphs()
    {
        // A single tick of Timer1 is expected to do the whole loading, so all fetches have
        // happened once this helper returns.
        m_form->loadGlyphs();
        QVERIFY(timer("Timer1")->isEnabled());
        timer("Timer1")->tick();
    }
    void showAmounts(const QString &winnings, const QString &total, bool million = false)
    {
        m_form->showAmounts(winnings, total, million);
        // showAmounts alone does not finish the layout: the StepClock runs the form's stepped
        // timers, and settle has to succeed before the rows are checked.
        test::StepClock clock({m_form.get()});
        QVERIFY(clock.settle());
    }

    // The places from the first image on show these glyphs at these lefts
    // and the given top, each sized to its glyph; the rest of the row is hidden.
    void checkRow(int firstImage, const QList<Place> &expected, bool large, int top)
    {
        // Every row has twelve places, and places past the expected glyphs must be hidden, which
        // is how stale places from an earlier layout are caught.
        for (int i = 0; i < 12; ++i) {
            Picture *p = place(firstImage + i);
            if (i >= expected.size()) {
                QVERIFY2(p->isHidden(), qPrintable(p->objectName()));
                continue;
            }
            const Place &e = expected[i];
            QVERIFY2(!p->isHidden(), qPrintable(p->objectName()));
            QCOMPARE(p->geometry(), QRect(QPoint(e.left, top), glyphSize(e.glyph, large)));
            // The top-left pixel's colour shows which glyph, from which set, was put in the place.
            QCOMPARE(p->image().pixelColor(0, 0), glyphColor(e.glyph, large));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        // Glyphs are served before the form is built, so a test only has to change the paths it
        // wants broken.
        serveGlyphs();
        m_form = std::make_unique<TForm8>(m_fake->services());
    }

    void cleanup()
    {
        // The form goes first because it was built from m_fake->services().
        m_form.reset();
        m_fake.reset();
    }

    void window()
    {
        QVERIFY(m_form->windowFlags() & Qt::FramelessWindowHint);
        // Every picture in these tests is 568 by 357, and half of 568 gives 284, the centre the
        // rows are laid out around.
        QCOMPARE(m_form->size(), QSize(568, 357));
        // At rest: nothing runs before the trial window starts a step.
        QCOMPARE(test::StepClock({m_form.get()}).running(), QStringList{});
    }

    // Medium glyphs from digits_m, then large from digits_xl, in glyph order.
    void glyphLoading()
    {
        loadGlyphs();
        QStringList expected;
        for (const bool large : {false, true}) {
            for (int g = 1; g <= 12; ++g)
                expected << QString::fromLatin1(FakeServices::kContentRoot) + glyphPath(g, large);
        }
        // The fetch order is checked exactly: medium glyphs 1 to 12, then large glyphs 1 to 12.
        QCOMPARE(m_fake->fetched(), expected);
        for (int g = 1; g <= 12; ++g) {
            QCOMPARE(place(1 + g)->image().pixelColor(0, 0), glyphColor(g, false));
            QCOMPARE(place(13 + g)->image().pixelColor(0, 0), glyphColor(g, true));
            // Loading only fills the glyph library places, and none of them is shown until amounts
            // are laid out.
            QVERIFY(place(1 + g)->isHidden());
            QVERIFY(place(13 + g)->isHidden());
        }
    }

    void glyphsLoadOncePerRun()
    {
        loadGlyphs();
        m_form->loadGlyphs();
        // A second call neither restarts Timer1 nor fetches again, so the count stays at 24.
        QVERIFY(!timer("Timer1")->isEnabled());
        QCOMPARE(m_fake->fetched().size(), 24);
    }

    void glyphFailures_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fetches");
        // fetches counts the failing glyph itself: medium glyph 5 stops after 5 fetches, medium
        // glyph 12 after 12, and large glyph 11 after the 12 medium ones plus 11, that is 23.
        QTest::newRow("medium 5") << glyphPath(5, false) << false << QStringLiteral("Ошибка подключения. 999/0.") << 5;
        QTest::newRow("medium sign") << glyphPath(12, false) << false << QStringLiteral("Ошибка подключения. 999/0.") << 12;
        QTest::newRow("large comma") << glyphPath(11, true) << false << QStringLiteral("Ошибка подключения. 998/0.") << 23;
        // A cancelled download stops loading at the first large glyph, after 13 fetches, but emits
        // no failure.
        QTest::newRow("cancelled") << glyphPath(1, true) << true << QString() << 13;
    }
    // The first glyph that fails ends the loading with its set's text.
    void glyphFailures()
    {
        QFETCH(QString, broken);
        QFETCH(bool, cancelled);
        QFETCH(QString, message);
        QFETCH(int, fetches);
        if (cancelled)
            m_fake->cancelDownload(broken);
        else
            m_fake->failDownload(broken);
        QSignalSpy failures(m_form.get(), &TForm8::failure);
        loadGlyphs();
        QCOMPARE(m_fake->fetched().size(), fetches);
        if (cancelled) {
            QCOMPARE(failures.count(), 0);
            return;
        }
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), message);
        // The second argument is false for glyph failures; the failure for the million picture
        // carries true.
        QCOMPARE(failures.at(0).at(1).toBool(), false);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("winnings");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QList<Place>>("winningsRow");
        QTest::addColumn<bool>("largeTotal");
        QTest::addColumn<QList<Place>>("totalRow");
        // Winnings, medium, top 107, 1 pixel overlap: n = 2, S = 30 + 34:
        // x = 1 + 284 - 32 = 253.
        const QList<Place> zero{{10, 253}, {12, 282}};
        // Total, large, top 224, 3 pixels overlap: h = 8, round(12) = 12,
        // S = 6 x 44 + 16 + 50 = 330: x = 12 + 284 - 165 = 131.
        const QList<Place> nines{{9, 131}, {9, 172}, {9, 213}, {11, 254}, {9, 267}, {9, 308}, {9, 349}, {12, 390}};
        // Total, medium, top 230: h = 10, 15, S = 7 x 30 + 2 x 12 + 34 = 268:
        // x = 15 + 284 - 134 = 165.
        const QList<Place> million{{1, 165}, {11, 192}, {10, 201}, {10, 228}, {10, 255},
                                   {11, 282}, {10, 291}, {10, 318}, {10, 345}, {12, 372}};
        // Every row follows one rule: the first left is round(h × overlap / 2) + 284 − S/2, and
        // each next left is the previous left plus its width minus the overlap. After 253 the sign
        // comes at 253 + 30 − 1 = 282. A total of 999,999 uses the large set, while 1,000,000 uses
        // medium glyphs six pixels lower.
        QTest::newRow("0 and 999,999") << QStringLiteral("0") << QStringLiteral("999,999") << zero << true << nines;
        QTest::newRow("1,000,000 in medium glyphs") << QStringLiteral("0") << QStringLiteral("1,000,000") << zero
                                                    << false << million;
        // Trailing blanks move no place, yet the labels show the amounts exactly as given, blank
        // included.
        QTest::newRow("a blank takes no place") << QStringLiteral("0 ") << QStringLiteral("999,999 ") << zero
                                                << true << nines;
        // Winnings 1,000,000 in medium: n = 10, 5, S = 268: x = 5 + 284 - 134 = 155.
        QTest::newRow("winnings of a million")
            << QStringLiteral("1,000,000") << QStringLiteral("1,000,000")
            << QList<Place>{{1, 155}, {11, 184}, {10, 195}, {10, 224}, {10, 253},
                            {11, 282}, {10, 293}, {10, 322}, {10, 351}, {12, 380}}
            << false << million;
        // Fourteen glyphs do not fit twelve places: the commas go. h = 11,
        // round(16.5) = 16, S = 10 x 30 + 34 = 334: x = 16 + 284 - 167 = 133.
        QList<Place> billion{{1, 133}};
        // Every glyph here is 30 wide, so each left is 30 − 3 = 27 past the one before.
        for (int i = 1; i <= 9; ++i)
            billion.append({10, 133 + 27 * i});
        // The sign follows the tenth digit at 133 + 270 = 403.
        billion.append({12, 133 + 27 * 10});
        QTest::newRow("a billion without commas") << QStringLiteral("0") << QStringLiteral("1,000,000,000") << zero
                                                  << false << billion;
    }
    void rows()
    {
        QFETCH(QString, winnings);
        QFETCH(QString, total);
        QFETCH(QList<Place>, winningsRow);
        QFETCH(bool, largeTotal);
        QFETCH(QList<Place>, totalRow);
        loadGlyphs();
        showAmounts(winnings, total);
        // Winnings are always medium glyphs at top 107 from Image26. The total starts at Image38,
        // at top 224 in large glyphs or 230 in medium ones.
        checkRow(26, winningsRow, false, 107);
        checkRow(38, totalRow, largeTotal, largeTotal ? 224 : 230);
        QCOMPARE(child<Label>(QStringLiteral("Label4"))->text(), winnings);
        QCOMPARE(child<Label>(QStringLiteral("Label5"))->text(), total);
    }

    // A later game's shorter amounts leave none of the earlier places shown.
    void aNewLayoutHidesTheOldPlaces()
    {
        loadGlyphs();
        showAmounts(QStringLiteral("1,000,000"), QStringLiteral("1,000,000"));
        showAmounts(QStringLiteral("0"), QStringLiteral("0"));
        // The million layout used ten places in each row, so this second call must hide places 3
        // to 10 of both rows.
        checkRow(26, {{10, 253}, {12, 282}}, false, 107);
        // h = 2: round(3) = 3, S = 44 + 50 = 94: x = 3 + 284 - 47 = 240.
        checkRow(38, {{10, 240}, {12, 281}}, true, 224);
    }

    // Black is see-through: the window keeps only the background's other pixels.
    void blackIsSeeThrough()
    {
        QImage background(568, 357, QImage::Format_RGB32);
        background.fill(QColor(30, 30, 120));
        // The left 40 columns are pure black, so x 0 to 39 fall outside the mask and x 40 is the
        // first column inside.
        QPainter(&background).fillRect(0, 0, 40, 357, Qt::black);
        // Only exact black is cut out: a pixel of (1, 0, 0) stays inside the mask.
        background.setPixelColor(300, 200, QColor(1, 0, 0)); // near black stays
        m_form->setBackground(QPixmap::fromImage(background));
        QVERIFY(!m_form->mask().isEmpty());
        QVERIFY(!m_form->mask().contains(QPoint(10, 100)));
        QVERIFY(!m_form->mask().contains(QPoint(39, 356)));
        QVERIFY(m_form->mask().contains(QPoint(40, 100)));
        QVERIFY(m_form->mask().contains(QPoint(300, 200)));
        QVERIFY(m_form->mask().contains(QPoint(567, 356)));
        // Image1 still shows the whole background; the mask only changes which parts of the window
        // exist.
        QCOMPARE(child<Picture>(QStringLiteral("Image1"))->image().pixelColor(100, 100), QColor(30, 30, 120));
    }

    void millionPicture()
    {
        QImage million(568, 357, QImage::Format_RGB32);
        million.fill(QColor(200, 30, 40));
        QPainter(&million).fillRect(500, 0, 68, 357, Qt::black);
        m_fake->serve(QStringLiteral("trial/win_million.png"), test::png(million));
        loadGlyphs();
        // Without the million flag the picture is not fetched, even for a total just under a
        // million.
        showAmounts(QStringLiteral("0"), QStringLiteral("999,999"), false);
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/win_million.png")), 0);
        // With the flag set the picture is fetched exactly once and replaces the background. Its
        // black strip at x 500 to 567 becomes see-through, just as black does in setBackground.
        showAmounts(QStringLiteral("25,000"), QStringLiteral("1,024,999"), true);
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/win_million.png")), 1);
        QCOMPARE(child<Picture>(QStringLiteral("Image1"))->image().pixelColor(10, 10), QColor(200, 30, 40));
        QVERIFY(!m_form->mask().contains(QPoint(520, 10)));
        QVERIFY(m_form->mask().contains(QPoint(10, 10)));
        // The local file is deleted once read.
        QVERIFY(!QFile::exists(m_fake->programFolder() + QStringLiteral("/million.png")));
    }

    void millionPictureFails()
    {
        m_fake->failDownload(QStringLiteral("trial/win_million.png"));
        QSignalSpy failures(m_form.get(), &TForm8::failure);
        loadGlyphs();
        // The picture fails here, but the rows must still be laid out.
        showAmounts(QStringLiteral("0"), QStringLiteral("1,000,000"), true);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("Ошибка подключения. 899/0."));
        // Unlike glyph failures, this failure carries true as its second argument.
        QCOMPARE(failures.at(0).at(1).toBool(), true);
        // The rows are laid out all the same.
        QVERIFY(!place(38)->isHidden());
    }

    void clickAnywhereCloses_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("top left corner") << QPoint(1, 1);
        QTest::newRow("middle") << QPoint(284, 178);
        // (260, 120) lies on the winnings "0" glyph, which the "0" layout places at x 253 to 282
        // and y 107 to 146.
        QTest::newRow("on a digit") << QPoint(260, 120);
        QTest::newRow("bottom right corner") << QPoint(566, 355);
    }
    void clickAnywhereCloses()
    {
        QFETCH(QPoint, at);
        loadGlyphs();
        showAmounts(QStringLiteral("0"), QStringLiteral("0"));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QSignalSpy closed(m_form.get(), &TForm8::closed);
        // The click goes to whichever child is under the point, so pictures, places and labels
        // must all close the window, not only the form itself.
        QWidget *under = m_form->childAt(at);
        QVERIFY(under);
        // The point is mapped into the child's coordinates because mouseClick takes a position
        // local to the widget that receives it.
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(m_form.get(), at));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TForm8Test)
#include "tst_tform8.moc"
