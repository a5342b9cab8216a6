// The program's icon: a yellow letter tile with a green "Z", the first letter
// of the show's name, drawn for each size the icon theme holds, as
// hicolor/<n>x<n>/apps/voreravu.png.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The tile fills the square but for a thin margin; margin and outline are
    // whole pixels, so the outline stays sharp, and it is at least one pixel
    // wide at the smallest size.
    const qreal outline = std::max(1.0, std::round(size / 24.0));
    const qreal margin = std::max(1.0, std::floor(size / 16.0));
    const QRectF tile = QRectF(0, 0, size, size).adjusted(margin, margin, -margin, -margin);
    const qreal radius = size * 0.18;

    QLinearGradient fill(0, tile.top(), 0, tile.bottom());
    fill.setColorAt(0.0, QColor(0xFF, 0xFF, 0x9A));
    fill.setColorAt(1.0, QColor(0xF2, 0xE0, 0x4A));
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), outline));
    p.setBrush(fill);
    p.drawRoundedRect(tile.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2), radius, radius);

    // The letter as a path, centred on its own outline rather than on the
    // font's line box, so it sits in the middle at every size.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(10, int(std::lround(size * 0.68))));
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("Z"));
    const QRectF box = letter.boundingRect();
    letter.translate(tile.center() - box.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x50, 0x3A));
    p.drawPath(letter);
    return image;
}

const contentgen::Register icons(contentgen::Target::Icons, "program icon", [](const contentgen::Save &save) {
    for (const int size : kIconSizes) {
        save(QStringLiteral("hicolor/%1x%1/apps/voreravu.png").arg(size), drawIcon(size));
    }
});

} // namespace
