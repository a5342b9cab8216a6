// The main window's background, as compiled into the program. The window
// covers most of it with frames whose edges fall in many places (the ticket
// checker, the mini-game and results lists, the menu), so there it may hold
// nothing a frame edge could visibly cut: only a pattern that repeats across
// the width. The show's name and motto belong above and below that band.
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 525;
// The band the frames can cover: from the top of the ticket checker and the
// first mini-game (y 48) to the bottom of the checker (y 497).
constexpr int kCoveredTop = 48;
constexpr int kCoveredBottom = 497;
// The board pattern's cell pitch: 15 cells across the width.
constexpr int kPitch = 24;
// JPEG leaves small differences between copies of the same cell.
constexpr int kTolerance = 10;

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class BackgroundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coveredBandRepeatsAcrossTheWidth()
    {
        const QImage image = QImage(QStringLiteral(":/design/background.jpg"), "JPEG")
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(kWidth, kHeight));
        int worst = 0;
        QPoint where;
        for (int y = kCoveredTop; y < kCoveredBottom; ++y) {
            for (int x = 0; x + kPitch < kWidth; ++x) {
                const int difference = channelDifference(image.pixel(x, y), image.pixel(x + kPitch, y));
                if (difference > worst) {
                    worst = difference;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= kTolerance,
                 qPrintable(QStringLiteral("at (%1, %2) the picture differs from the cell %3 pixels to the right "
                                           "by %4 in a colour channel")
                                .arg(where.x())
                                .arg(where.y())
                                .arg(kPitch)
                                .arg(worst)));
    }
};

QTEST_GUILESS_MAIN(BackgroundTest)
#include "tst_background.moc"
