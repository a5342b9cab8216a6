// The gallery's demo content: a dozen backstage pictures of the show's
// studio, a dozen landscape photos, both as JPEG in a spread of sizes (most
// larger than the window, a few smaller), and the four navigation buttons.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <random>

namespace {

using Rng = std::mt19937;

// Every call builds a fresh distribution over [low, high) and advances rng by one draw, so the
// order of calls alone fixes each picture for a given seed.
double Uniform(Rng &rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}

// Truncates the size to whole pixels and keeps at least 8, so a size of 12.9 gives 12 and a size
// of 5 gives 8.
QFont Font(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(8, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// A caption plate in the lower left corner.
void Caption(QPainter &p, int w, int h, const QString &text)
{
    // The plate's text height is 3.2% of the picture height but never under 12 pixels: h = 1000
    // gives 32, h = 375 gives 12.
    const double size = qMax(12.0, h * 0.032);
    p.setFont(Font(size, true));
    // The font is set first so fontMetrics measures the caption font. The plate is 1.8 sizes tall
    // and its bottom sits 0.8 sizes above the picture's bottom. Its width is the text advance plus
    // 0.8 sizes of padding on each side.
    const QRectF box(w * 0.03, h - size * 2.6, p.fontMetrics().horizontalAdvance(text) + size * 1.6, size * 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRoundedRect(box, size * 0.4, size * 0.4);
    p.setPen(QColor(255, 255, 213));
    p.drawText(box, Qt::AlignCenter, text);
}

// ---- Backstage: the studio behind the cameras -----------------------------

void Spotlight(QPainter &p, QPointF from, QPointF to, double spread, const QColor &colour)
{
    // The beam is a triangle from the rig point down to a base 2 × spread wide at the target's
    // height.
    QPainterPath cone;
    cone.moveTo(from);
    cone.lineTo(to.x() - spread, to.y());
    cone.lineTo(to.x() + spread, to.y());
    cone.closeSubpath();
    // The beam fades along its length, from alpha 120 at the lamp to 20 at the floor.
    QLinearGradient light(from, to);
    QColor bright = colour;
    bright.setAlpha(120);
    QColor faint = colour;
    faint.setAlpha(20);
    light.setColorAt(0, bright);
    light.setColorAt(1, faint);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(cone);
    // The pool is an ellipse 1.1 × spread wide and 0.3 × spread tall, with a radial fade to
    // transparent around the beam's landing point.
    QRadialGradient pool(to, spread * 1.1);
    QColor pooled = colour;
    pooled.setAlpha(90);
    pool.setColorAt(0, pooled);
    pool.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(pool);
    p.drawEllipse(to, spread * 1.1, spread * 0.3);
}

// The letter board on its stand: 7 rows of 9 tiles, some already crossed.
void Board(QPainter &p, Rng &rng, QRectF area)
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), qMax(2.0, area.width() * 0.01)));
    p.setBrush(QColor(0x12, 0x2A, 0x1E));
    p.drawRoundedRect(area, area.width() * 0.03, area.width() * 0.03);
    // The 9 columns share 92% of the width and the 7 rows share 90% of the height. Each tile is
    // 88% of the smaller pitch, so tiles stay square. For example, a 400 × 311 area gives pitches
    // of 40.9 and 40.0 and a tile of 35.2.
    const double pitchX = area.width() * 0.92 / 9;
    const double pitchY = area.height() * 0.9 / 7;
    const double tile = qMin(pitchX, pitchY) * 0.88;
    // Centres the whole 9 × 7 grid of pitches in the area, then centres each tile inside its
    // pitch.
    const QPointF origin(area.left() + (area.width() - pitchX * 9) / 2 + (pitchX - tile) / 2,
                         area.top() + (area.height() - pitchY * 7) / 2 + (pitchY - tile) / 2);
    p.setFont(Font(tile * 0.62, true));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 9; ++column) {
            const QRectF cell(origin.x() + column * pitchX, origin.y() + row * pitchY, tile, tile);
            // Each tile takes two draws in a fixed order: whether it is crossed (35% chance), then
            // its letter. The order matters because every later draw from rng depends on it.
            const bool crossed = Uniform(rng, 0, 1) < 0.35;
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
            p.setBrush(crossed ? QColor(192, 192, 192) : QColor(255, 255, 128));
            p.drawRoundedRect(cell, tile * 0.18, tile * 0.18);
            p.setPen(crossed ? QColor(128, 128, 128) : Qt::black);
            // Truncating a value in [0, 32) picks an index from 0 to 31 into the letter string.
            const int n = int(Uniform(rng, 0, letters.size()));
            p.drawText(cell, Qt::AlignCenter, letters.mid(n, 1));
        }
    }
}

// A studio camera on a tripod, as a dark silhouette.
void Camera(QPainter &p, QPointF foot, double size, bool facingRight)
{
    // dir mirrors the lens and the red dot, so one drawing serves cameras facing either way.
    const double dir = facingRight ? 1 : -1;
    p.setPen(QPen(QColor(20, 20, 26), size * 0.04, Qt::SolidLine, Qt::RoundCap));
    // The head is 0.9 × size above the foot; the three legs run from it to the foot and to ±0.35 ×
    // size on either side.
    const QPointF head(foot.x(), foot.y() - size * 0.9);
    p.drawLine(head, QPointF(foot.x() - size * 0.35, foot.y()));
    p.drawLine(head, QPointF(foot.x() + size * 0.35, foot.y()));
    p.drawLine(head, QPointF(foot.x(), foot.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 28, 36));
    // The body is 0.6 × size wide, centred on the head and resting on it.
    p.drawRoundedRect(QRectF(head.x() - size * 0.3, head.y() - size * 0.32, size * 0.6, size * 0.32), size * 0.05,
                      size * 0.05);
    // The lens is a 0.2 × size square on the facing side. Facing left, it spans head − 0.5 to head
    // − 0.3, just outside the body.
    p.drawRect(QRectF(dir > 0 ? head.x() + size * 0.3 : head.x() - size * 0.5, head.y() - size * 0.26, size * 0.2,
                      size * 0.2));
    p.setBrush(QColor(200, 30, 30));
    // The red dot sits on the body's rear half, on the side opposite the lens.
    p.drawEllipse(QPointF(head.x() - dir * size * 0.2, head.y() - size * 0.24), size * 0.03, size * 0.03);
}

QImage Backstage(int number, int w, int h)
{
    // Seeds from 1000 + number make each shot repeat exactly from run to run. For numbers 1 to 12
    // these seeds never meet the landscapes' 2000 + number.
    Rng rng(unsigned(1000 + number));
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The hue is drawn from 230 to 290 on Qt's HSV wheel. The wall is dark at the top, brightest
    // at 65% of the height and dark again at the bottom.
    const double hue = Uniform(rng, 230, 290);
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor::fromHsv(int(hue), 140, 40));
    wall.setColorAt(0.65, QColor::fromHsv(int(hue), 120, 85));
    wall.setColorAt(1, QColor::fromHsv(int(hue), 90, 30));
    p.fillRect(image.rect(), wall);

    // Floor with its boards running to the back.
    const double horizon = h * Uniform(rng, 0.62, 0.72);
    // 17 floor boards (i = −8..8) are spaced 4% of the width apart at the horizon and 16% apart at
    // the bottom, so they fan out in perspective. Their pen is at least 1 pixel wide.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 26, 34));
    p.drawRect(QRectF(0, horizon, w, h - horizon));
    p.setPen(QPen(QColor(60, 54, 70), qMax(1.0, w / 800.0)));
    for (int i = -8; i <= 8; ++i)
        p.drawLine(QPointF(w / 2.0 + i * w * 0.04, horizon), QPointF(w / 2.0 + i * w * 0.16, h));

    // Lights from the rig.
    p.setPen(QPen(QColor(15, 15, 20), h * 0.015));
    // The rig bar runs along 4% of the height; the beams start just below it.
    p.drawLine(QPointF(0, h * 0.04), QPointF(w, h * 0.04));
    // Truncating a value in [0, 3) gives 0, 1 or 2, so a shot has 2 to 4 lights.
    const int lights = 2 + int(Uniform(rng, 0, 3));
    for (int i = 0; i < lights; ++i) {
        // Lights sit at the centres of equal slices of the width, each nudged by up to ±5%. For
        // example, 3 lights on w = 1200 centre near x = 200, 600 and 1000.
        const double x = w * (i + 0.5) / lights + Uniform(rng, -w * 0.05, w * 0.05);
        const QColor colour = QColor::fromHsv(int(Uniform(rng, 0, 360)), 60, 255);
        Spotlight(p, QPointF(x, h * 0.05), QPointF(x + Uniform(rng, -w * 0.1, w * 0.1), h * 0.92),
                  w * Uniform(rng, 0.08, 0.14), colour);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 48));
        // The housing is drawn after the beam so it covers the cone's apex.
        p.drawRoundedRect(QRectF(x - w * 0.02, h * 0.03, w * 0.04, h * 0.05), 3, 3);
    }

    // The board, the host's desk and a camera or two.
    const double boardWidth = qMin(w * 0.5, (horizon - h * 0.12) * 9.0 / 7.0);
    // A left edge between 18% and 32% of the width, with a board at most 50% wide, keeps its right
    // edge at or before 82%.
    const double boardLeft = w * Uniform(rng, 0.18, 0.32);
    // Board takes 126 draws (63 tiles × 2), so every desk, camera and caption draw after it
    // depends on that count.
    Board(p, rng, QRectF(boardLeft, h * 0.12, boardWidth, boardWidth * 7.0 / 9.0));
    QPainterPath desk;
    // The desk is a trapezoid. Its top lies 15% of the floor depth below the horizon and is 24% of
    // the width wide. It narrows by 2% of the width on each side and is 55% of the floor depth
    // tall.
    const double deskTop = horizon + (h - horizon) * 0.15;
    const double deskX = w * Uniform(rng, 0.55, 0.7);
    desk.moveTo(deskX, deskTop);
    desk.lineTo(deskX + w * 0.24, deskTop);
    desk.lineTo(deskX + w * 0.22, deskTop + (h - horizon) * 0.55);
    desk.lineTo(deskX + w * 0.02, deskTop + (h - horizon) * 0.55);
    desk.closeSubpath();
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    p.setBrush(QColor(0x0B, 0x6E, 0x4F));
    p.drawPath(desk);
    p.setPen(QColor(0xFF, 0xFF, 0x80));
    p.setFont(Font((h - horizon) * 0.16, true));
    // The name is centred on the desk's bounding box, in a font 16% of the floor depth tall.
    p.drawText(desk.boundingRect(), Qt::AlignCenter, QStringLiteral("ZOZAZA"));
    Camera(p, QPointF(w * 0.1, h * 0.97), h * 0.45, true);
    // Only even-numbered shots get the second camera, facing left from the right edge.
    if (number % 2 == 0)
        Camera(p, QPointF(w * 0.92, h * 0.98), h * 0.38, false);

    // The caption is drawn last so it stays above everything else.
    Caption(p, w, h, QStringLiteral("За кадром · снимок %1").arg(number));
    return image;
}

// ---- Photos: landscapes at different times of day --------------------------

struct Sky {
    // top and bottom are the sky gradient's ends and sun is the sun or moon colour. night turns
    // the stars on, turns the clouds and birds off, and darkens the ground and firs.
    QColor top, bottom, sun;
    bool night;
};

Sky SkyOf(int kind)
{
    // The remainder cycles four skies. Numbers 3, 7 and 11 fall to the night case, and 4, 8 and 12
    // take the first case.
    switch (kind % 4) {
    case 0: return {QColor(0x2E, 0x6F, 0xD8), QColor(0xBF, 0xE3, 0xFF), QColor(0xFF, 0xF6, 0xC8), false};
    case 1: return {QColor(0x3A, 0x2A, 0x6E), QColor(0xFF, 0x9A, 0x5C), QColor(0xFF, 0xD2, 0x70), false};
    case 2: return {QColor(0x8F, 0xB8, 0xE8), QColor(0xFF, 0xDF, 0xC4), QColor(0xFF, 0xFF, 0xE8), false};
    default: return {QColor(0x06, 0x0B, 0x24), QColor(0x23, 0x3A, 0x6B), QColor(0xF2, 0xF2, 0xE6), true};
    }
}

// Interpolates each channel linearly, so t = 0 gives a and t = 1 gives b. The result is opaque
// whatever the inputs' alpha. For example, black and white at t = 0.3 give 30% grey.
QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A mountain ridge by midpoint displacement across the whole width.
QPainterPath Ridge(Rng &rng, int w, int h, double base, double roughness)
{
    // 65 heights make 64 intervals, a power of two, so the halving steps 32, 16, …, 1 set every
    // interior index exactly once. Step 32 sets index 32 from 0 and 64, then step 16 sets 16 and
    // 48. The displacement shrinks with the step, from the full roughness at step 32 to 1/32 of it
    // at step 1.
    std::vector<double> heights(65, base);
    heights.front() = base + Uniform(rng, -roughness, roughness);
    heights.back() = base + Uniform(rng, -roughness, roughness);
    for (int step = 32; step >= 1; step /= 2) {
        for (int i = step; i < 64; i += 2 * step)
            heights[size_t(i)] = (heights[size_t(i - step)] + heights[size_t(i + step)]) / 2
                + Uniform(rng, -roughness, roughness) * step / 32.0;
    }
    // The outline drops to both bottom corners, so the fill covers everything below the ridge
    // line.
    QPainterPath path;
    path.moveTo(0, h);
    for (int i = 0; i <= 64; ++i)
        path.lineTo(w * i / 64.0, heights[size_t(i)]);
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

// Sets only the brush and draws with the caller's pen, which Landscape leaves as NoPen. The tiers
// widen downward: the top tier spans 1.0 to 0.45 of the height with a half-width of 0.18, and the
// bottom tier spans 0.56 to 0.09 with a half-width of 0.32. The trunk is 0.12 of the height.
void Fir(QPainter &p, QPointF foot, double height, const QColor &colour)
{
    p.setBrush(colour);
    for (int tier = 0; tier < 3; ++tier) {
        const double top = foot.y() - height * (1.0 - tier * 0.22);
        const double bottom = foot.y() - height * (0.45 - tier * 0.18);
        const double half = height * (0.18 + tier * 0.07);
        QPainterPath triangle;
        triangle.moveTo(foot.x(), top);
        triangle.lineTo(foot.x() + half, bottom);
        triangle.lineTo(foot.x() - half, bottom);
        triangle.closeSubpath();
        p.drawPath(triangle);
    }
    p.drawRect(QRectF(foot.x() - height * 0.03, foot.y() - height * 0.12, height * 0.06, height * 0.12));
}

QImage Landscape(int number, int w, int h)
{
    Rng rng(unsigned(2000 + number));
    const Sky sky = SkyOf(number);
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The sky runs 2 pixels past the horizon, under the ground drawn later.
    const double horizon = h * Uniform(rng, 0.55, 0.68);
    QLinearGradient air(0, 0, 0, horizon);
    air.setColorAt(0, sky.top);
    air.setColorAt(1, sky.bottom);
    p.fillRect(QRectF(0, 0, w, horizon + 2), air);

    if (sky.night) {
        p.setPen(Qt::NoPen);
        // 160 stars, kept in the upper 80% of the sky. Their radius grows with the width and is
        // never below 0.4.
        for (int i = 0; i < 160; ++i) {
            p.setBrush(QColor(255, 255, 240, int(Uniform(rng, 80, 255))));
            const double r = Uniform(rng, 0.6, 1.8) * w / 1000.0 + 0.4;
            p.drawEllipse(QPointF(Uniform(rng, 0, w), Uniform(rng, 0, horizon * 0.8)), r, r);
        }
    }
    // Sun or moon with its glow.
    const QPointF sun(w * Uniform(rng, 0.15, 0.85), horizon * Uniform(rng, 0.2, 0.7));
    // The moon's radius is 5% of the height and the sun's is 7%. The glow reaches four radii out
    // and fades to transparent.
    const double radius = h * (sky.night ? 0.05 : 0.07);
    QRadialGradient glow(sun, radius * 4);
    QColor halo = sky.sun;
    halo.setAlpha(110);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, radius * 4, radius * 4);
    p.setBrush(sky.sun);
    p.drawEllipse(sun, radius, radius);

    // Clouds.
    if (!sky.night) {
        // 2 to 5 clouds, each made of six translucent puffs scattered around its centre.
        const int clouds = 2 + int(Uniform(rng, 0, 4));
        for (int c = 0; c < clouds; ++c) {
            const QPointF centre(Uniform(rng, 0, w), Uniform(rng, horizon * 0.1, horizon * 0.5));
            p.setBrush(QColor(255, 255, 255, 150));
            for (int puff = 0; puff < 6; ++puff)
                p.drawEllipse(centre + QPointF(Uniform(rng, -w * 0.06, w * 0.06), Uniform(rng, -h * 0.015, h * 0.015)),
                              w * Uniform(rng, 0.03, 0.06), h * Uniform(rng, 0.02, 0.035));
        }
    }

    // Three ridges, paler with distance.
    const QColor nearColour = sky.night ? QColor(0x0C, 0x14, 0x1E) : QColor(0x2F, 0x4A, 0x3A);
    // Ridges are drawn from farthest to nearest, so nearer ones cover farther ones. Layer 0 is
    // mixed 0.47 of the way toward the sky's bottom colour, with base at horizon − 0.16h and
    // roughness 0.12h. Layer 2 is plain nearColour, with base at horizon − 0.06h and roughness
    // 0.06h.
    for (int layer = 0; layer < 3; ++layer) {
        const double t = (2 - layer) / 3.0;
        p.setBrush(Mix(nearColour, sky.bottom, t * 0.7));
        p.drawPath(Ridge(rng, w, h, horizon - h * (0.16 - layer * 0.05), h * (0.12 - layer * 0.03)));
    }

    // Numbers 1, 4, 7 and 10 get a meadow; the rest get a lake.
    const bool lake = number % 3 != 1;
    if (lake) {
        // Water reflecting the sky, with glints under the sun.
        QLinearGradient water(0, horizon, 0, h);
        water.setColorAt(0, Mix(sky.bottom, nearColour, 0.35));
        water.setColorAt(1, Mix(sky.top, nearColour, 0.55));
        p.setBrush(water);
        p.drawRect(QRectF(0, horizon, w, h - horizon));
        p.setPen(QPen(QColor(255, 255, 255, 90), qMax(1.0, h / 500.0)));
        for (int i = 0; i < 40; ++i) {
            const double y = horizon + (h - horizon) * Uniform(rng, 0.02, 1);
            // Glints spread wider further down: the ±8% jitter is scaled by 1 + 3(y − horizon)/h.
            // With h = 1000, horizon = 600 and y = 1000, that is a factor of 2.2, or ±17.6% of the
            // width.
            const double x = sun.x() + Uniform(rng, -w * 0.08, w * 0.08) * (1 + (y - horizon) / h * 3);
            p.drawLine(QPointF(x, y), QPointF(x + w * Uniform(rng, 0.01, 0.05), y));
        }
        // Resets the pen so the firs drawn next have no outline.
        p.setPen(Qt::NoPen);
    } else {
        QLinearGradient meadow(0, horizon, 0, h);
        meadow.setColorAt(0, sky.night ? QColor(0x10, 0x1C, 0x14) : QColor(0x5E, 0x8C, 0x3A));
        meadow.setColorAt(1, sky.night ? QColor(0x06, 0x0C, 0x08) : QColor(0x2E, 0x52, 0x20));
        p.setBrush(meadow);
        p.drawRect(QRectF(0, horizon, w, h - horizon));
    }
    // A row of firs along the shore or the meadow's edge.
    const int firs = 6 + int(Uniform(rng, 0, 10));
    for (int i = 0; i < firs; ++i) {
        const double x = Uniform(rng, 0, w);
        const bool left = x < w * 0.35;
        // With a lake, candidates from 35% to 85% of the width are skipped, leaving the middle of
        // the shore bare. A skipped fir has used only its x draw, which shifts every later draw.
        if (lake && !left && x < w * 0.85)
            continue;
        // Each fir's foot is 0–4% of the height below the horizon, its height is 12–26% of the
        // picture, and its colour is nearColour darkened 30% toward black.
        Fir(p, QPointF(x, horizon + h * Uniform(rng, 0.0, 0.04)), h * Uniform(rng, 0.12, 0.26),
            Mix(nearColour, QColor(0, 0, 0), 0.3));
    }
    // A few birds.
    if (!sky.night) {
        p.setPen(QPen(QColor(30, 30, 30), qMax(1.0, w / 600.0)));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i) {
            const QPointF at(Uniform(rng, w * 0.2, w * 0.8), Uniform(rng, horizon * 0.15, horizon * 0.5));
            const double span = w * Uniform(rng, 0.008, 0.016);
            QPainterPath bird;
            bird.moveTo(at.x() - span, at.y() - span * 0.4);
            // Each bird is two curves meeting at its lowest point, with wingtips span × 0.4 above
            // it.
            bird.quadTo(at.x() - span * 0.4, at.y() - span * 0.5, at.x(), at.y());
            bird.quadTo(at.x() + span * 0.4, at.y() - span * 0.5, at.x() + span, at.y() - span * 0.4);
            p.drawPath(bird);
        }
    }
    Caption(p, w, h, QStringLiteral("Фоточка %1").arg(number));
    return image;
}

// ---- Navigation buttons ---------------------------------------------------

QImage Button(bool next, bool highlighted)
{
    // The button is transparent ARGB, so the area outside its rounded corners shows whatever lies
    // behind it.
    QImage image(48, 33, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(highlighted ? QColor(0xFF, 0xFF, 0x80) : QColor(0x50, 0x50, 0x50), 1.5));
    p.setBrush(highlighted ? QColor(0x00, 0x80, 0xFF) : QColor(0x6A, 0x6A, 0x6A));
    p.drawRoundedRect(QRectF(3.5, 2.5, 41, 28), 7, 7);
    QPainterPath arrow;
    // dir flips the triangle: the tip is at 24 + dir × 9 and the base at 24 − dir × 5. The base
    // spans y 8 to 25, and the tip sits at their midpoint, 16.5.
    const double dir = next ? 1 : -1;
    const double cx = 24;
    arrow.moveTo(cx + dir * 9, 16.5);
    arrow.lineTo(cx - dir * 5, 8);
    arrow.lineTo(cx - dir * 5, 25);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(highlighted ? QColor(255, 255, 255) : QColor(230, 230, 223));
    p.drawPath(arrow);
    return image;
}

struct Size {
    int w, h;
};

const contentgen::Register gallery(contentgen::Target::Content, "gallery", [](const contentgen::Save &save) {
    // The loop below reads 12 entries from each of these lists.
    const Size backstages[] = {{1600, 1000}, {800, 600}, {1200, 900}, {640, 480}, {1920, 1080}, {700, 933},
                               {1024, 768}, {900, 600}, {1400, 1050}, {500, 375}, {1280, 720}, {860, 1140}};
    const Size photos[] = {{1280, 960}, {600, 450}, {1920, 1280}, {750, 1000}, {1024, 683}, {1500, 1000},
                           {480, 360}, {1100, 825}, {2048, 1365}, {820, 615}, {1366, 768}, {640, 853}};
    for (int i = 0; i < 12; ++i) {
        // Files are numbered 1 to 12, and the same number seeds the picture, so a rerun writes the
        // same pixels.
        save(QStringLiteral("gallery/backstages/backstage%1.jpg").arg(i + 1),
             Backstage(i + 1, backstages[i].w, backstages[i].h));
        save(QStringLiteral("gallery/fotochki/photo%1.jpg").arg(i + 1), Landscape(i + 1, photos[i].w, photos[i].h));
    }
    // Suffix 1 is the plain button and suffix 2 the highlighted one.
    save(QStringLiteral("navigation/back1.png"), Button(false, false));
    save(QStringLiteral("navigation/back2.png"), Button(false, true));
    save(QStringLiteral("navigation/next1.png"), Button(true, false));
    save(QStringLiteral("navigation/next2.png"), Button(true, true));
});

} // namespace
