// The main window's background (its 360 x 525 client area): a pale green
// letter board with the show's name in a header strip and its motto in a
// footer strip.
//
// The window draws frames over most of the field: the menu, the ticket
// checker (x 16..346, y 48..497), the mini-game list and the results list
// (x 32..329, rows anywhere between y 48 and 481). So everything that must be
// seen whole lies outside that area: the name above y 48 (and left of the
// "меню" link at the top right, x 308 on), the motto below y 497. Between the
// two there is only the board's cell pattern, which reads as a pattern
// wherever a frame happens to end.
#include "contentgen.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <cstring>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 525;
constexpr int kHeaderBottom = 44;  // the header strip and its rule end above y 48
constexpr int kFooterTop = 501;    // the footer strip starts below y 497
constexpr int kCellPitch = 24;     // 15 board cells across the width
constexpr int kCellSize = 20;

const QColor kDarkGreen(0x08, 0x50, 0x3A);
const QColor kRuleGreen(0x00, 0x80, 0x00);
const QColor kTileYellow(0xFF, 0xFF, 0x80);

QFont designFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A light strip across the whole width, so no frame ever cuts its ends.
void drawStrip(QPainter &p, const QRectF &strip, qreal ruleY)
{
    QLinearGradient fill(0, strip.top(), 0, strip.bottom());
    fill.setColorAt(0.0, QColor(0xFB, 0xFE, 0xFC));
    fill.setColorAt(1.0, QColor(0xEE, 0xF9, 0xF2));
    p.fillRect(strip, fill);
    p.fillRect(QRectF(0, ruleY, kWidth, 2), kRuleGreen);
}

QImage drawBackground()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, kHeight);
    field.setColorAt(0.0, QColor(0xE8, 0xF6, 0xEE));
    field.setColorAt(1.0, QColor(0xCF, 0xEB, 0xDC));
    p.fillRect(image.rect(), field);

    // The empty letter board: faint cells over the whole field.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    const int margin = (kCellPitch - kCellSize) / 2;
    for (int y = margin; y < kHeight; y += kCellPitch) {
        for (int x = margin; x < kWidth; x += kCellPitch)
            p.drawRoundedRect(QRectF(x, y, kCellSize, kCellSize), 4, 4);
    }

    // Header: the show's name as six letter tiles, between the live view's
    // link at the top left (to x 126) and the "меню" link at the top right
    // (from x 308).
    drawStrip(p, QRectF(0, 0, kWidth, kHeaderBottom), kHeaderBottom - 2);
    const QString name = QStringLiteral("ZOZAZA");
    const int tile = 24;
    const int gap = 4;
    const int nameWidth = int(name.size()) * tile + (int(name.size()) - 1) * gap;
    const int freeLeft = 126;
    const int freeRight = 308;
    const int nameLeft = freeLeft + (freeRight - freeLeft - nameWidth) / 2;
    p.setFont(designFont(16, true));
    for (int i = 0; i < name.size(); ++i) {
        const QRectF cell(nameLeft + i * (tile + gap) + 0.5, 9.5, tile, tile);
        p.setPen(QPen(kRuleGreen, 1));
        p.setBrush(kTileYellow);
        p.drawRoundedRect(cell, 5, 5);
        p.setPen(kDarkGreen);
        p.drawText(cell, Qt::AlignCenter, name.mid(i, 1));
    }

    // Footer: the motto.
    drawStrip(p, QRectF(0, kFooterTop, kWidth, kHeight - kFooterTop), kFooterTop);
    p.setFont(designFont(12, false));
    p.setPen(kDarkGreen);
    p.drawText(QRectF(0, kFooterTop + 2, kWidth, kHeight - kFooterTop - 2), Qt::AlignCenter,
               QStringLiteral("буквы · билеты · игра в прямом эфире"));
    return image;
}

// The background as the player has always seen it: its pixels after JPEG at
// quality 90, the form it was first shown in.
QImage shownBackground()
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(drawBackground());
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "jpeg").read();
}

// The picture's RGB32 words (0xffRRGGBB, in the byte order of the machine
// that builds, which is the one the program runs on), carried as the bytes
// of an 8-bit grey PGM four times as wide, a form Qt writes byte for byte.
// The window reads the words in place as its image: no decoding, no image
// plugin to load at start, nothing to convert when it paints.
QImage rgb32Carrier(const QImage &picture)
{
    const QImage words = picture.convertToFormat(QImage::Format_RGB32);
    QImage carrier(words.width() * 4, words.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(carrier.scanLine(y), words.constScanLine(y), size_t(words.width()) * 4);
    return carrier;
}

const contentgen::Register design(contentgen::Target::Design, "main window",
                                  [](const contentgen::Save &save) {
                                      save(QStringLiteral("background.jpg"), drawBackground());
                                      save(QStringLiteral("background.rgb32.pgm"), rgb32Carrier(shownBackground()));
                                  });

} // namespace
