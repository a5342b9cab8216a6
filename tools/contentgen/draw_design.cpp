// The main window's background: a pale green field with the show's name in
// the header above the menu.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

QImage drawBackground()
{
    QImage image(360, 525, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, 525);
    field.setColorAt(0.0, QColor(0xE8, 0xF6, 0xEE));
    field.setColorAt(1.0, QColor(0xCF, 0xEB, 0xDC));
    p.fillRect(image.rect(), field);

    // Diagonal pinstripes give the field some texture.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    for (int x = -525; x < 360; x += 14)
        p.drawLine(x, 525, x + 525, 0);

    // Header band with the show's name.
    QLinearGradient band(0, 20, 0, 118);
    band.setColorAt(0.0, QColor(0x0B, 0x6E, 0x4F));
    band.setColorAt(1.0, QColor(0x08, 0x50, 0x3A));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(16, 28, 329, 90), 12, 12);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFF, 0xFF, 0x80));
    p.drawText(QRectF(16, 30, 329, 56), Qt::AlignCenter, QStringLiteral("ZOZAZA"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(0xE0, 0xF5, 0xEA));
    p.drawText(QRectF(16, 84, 329, 24), Qt::AlignCenter,
               QStringLiteral("буквы · билеты · игра в прямом эфире"));

    // Letter tiles along the bottom edge.
    QFont tile(QStringLiteral("DejaVu Sans"));
    tile.setPixelSize(16);
    tile.setBold(true);
    p.setFont(tile);
    const QString letters = QStringLiteral("ЗОЗАЗА");
    for (int i = 0; i < letters.size(); ++i) {
        const QRectF cell(99 + i * 27, 488, 25, 25);
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
        p.setBrush(QColor(0xFF, 0xFF, 0x80));
        p.drawRoundedRect(cell, 5, 5);
        p.setPen(Qt::black);
        p.drawText(cell, Qt::AlignCenter, letters.mid(i, 1));
    }
    return image;
}

const contentgen::Register design(contentgen::Target::Design, "main window",
                                  [](const contentgen::Save &save) {
                                      save(QStringLiteral("background.jpg"), drawBackground());
                                  });

} // namespace
