// The trial game's demo pictures: the backgrounds of the ticket side, the
// right side, the hash list, the board and the bonus-1 notice; the ticket
// and the special tickets' own pictures; the match mark and the trees'
// hover overlay; the nine lifeline pictures; the three trees and their
// row-bonus pictures.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace {

using Rng = std::mt19937;

// Sizes are truncated to whole pixels and held at no less than 7, so Font(6.5) and Font(3) both
// give 7 px while Font(13.9) gives 13 px.
QFont Font(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(7, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// Opaque pictures start white in RGB32, while transparent ones start fully clear in premultiplied
// ARGB so they can be laid over other pictures.
QImage Canvas(int w, int h, bool transparent = false)
{
    QImage image(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

void VerticalGradient(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom)
{
    // The gradient runs from the top-left to the bottom-left corner, so the colour changes only
    // with y and every row is one flat colour.
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(area, g);
}

// Soft round spots of light, scattered by a seeded generator.
void Bokeh(QPainter &p, Rng &rng, int w, int h, int count, const QColor &color)
{
    // Each spot gets its own centre, a radius of 8 to 46 px and a centre alpha of 10 to 40, all
    // drawn from the caller's generator in turn, so the same seed gives the same spots.
    std::uniform_real_distribution<double> x(0, w), y(0, h), r(8, 46), a(10, 40);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(x(rng), y(rng));
        const double radius = r(rng);
        QColor inner = color;
        inner.setAlpha(int(a(rng)));
        QRadialGradient g(c, radius);
        g.setColorAt(0, inner);
        // The outer stop keeps the spot's RGB at zero alpha, so each spot fades out to nothing at
        // its rim rather than ending on an edge.
        g.setColorAt(1, QColor(color.red(), color.green(), color.blue(), 0));
        p.setBrush(g);
        p.drawEllipse(c, radius, radius);
    }
}

// Faint capital letters scattered as a texture.
void LetterTexture(QPainter &p, Rng &rng, int w, int h, int count, const QColor &color)
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    // Picks an index into the letter string, from 0 to its last character.
    std::uniform_int_distribution<int> pick(0, int(letters.size()) - 1);
    std::uniform_real_distribution<double> x(0, w), y(0, h), s(14, 40), turn(-25, 25);
    p.setPen(color);
    for (int i = 0; i < count; ++i) {
        // save and restore wrap each letter so its translation and turn of up to 25 degrees either
        // way do not pile onto the next letter.
        p.save();
        p.translate(x(rng), y(rng));
        p.rotate(turn(rng));
        p.setFont(Font(s(rng), true));
        p.drawText(QPointF(0, 0), QString(letters[pick(rng)]));
        p.restore();
    }
}

// ---- Backgrounds ----------------------------------------------------------

// The ticket side: deep blue, a lighter shelf behind the cards at the top.
QImage TicketSide()
{
    QImage image = Canvas(353, 526);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, image.rect(), QColor(0x0B, 0x2A, 0x55), QColor(0x04, 0x12, 0x2B));
    // A fixed seed keeps the scattered letters in the same places on every run.
    Rng rng(7);
    LetterTexture(p, rng, 353, 526, 60, QColor(255, 255, 255, 14));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(QColor(255, 255, 255, 28));
    // The translucent white shelf sits 8 px in from each side and covers the top 74 px.
    p.drawRoundedRect(QRectF(8, 4, 337, 70), 10, 10);
    return image;
}

// The right side: night blue to violet with soft lights.
QImage RightSide()
{
    QImage image = Canvas(567, 519);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, image.rect(), QColor(0x1C, 0x1F, 0x5A), QColor(0x3E, 0x14, 0x4F));
    // Both Bokeh calls share this generator, so the blue spots continue the sequence that the warm
    // spots started.
    Rng rng(11);
    Bokeh(p, rng, 567, 519, 40, QColor(255, 214, 120));
    Bokeh(p, rng, 567, 519, 25, QColor(120, 200, 255));
    p.setPen(QColor(255, 255, 255, 120));
    p.setFont(Font(13, true));
    // The caption's box ends at x 552, leaving a 15 px margin from the right edge of the 567 px
    // picture.
    p.drawText(QRectF(0, 495, 552, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Пробная игра"));
    return image;
}

// A light panel for the hash list: pale blue with a faint grid.
QImage HashListBackground()
{
    QImage image = Canvas(353, 433);
    QPainter p(&image);
    VerticalGradient(p, image.rect(), QColor(0xEE, 0xF5, 0xFF), QColor(0xD4, 0xE4, 0xF7));
    // Antialiasing is not switched on here, so the grid lines land on whole pixels: 23 vertical
    // lines at x 0 to 352 and 28 horizontal lines at y 0 to 432.
    p.setPen(QColor(0x9C, 0xB8, 0xDC, 70));
    for (int x = 0; x < 353; x += 16)
        p.drawLine(x, 0, x, 433);
    for (int y = 0; y < 433; y += 16)
        p.drawLine(0, y, 353, y);
    p.setPen(QColor(0x2A, 0x4B, 0x7C));
    p.setFont(Font(12, true));
    p.drawText(QRectF(12, 2, 329, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Хэши этой игры"));
    return image;
}

// The board: pale mint with a soft frame around the letter grid.
QImage BoardBackground()
{
    QImage image = Canvas(353, 433);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, image.rect(), QColor(0xF2, 0xFB, 0xF4), QColor(0xD8, 0xEF, 0xDF));
    Rng rng(5);
    LetterTexture(p, rng, 353, 433, 30, QColor(0x2E, 0x7D, 0x4F, 18));
    p.setPen(QPen(QColor(0x7A, 0xB8, 0x8E), 2));
    // The frames are filled with 150-alpha white, which mutes the letter texture drawn beneath
    // them.
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(24, 168, 296, 250), 10, 10);
    p.drawRoundedRect(QRectF(6, 72, 341, 81), 10, 10);
    return image;
}

// The bonus-1 notice: warm red with a bell.
QImage NoticeBackground()
{
    QImage image = Canvas(353, 433);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, image.rect(), QColor(0xFF, 0xE8, 0xE0), QColor(0xF7, 0xB7, 0xA8));
    Rng rng(3);
    Bokeh(p, rng, 353, 433, 20, QColor(255, 255, 255));
    // The bell.
    p.translate(176, 92);
    p.setPen(QPen(QColor(0x8A, 0x2B, 0x1A), 3));
    p.setBrush(QColor(0xF5, 0xC1, 0x3B));
    QPainterPath bell;
    bell.moveTo(-36, 30);
    // Two cubic curves run from the left rim at (-36, 30) up to the crown at (0, -34) and back
    // down to the right rim; the closing stroke forms the mouth.
    bell.cubicTo(-30, 20, -28, -30, 0, -34);
    bell.cubicTo(28, -30, 30, 20, 36, 30);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(0, 36), 8, 8);
    // The clapper hangs just below the mouth, and a short stroke on each side suggests ringing.
    p.drawLine(QPointF(-46, -22), QPointF(-56, -30));
    p.drawLine(QPointF(46, -22), QPointF(56, -30));
    return image;
}

// ---- Tickets --------------------------------------------------------------

// A ticket: paper with a border, a header, a place for the number and a
// lighter field behind the 7 x 9 grid (columns from x 47, rows from y 208,
// as the window lays its cells over the picture).
QImage Ticket(const QColor &paper, const QColor &ink, const QString &header, int motif)
{
    QImage image = Canvas(297, 417);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, image.rect(), paper.lighter(112), paper);
    // The seed follows the motif, so each ticket look scatters its texture differently but the
    // same way on every run.
    Rng rng(motif + 17);
    // motif % 4 chooses the texture: letters, light spots, diagonal stripes or white dots. The
    // plain ticket (motif 0) gets letters, and the six special tickets (motifs 1 to 6) get spots,
    // stripes, dots, letters, spots and stripes.
    switch (motif % 4) {
    case 0:
        LetterTexture(p, rng, 297, 417, 40, QColor(ink.red(), ink.green(), ink.blue(), 16));
        break;
    case 1:
        Bokeh(p, rng, 297, 417, 30, QColor(255, 255, 255));
        break;
    case 2: {
        p.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 22), 6));
        // Starting at x -417 makes the first stripe end at the top-left corner. Each line rises
        // 417 px over 417 px, so 33 stripes at 22 px spacing cover the whole sheet.
        for (int x = -417; x < 297; x += 22)
            p.drawLine(x, 417, x + 417, 0);
        break;
    }
    default: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        std::uniform_real_distribution<double> x(0, 297), y(0, 417), r(2, 5);
        for (int i = 0; i < 90; ++i)
            p.drawEllipse(QPointF(x(rng), y(rng)), r(rng), r(rng));
        break;
    }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 3));
    p.drawRoundedRect(QRectF(4, 4, 289, 409), 14, 14);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawRoundedRect(QRectF(10, 10, 277, 397), 10, 10);

    p.setPen(ink);
    p.setFont(Font(24, true));
    // The header fills y 22 to 56 and the fixed subtitle sits directly below it at y 58 to 78.
    p.drawText(QRectF(0, 22, 297, 34), Qt::AlignCenter, header);
    p.setFont(Font(12));
    p.drawText(QRectF(0, 58, 297, 20), Qt::AlignCenter, QStringLiteral("7 строк · 9 столбцов · 63 хода"));
    // The number plate.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(255, 255, 255, 200));
    // The plate spans x 68 to 229, centred on the 297 px width.
    p.drawRoundedRect(QRectF(68, 106, 161, 40), 8, 8);
    // The grid's field.
    p.setBrush(QColor(255, 255, 255, 170));
    // The grid field fills y 162 to 408, inside the dashed line.
    p.drawRoundedRect(QRectF(6, 162, 285, 246), 10, 10);
    return image;
}

// ---- Small pictures -------------------------------------------------------

// The match mark: a red cross, a pixel larger than the cell on each side.
QImage Crossed()
{
    QImage image = Canvas(27, 27, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 20, 30, 220), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The strokes run from 5 to 22 with round caps, and the ring spans 2 to 25, all inside the 27
    // px square.
    p.drawLine(QPointF(5, 5), QPointF(22, 22));
    p.drawLine(QPointF(22, 5), QPointF(5, 22));
    p.setPen(QPen(QColor(220, 20, 30, 160), 1.5));
    p.drawEllipse(QRectF(2, 2, 23, 23));
    return image;
}

// The trees' hover overlay: a golden glow around the column, clear inside.
QImage Overlay()
{
    QImage image = Canvas(174, 433, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        // Eight nested outlines, each 1 px further in, fade from alpha 200 down to 32 (200 - 7 *
        // 24), so the glow is strongest at the outer edge.
        p.setPen(QPen(QColor(255, 210, 90, 200 - i * 24), 1.5));
        p.drawRoundedRect(QRectF(1 + i, 1 + i, 172 - 2 * i, 431 - 2 * i), 12, 12);
    }
    // The faint warm fill covers the whole overlay, so the column inside is tinted as well as
    // framed.
    p.fillRect(QRectF(0, 0, 174, 433), QColor(255, 240, 200, 26));
    return image;
}

// A lifeline: bonus 1 an eye (the notice), bonus 2 three letters (the next
// move's letters), bonus 3 a row with a plus (the row bonus). State 0 ready,
// 1 pointed at (brighter, with a glow), 2 used up (grey, struck out).
QImage Lifeline(int bonus, int state)
{
    QImage image = Canvas(105, 65, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base[3] = {QColor(0x2B, 0x7B, 0xD9), QColor(0x8E, 0x3B, 0xD1), QColor(0xE0, 0x7B, 0x17)};
    // bonus indexes base, so it must be 1, 2 or 3. Any state other than 1 or 2 draws like the
    // ready state 0.
    QColor fill = base[bonus - 1];
    if (state == 1)
        fill = fill.lighter(130);
    if (state == 2)
        fill = QColor(150, 150, 150);
    // The glow ring is drawn before the badge, so the badge covers its inner half and only a halo
    // shows around it.
    if (state == 1) {
        p.setPen(QPen(QColor(255, 240, 150), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 2, 97, 61));
    }
    // The gradient's centre at (52, 26) sits above the badge's middle (52.5, 32.5), so the badge
    // looks lit from above.
    QRadialGradient g(QPointF(52, 26), 60);
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill.darker(120));
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(7, 5, 91, 55));

    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (bonus == 1) {
        QPainterPath eye;
        // Two quadratic curves between (30, 33) and (75, 33), bowing up to y 12 and down to y 54,
        // outline the eye around the pupil.
        eye.moveTo(30, 33);
        eye.quadTo(52, 12, 75, 33);
        eye.quadTo(52, 54, 30, 33);
        p.drawPath(eye);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(52, 33), 6, 6);
    } else if (bonus == 2) {
        p.setFont(Font(19, true));
        p.drawText(QRectF(7, 5, 91, 55), Qt::AlignCenter, QStringLiteral("А·Б·В"));
    } else {
        // Four 9 px squares at x 24, 36, 48 and 60 make the row, and the plus is centred at (78,
        // 33) to its right.
        for (int k = 0; k < 4; ++k)
            p.drawRect(QRectF(24 + k * 12, 28, 9, 9));
        p.drawLine(QPointF(78, 26), QPointF(78, 40));
        p.drawLine(QPointF(71, 33), QPointF(85, 33));
    }
    if (state == 2) {
        // The red strike is drawn last, so it crosses both the grey badge and its symbol.
        p.setPen(QPen(QColor(200, 30, 30, 220), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 12), QPointF(83, 53));
    }
    return image;
}

// ---- Trees ----------------------------------------------------------------

void Ground(QPainter &p, const QColor &grass)
{
    QPainterPath hill;
    hill.moveTo(0, 433);
    hill.lineTo(0, 360);
    // The hill's edges meet the sides at y 360, and its control point at y 330 lifts the middle to
    // y 345. Every trunk is drawn after it and reaches down to y 360.
    hill.quadTo(87, 330, 174, 360);
    hill.lineTo(174, 433);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    p.drawPath(hill);
}

// The tree's name at the foot of its column, white on a dark plate so it
// reads on grass and on snow alike.
void TreeName(QPainter &p, const QString &name)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The plate spans x 27 to 147 and y 384 to 416, centred on the same point (87, 400) as the
    // text box.
    p.drawRoundedRect(QRectF(27, 384, 120, 32), 10, 10);
    p.setPen(QColor(255, 255, 255));
    p.setFont(Font(20, true));
    p.drawText(QRectF(0, 380, 174, 40), Qt::AlignCenter, name);
}

// kind indexes skies, so it must be 0, 1 or 2. 0 draws the birch, 1 the oak and any other value
// the spruce.
QImage Tree(int kind)
{
    QImage image = Canvas(174, 433);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skies[3][2] = {{QColor(0xA8, 0xD8, 0xF0), QColor(0xE9, 0xF6, 0xE6)},
                                {QColor(0xF6, 0xC7, 0x8C), QColor(0xFC, 0xEB, 0xC8)},
                                {QColor(0x3D, 0x5A, 0x8A), QColor(0xA9, 0xC4, 0xE0)}};
    VerticalGradient(p, image.rect(), skies[kind][0], skies[kind][1]);
    // The seeds 101 to 103 give each tree its own fixed scatter of marks, leaves, acorns or stars.
    Rng rng(kind + 101);
    if (kind == 0) {
        // Birch: a white trunk with dark marks, a light green crown.
        Ground(p, QColor(0x5C, 0x9E, 0x3A));
        p.setBrush(QColor(0xF4, 0xF1, 0xE8));
        p.setPen(QPen(QColor(0x8C, 0x86, 0x7A), 1));
        p.drawRect(QRectF(78, 150, 18, 210));
        p.setBrush(QColor(0x2B, 0x2B, 0x2B));
        p.setPen(Qt::NoPen);
        std::uniform_real_distribution<double> y(160, 350), w(5, 11);
        for (int i = 0; i < 12; ++i)
            p.drawRect(QRectF(i % 2 ? 78 : 88, y(rng), w(rng), 2.5));
        std::uniform_real_distribution<double> cx(30, 144), cy(50, 200), r(14, 26);
        for (int i = 0; i < 38; ++i) {
            // The colour takes two fresh draws from r, 14 to 25 after truncation, so red varies
            // from 125 to 136 and green from 194 to 205 from blob to blob.
            p.setBrush(QColor(0x6F + int(r(rng)), 0xB4 + int(r(rng)), 0x3C, 210));
            p.drawEllipse(QPointF(cx(rng), cy(rng)), r(rng), r(rng) * 0.8);
        }
        TreeName(p, QStringLiteral("Берёза"));
    } else if (kind == 1) {
        // Oak: a broad brown trunk, a round dark crown with acorns.
        Ground(p, QColor(0x7A, 0x8E, 0x2E));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6B, 0x45, 0x23));
        QPainterPath trunk;
        trunk.moveTo(70, 360);
        trunk.quadTo(78, 260, 74, 190);
        trunk.lineTo(100, 190);
        trunk.quadTo(96, 260, 106, 360);
        trunk.closeSubpath();
        p.drawPath(trunk);
        std::uniform_real_distribution<double> cx(26, 148), cy(70, 210), r(22, 34);
        for (int i = 0; i < 30; ++i) {
            // Half a radius draw lifts red by 11 to 16 and a full draw lifts green by 22 to 33,
            // keeping the oak's crown darker than the birch's.
            p.setBrush(QColor(0x2F + int(r(rng) / 2), 0x6B + int(r(rng)), 0x22, 225));
            p.drawEllipse(QPointF(cx(rng), cy(rng)), r(rng), r(rng) * 0.85);
        }
        p.setBrush(QColor(0xB8, 0x7A, 0x2C));
        // The acorns reuse the crown's centre ranges, so they fall among the leaves.
        for (int i = 0; i < 9; ++i)
            p.drawEllipse(QPointF(cx(rng), cy(rng)), 4, 5.5);
        TreeName(p, QStringLiteral("Дуб"));
    } else {
        // Spruce: layered dark green triangles under a starry dusk, snow below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        std::uniform_real_distribution<double> sx(0, 174), sy(0, 150);
        for (int i = 0; i < 30; ++i)
            p.drawEllipse(QPointF(sx(rng), sy(rng)), 1.2, 1.2);
        Ground(p, QColor(0xEE, 0xF3, 0xF8));
        p.setBrush(QColor(0x5A, 0x3A, 0x22));
        p.drawRect(QRectF(80, 320, 14, 40));
        // The tiers start at y 60, 110, 160, 210 and 260 and are each 80 px tall, so they overlap.
        // Their half-widths grow from 26 to 74 and their green from 0x5C by 6 per tier; the lowest
        // base at y 340 covers the top of the trunk.
        for (int layer = 0; layer < 5; ++layer) {
            const double top = 60 + layer * 50;
            const double half = 26 + layer * 12;
            QPainterPath tier;
            tier.moveTo(87, top);
            tier.lineTo(87 + half, top + 80);
            tier.lineTo(87 - half, top + 80);
            tier.closeSubpath();
            p.setBrush(QColor(0x1F, 0x5C + layer * 6, 0x3A));
            p.drawPath(tier);
            p.setBrush(QColor(255, 255, 255, 170));
            // A snow dab rests on the right slope near each tier's base, at 0.6 of its half-width.
            p.drawEllipse(QPointF(87 + half * 0.6, top + 78), 9, 3);
        }
        p.setBrush(QColor(0xFF, 0xD5, 0x4A));
        // The star at y 56 sits just above the top tier's point at y 60.
        p.drawEllipse(QPointF(87, 56), 7, 7);
        TreeName(p, QStringLiteral("Ель"));
    }
    // The light frame is drawn on every tree, over the name plate and ground.
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 172, 431), 12, 12);
    return image;
}

// A tree's row-bonus picture: its leaf colour, a coin and what it pays.
QImage RowBonus(const QColor &color, const QString &amount)
{
    QImage image = Canvas(105, 65, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(52, 30), 60);
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(1, color);
    p.setPen(QPen(QColor(255, 230, 120), 3));
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 4, 95, 57));
    p.setPen(QColor(255, 255, 255));
    p.setFont(Font(11, true));
    p.drawText(QRectF(5, 10, 95, 18), Qt::AlignCenter, QStringLiteral("Строка!"));
    p.setFont(Font(16, true));
    // amount follows the plus directly, so "2 500" reads "+2 500".
    p.drawText(QRectF(5, 28, 95, 24), Qt::AlignCenter, QStringLiteral("+") + amount);
    return image;
}

// Building this object at namespace scope adds the drawer to the shared registry for the Content
// target. When main runs the drawer, its save callback writes each picture under the output
// directory or skips it when other files were named.
const contentgen::Register trial(contentgen::Target::Content, "trial", [](const contentgen::Save &save) {
    // Each path is relative to the output directory, and save creates the trial folder if it is
    // missing.
    save(QStringLiteral("trial/fon.png"), TicketSide());
    save(QStringLiteral("trial/bg.png"), RightSide());
    save(QStringLiteral("trial/bg3.png"), NoticeBackground());
    save(QStringLiteral("trial/bg4.png"), HashListBackground());
    save(QStringLiteral("trial/bg5.png"), BoardBackground());
    save(QStringLiteral("trial/crossed.png"), Crossed());
    save(QStringLiteral("trial/transp.png"), Overlay());
    save(QStringLiteral("trial/ticket.png"),
         Ticket(QColor(0xFF, 0xF4, 0xD6), QColor(0x1D, 0x3B, 0x7A), QStringLiteral("БИЛЕТ"), 0));
    // This writes nine files named by bonus and then state; lifeline_2_1.png, for example, is
    // bonus 2 pointed at.
    for (int b = 1; b <= 3; ++b) {
        for (int s = 0; s <= 2; ++s)
            save(QStringLiteral("trial/lifeline_%1_%2.png").arg(b).arg(s), Lifeline(b, s));
    }
    // These three arrays are read with the same index t, which is also passed to Tree as kind.
    // Their order must therefore match the birch, oak and spruce branches there.
    const char *const trees[3] = {"birch", "oak", "spruce"};
    const QColor leaves[3] = {QColor(0x4C, 0x9A, 0x2A), QColor(0x7A, 0x55, 0x1C), QColor(0x1F, 0x5C, 0x3A)};
    const char *const amounts[3] = {"1 000", "2 500", "500"};
    for (int t = 0; t < 3; ++t) {
        save(QStringLiteral("trial/tree_%1.png").arg(QLatin1String(trees[t])), Tree(t));
        save(QStringLiteral("trial/bonus_%1.png").arg(QLatin1String(trees[t])),
             RowBonus(leaves[t], QString::fromUtf8(amounts[t])));
    }
    // The special tickets' own pictures, one look each.
    const struct {
        int number;
        QColor paper;
        QColor ink;
        const char *header;
    } specials[] = {
        {3001, QColor(0xFF, 0xE0, 0x8A), QColor(0x7A, 0x3B, 0x00), "ТАЛИСМАН"},
        {3008, QColor(0xC9, 0xF2, 0xC7), QColor(0x1E, 0x5E, 0x20), "УДАЧА"},
        {3015, QColor(0xDD, 0xEE, 0xFF), QColor(0x1B, 0x4F, 0x9C), "ЗИМНИЙ"},
        {3022, QColor(0xF3, 0xDD, 0xC4), QColor(0x5A, 0x33, 0x1A), "АРХИВ"},
        {3029, QColor(0xFF, 0xD1, 0xE3), QColor(0x8C, 0x14, 0x4B), "ЮБИЛЕЙ"},
        {3036, QColor(0xB7, 0xB9, 0xE8), QColor(0x1A, 0x1A, 0x4E), "НОЧНОЙ"},
    };
    // Pre-incrementing gives the six special tickets motifs 1 to 6, leaving 0 to the plain ticket.
    // Each therefore gets its own seed, 18 to 23, and cycles through the four textures.
    int motif = 0;
    for (const auto &special : specials) {
        save(QStringLiteral("trial/special_%1.png").arg(special.number),
             Ticket(special.paper, special.ink, QString::fromUtf8(special.header), ++motif));
    }
});

} // namespace
