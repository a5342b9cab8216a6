// The forty-two questions quiz's demo pictures: the question background and
// the plain picture of the left area, the bank's digits, comma, empty slot
// and rouble sign, the prize tree with 0 to 6 lit lamps and the tree after a
// lost question, four victory pictures and the two loss pictures.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace {

// The left area inside its frame, and the tree's area under the bank.
constexpr QSize kAreaSize{374, 412};
// The canvas sizes in pixels: kAreaSize for every picture of the left area, kTreeSize for the tree
// pictures, and kSlotSize shared by Slot, SlotWithText and Rouble, so each bank image comes out 35
// x 73.
constexpr QSize kTreeSize{298, 303};
constexpr QSize kSlotSize{35, 73};

// kGold colours the bank's digits, comma and rouble sign, the lit lamps and most victory titles;
// kIce colours every subtitle drawn by Title and the title of the wreath victory.
const QColor kGold(255, 206, 84);
const QColor kDimGold(110, 86, 40);
const QColor kIce(221, 255, 255);

// The size is set in pixels, not points, so text keeps the same height in the picture whatever the
// screen's resolution; text is bold unless asked otherwise.
QFont Font(int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// RGB32 has no alpha channel, so every picture here is opaque; the black fill gives a defined
// ground, since a new QImage's pixels start uninitialised.
QImage Canvas(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// The studio's night-blue backdrop with a soft light from above.
void Backdrop(QPainter &p, QSize size, const QColor &top = QColor(16, 34, 74), const QColor &bottom = QColor(2, 6, 18))
{
    // The sky runs from top to bottom over the full height, then the glow is laid over it.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    // The glow's centre lies above the top edge (y -41.2 for the 412-high area) with radius 0.8 of
    // the height (329.6), so only the lower part of the circle falls on the picture and the light
    // fades downward from the top.
    QRadialGradient glow(size.width() / 2.0, -size.height() * 0.1, size.height() * 0.8);
    glow.setColorAt(0, QColor(120, 170, 255, 70));
    glow.setColorAt(1, QColor(120, 170, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), size), glow);
}

// Thin rings of light on the studio floor.
void FloorRings(QPainter &p, QSize size)
{
    p.setBrush(Qt::NoBrush);
    // Ring i gets alpha 60 - 12i (60, 48, 36, 24), width (0.5 + 0.17i) of the picture (187, 250.6,
    // 314.2, 377.7 for 374 wide) and vertical radius 14 + 7i, so the rings grow wider and fainter;
    // the last one just passes the side edges.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(90, 150, 255, 60 - 12 * i), 1.5));
        const double w = size.width() * (0.5 + 0.17 * i);
        p.drawEllipse(QPointF(size.width() / 2.0, size.height() - 28), w / 2, 14 + 7 * i);
    }
}

// The alpha sets how much backdrop shows through: 170 for the question, 120 for the grid, 200
// behind the confetti victory's title.
void Panel(QPainter &p, const QRectF &box, int alpha = 150)
{
    p.setPen(QPen(QColor(120, 180, 255, 160), 1.5));
    p.setBrush(QColor(4, 12, 34, alpha));
    p.drawRoundedRect(box, 10, 10);
}

// The question background: a panel for the question at the top and a calm
// plate behind the seven rows of the grid.
QImage QuestionBackground()
{
    QImage image = Canvas(kAreaSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, kAreaSize);
    FloorRings(p, kAreaSize);
    // The question text stands at x 15..359, y 11..171 of the area; the
    // grid at x 47..327, y 183..376.
    Panel(p, QRectF(10, 8, 354, 166), 170);
    // This plate spans x 36..338, y 176..384, leaving 11 pixels beside the grid and 7 to 8 above
    // and below it.
    Panel(p, QRectF(36, 176, 302, 208), 120);
    return image;
}

// The plain picture: the show's name and the number of questions, kept
// dim so that the prompts over the middle stay legible.
QImage PlainPicture()
{
    QImage image = Canvas(kAreaSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, kAreaSize);
    FloorRings(p, kAreaSize);
    p.setFont(Font(160));
    // Alpha 60 keeps the 160-pixel figure a faint watermark under whatever is drawn over the
    // middle.
    p.setPen(QColor(60, 100, 180, 60));
    p.drawText(QRect(0, 90, kAreaSize.width(), 240), Qt::AlignCenter, QStringLiteral("42"));
    p.setFont(Font(22));
    p.setPen(QColor(150, 200, 255, 170));
    p.drawText(QRect(0, 26, kAreaSize.width(), 40), Qt::AlignCenter, QStringLiteral("ZOZAZA"));
    // The pen from the line above stays in force, so the smaller line shares its colour.
    p.setFont(Font(13, false));
    p.drawText(QRect(0, 56, kAreaSize.width(), 24), Qt::AlignCenter, QStringLiteral("сорок два вопроса"));
    return image;
}

// A slot of the bank display: a dark rounded plate.
QImage Slot()
{
    QImage image = Canvas(kSlotSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate is darkest at its middle and lighter at both ends.
    QLinearGradient plate(0, 0, 0, kSlotSize.height());
    plate.setColorAt(0, QColor(30, 30, 38));
    plate.setColorAt(0.5, QColor(12, 12, 16));
    plate.setColorAt(1, QColor(26, 26, 32));
    p.setPen(QPen(QColor(70, 70, 84), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(1.5, 1.5, kSlotSize.width() - 3, kSlotSize.height() - 3), 5, 5);
    // A dark line across the middle, at y 36.5, splits the plate into an upper and a lower half.
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.drawLine(QPointF(3, kSlotSize.height() / 2.0), QPointF(kSlotSize.width() - 3, kSlotSize.height() / 2.0));
    return image;
}

// Text is drawn over a fresh Slot, so each digit carries the same plate; dy moves the text box
// down, so the comma with dy 8 is centred at y 44.5 instead of 36.5.
QImage SlotWithText(const QString &text, int pixelSize, int dy = 0)
{
    QImage image = Slot();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Font(pixelSize));
    p.setPen(kGold);
    p.drawText(QRect(0, dy, kSlotSize.width(), kSlotSize.height()), Qt::AlignCenter, text);
    return image;
}

// The rouble sign drawn as strokes: a stem, the bowl of a P and a bar
// across the stem below it.
QImage Rouble()
{
    QImage image = Slot();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Flat caps and mitre joins give the strokes square ends and corners.
    QPen pen(kGold, 4.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double stem = 12;
    const double top = 18;
    const double bowlBottom = 38;
    QPainterPath bowl;
    bowl.moveTo(stem, top);
    bowl.lineTo(19, top);
    // The control points at x 30 make the lobe bulge to about x 27 at its middle; the lower edge
    // then runs left to x 7, past the stem, and forms the upper bar.
    bowl.cubicTo(30, top, 30, bowlBottom, 19, bowlBottom);
    bowl.lineTo(7, bowlBottom);
    p.drawPath(bowl);
    // The stem starts 2 pixels above the bowl's top so its flat end covers the corner where the
    // 4.5-pixel top stroke meets it.
    p.drawLine(QPointF(stem, top - 2), QPointF(stem, 57));
    p.drawLine(QPointF(6, 47), QPointF(23, 47));
    return image;
}

// The prize tree: a trunk and a round crown hung with six lamps, of which
// the given number are lit; a lost question's tree has none and is dimmed
// so that a message reads well over it.
QImage TreePicture(int lit, bool afterLoss)
{
    QImage image = Canvas(kTreeSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, kTreeSize, QColor(8, 24, 40), QColor(0, 4, 10));
    const double cx = kTreeSize.width() / 2.0;
    // shade scales only red, green and blue and truncates: after a loss the ground's (24, 60, 30)
    // becomes (8, 21, 10). The halo and lit colours never pass through it.
    const double dim = afterLoss ? 0.35 : 1.0;
    const auto shade = [dim](int r, int g, int b, int a = 255) {
        return QColor(int(r * dim), int(g * dim), int(b * dim), a);
    };
    // Ground and trunk.
    p.setPen(Qt::NoPen);
    p.setBrush(shade(24, 60, 30));
    // The trunk's foot sits on the ground's centre line at y 282 and narrows from 28 pixels there
    // to 12 at y 170, where the lowest leaves, drawn after it, cover its top.
    p.drawEllipse(QPointF(cx, 282), 110, 12);
    QPainterPath trunk;
    trunk.moveTo(cx - 14, 282);
    trunk.cubicTo(cx - 10, 240, cx - 8, 200, cx - 6, 170);
    trunk.lineTo(cx + 6, 170);
    trunk.cubicTo(cx + 8, 200, cx + 10, 240, cx + 14, 282);
    trunk.closeSubpath();
    p.setBrush(shade(110, 72, 40));
    p.drawPath(trunk);
    // The crown: overlapping leaves of green.
    const QPointF blobs[] = {{cx, 100}, {cx - 62, 128}, {cx + 62, 128}, {cx - 38, 70},
                             {cx + 38, 70}, {cx, 50},  {cx - 30, 150}, {cx + 30, 150}};
    const double radii[] = {70, 46, 46, 44, 44, 40, 40, 40};
    for (int i = 0; i < 8; ++i) {
        // Each leaf's gradient is centred 12 left and 14 above the leaf and reaches 1.3 times its
        // radius, so every leaf is lit from the upper left; later leaves cover earlier ones.
        QRadialGradient leaf(blobs[i] - QPointF(12, 14), radii[i] * 1.3);
        leaf.setColorAt(0, shade(70, 170, 80));
        leaf.setColorAt(1, shade(20, 80, 40));
        p.setBrush(leaf);
        p.drawEllipse(blobs[i], radii[i], radii[i]);
    }
    // Six lamps, lit from the bottom up.
    const QPointF lamps[] = {{cx - 60, 150}, {cx + 60, 150}, {cx - 42, 104},
                             {cx + 42, 104}, {cx - 16, 62},  {cx + 16, 62}};
    // Lamps are listed in pairs from the bottom row up, and lamp i is lit when i < lit: with lit 3
    // both bottom lamps and the left middle one glow.
    for (int i = 0; i < 6; ++i) {
        const bool on = i < lit;
        if (on) {
            // The pen is NoPen on every pass here, so the halo has no outline, and the lamp drawn
            // after it covers its bright centre.
            QRadialGradient halo(lamps[i], 24);
            halo.setColorAt(0, QColor(255, 220, 120, 200));
            halo.setColorAt(1, QColor(255, 220, 120, 0));
            p.setBrush(halo);
            p.drawEllipse(lamps[i], 24, 24);
        }
        p.setPen(QPen(shade(40, 30, 10), 1.5));
        p.setBrush(on ? kGold : shade(70, 60, 40));
        p.drawEllipse(lamps[i], 10, 10);
        p.setPen(Qt::NoPen);
        if (on) {
            p.setBrush(QColor(255, 255, 230));
            // The highlight sits up and left, matching the leaves' light.
            p.drawEllipse(lamps[i] - QPointF(3, 3), 3, 3);
        }
    }
    return image;
}

// A shower of confetti, the same for every build.
void Confetti(QPainter &p, QSize size, unsigned seed, int count)
{
    std::mt19937 rng(seed);
    // Each piece takes x, y and turn in that order from the seeded generator; turns up to 180
    // degrees are enough for a rectangle, which looks the same turned half round.
    std::uniform_real_distribution<double> x(0, size.width()), y(0, size.height()), turn(0, 180);
    const QColor colours[] = {QColor(255, 206, 84), QColor(90, 200, 255), QColor(255, 110, 140),
                              QColor(130, 230, 120), QColor(230, 230, 255)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(x(rng), y(rng));
        p.rotate(turn(rng));
        p.setBrush(colours[i % 5]);
        p.drawRect(QRectF(-4, -1.5, 8, 3));
        p.restore();
    }
}

void Firework(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    // 24 rays at 15-degree steps, each fading in from transparent at the centre; the visible line
    // starts at a quarter of the radius (17.5 of 70) and ends in a 2.2-pixel dot.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        const QPointF end = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        QLinearGradient ray(centre, end);
        QColor faint = colour;
        faint.setAlpha(0);
        ray.setColorAt(0, faint);
        ray.setColorAt(1, colour);
        p.setPen(QPen(QBrush(ray), 2));
        p.drawLine(centre + (end - centre) * 0.25, end);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(end, 2.2, 2.2);
    }
}

void Cup(QPainter &p, QPointF centre)
{
    // The horizontal gradient spans 100 pixels about the centre with its brightest stop just left
    // of the middle.
    QLinearGradient gold(centre.x() - 50, 0, centre.x() + 50, 0);
    gold.setColorAt(0, QColor(170, 120, 30));
    gold.setColorAt(0.45, QColor(255, 226, 120));
    gold.setColorAt(1, QColor(160, 110, 25));
    p.setPen(QPen(QColor(120, 80, 20), 2));
    p.setBrush(gold);
    QPainterPath bowl;
    bowl.moveTo(centre + QPointF(-48, -60));
    bowl.lineTo(centre + QPointF(48, -60));
    bowl.cubicTo(centre + QPointF(48, 0), centre + QPointF(20, 18), centre + QPointF(0, 18));
    bowl.cubicTo(centre + QPointF(-20, 18), centre + QPointF(-48, 0), centre + QPointF(-48, -60));
    p.drawPath(bowl);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 170, 60), 7));
    // Arcs take angles in sixteenths of a degree: the left handle sweeps from the top through the
    // left side, the right one from the bottom through the right side.
    p.drawArc(QRectF(centre.x() - 74, centre.y() - 56, 40, 44), 90 * 16, 180 * 16);
    p.drawArc(QRectF(centre.x() + 34, centre.y() - 56, 40, 44), -90 * 16, 180 * 16);
    p.setPen(QPen(QColor(120, 80, 20), 2));
    p.setBrush(gold);
    p.drawRect(QRectF(centre.x() - 8, centre.y() + 18, 16, 26));
    p.drawRoundedRect(QRectF(centre.x() - 36, centre.y() + 44, 72, 14), 3, 3);
    p.setFont(Font(30));
    p.setPen(QColor(120, 70, 10));
    p.drawText(QRectF(centre.x() - 48, centre.y() - 58, 96, 60), Qt::AlignCenter, QStringLiteral("42"));
}

void Laurel(QPainter &p, QPointF centre, double radius)
{
    p.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 13; ++i) {
            // Leaves stand at 0.3 to 2.7 radians either side of the lowest point (y grows
            // downward), so the wreath stays open at the bottom and at the top, about 0.88 radians
            // wide there.
            const double a = M_PI / 2 + side * (0.3 + i * 0.2);
            const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * radius;
            p.save();
            p.translate(at);
            p.rotate(a * 180 / M_PI + (side > 0 ? -60 : 60));
            p.setBrush(QColor(120, 200, 110));
            p.drawEllipse(QPointF(0, 0), 13, 5);
            p.restore();
        }
    }
}

void Title(QPainter &p, const QString &title, const QString &subtitle, const QColor &colour, int top)
{
    // A black copy 2 pixels right and down acts as a shadow; the title takes 56 pixels and the
    // subtitle the next 28.
    p.setFont(Font(40));
    p.setPen(QColor(0, 0, 0, 170));
    p.drawText(QRect(2, top + 2, kAreaSize.width(), 56), Qt::AlignCenter, title);
    p.setPen(colour);
    p.drawText(QRect(0, top, kAreaSize.width(), 56), Qt::AlignCenter, title);
    p.setFont(Font(15, false));
    p.setPen(kIce);
    p.drawText(QRect(0, top + 56, kAreaSize.width(), 28), Qt::AlignCenter, subtitle);
}

QImage Victory(int variant)
{
    QImage image = Canvas(kAreaSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString title = QStringLiteral("Победа!");
    const QString subtitle = QStringLiteral("42 верных ответа из 42");
    // Any variant past 2 draws the wreath; the generator asks for 0 to 3.
    switch (variant) {
    case 0: // fireworks over the city at night
        Backdrop(p, kAreaSize, QColor(10, 16, 50), QColor(0, 0, 8));
        Firework(p, {100, 110}, 70, QColor(255, 206, 84));
        Firework(p, {270, 90}, 60, QColor(120, 200, 255));
        Firework(p, {200, 200}, 50, QColor(255, 120, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 10, 22));
        // Buildings stand 32 apart, 30 wide; their tops vary with i*37 % 60 (i 1 gives 293, i 2
        // gives 316) and all reach past the bottom edge.
        for (int i = 0; i < 12; ++i)
            p.drawRect(QRectF(i * 32, 330 - (i * 37 % 60), 30, 90));
        Title(p, title, subtitle, kGold, 240);
        break;
    case 1: // the cup
        Backdrop(p, kAreaSize, QColor(40, 20, 70), QColor(6, 2, 14));
        FloorRings(p, kAreaSize);
        Cup(p, {187, 170});
        Title(p, title, subtitle, kGold, 264);
        break;
    case 2: // confetti
        Backdrop(p, kAreaSize, QColor(20, 60, 90), QColor(2, 10, 20));
        Confetti(p, kAreaSize, 7, 220);
        // The plate spans y 140..260, behind the title block at 150..234.
        Panel(p, QRectF(30, 140, 314, 120), 200);
        Title(p, title, subtitle, kGold, 150);
        break;
    default: // a laurel wreath round the bank
        Backdrop(p, kAreaSize, QColor(10, 50, 30), QColor(0, 8, 4));
        Laurel(p, {187, 140}, 104);
        p.setFont(Font(22));
        p.setPen(kGold);
        // The sum stands inside the wreath, centred at y 140 like the leaves.
        p.drawText(QRect(0, 110, kAreaSize.width(), 60), Qt::AlignCenter, QStringLiteral("420 000 руб."));
        Title(p, title, subtitle, kIce, 270);
        break;
    }
    return image;
}

// A grey, faded tree that has dropped its lamps.
void WiltedTree(QPainter &p, QPointF foot)
{
    p.setPen(QPen(QColor(90, 80, 70), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, foot + QPointF(0, -120));
    p.setPen(QPen(QColor(90, 80, 70), 5, Qt::SolidLine, Qt::RoundCap));
    const QPointF fork = foot + QPointF(0, -90);
    p.drawLine(fork, fork + QPointF(-50, -50));
    p.drawLine(fork, fork + QPointF(45, -60));
    p.drawLine(fork + QPointF(0, -30), fork + QPointF(-30, -80));
    p.drawLine(fork + QPointF(0, -30), fork + QPointF(28, -78));
    p.setPen(QPen(QColor(60, 55, 50), 2));
    p.setBrush(QColor(80, 72, 60));
    // Six fallen lamps lie along the ground, 26 apart from 70 left of the foot, alternately 8 and
    // 12 pixels below it.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(foot + QPointF(-70 + i * 26, 8 + (i % 2) * 4), 8, 8);
}

QImage EndPicture()
{
    QImage image = Canvas(kAreaSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, kAreaSize, QColor(40, 40, 48), QColor(6, 6, 8));
    WiltedTree(p, {187, 330});
    Title(p, QStringLiteral("Игра окончена"), QStringLiteral("Попробуйте ещё раз"), QColor(255, 140, 120), 40);
    return image;
}

QImage WastedPicture()
{
    QImage image = Canvas(kAreaSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Backdrop(p, kAreaSize, QColor(60, 60, 60), QColor(10, 10, 10));
    WiltedTree(p, {187, 330});
    // A dark band at y 150..234 sits under the word, which gets a black copy 3 pixels right and
    // down as its shadow.
    p.fillRect(QRect(0, 150, kAreaSize.width(), 84), QColor(0, 0, 0, 170));
    p.setFont(Font(44));
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(3, 153, kAreaSize.width(), 84), Qt::AlignCenter, QStringLiteral("ПОТРАЧЕНО"));
    p.setPen(QColor(200, 40, 40));
    p.drawText(QRect(0, 150, kAreaSize.width(), 84), Qt::AlignCenter, QStringLiteral("ПОТРАЧЕНО"));
    return image;
}

const contentgen::Register questions(contentgen::Target::Content, "questions", [](const contentgen::Save &save) {
    save(QStringLiteral("darivur/bg.png"), QuestionBackground());
    save(QStringLiteral("darivur/clear.png"), PlainPicture());
    save(QStringLiteral("darivur/rouble.png"), Rouble());
    save(QStringLiteral("darivur/zpt.png"), SlotWithText(QStringLiteral(","), 40, 8));
    save(QStringLiteral("darivur/empty.png"), Slot());
    for (int digit = 0; digit <= 9; ++digit)
        save(QStringLiteral("darivur/symb%1.png").arg(digit), SlotWithText(QString::number(digit), 44));
    for (int lit = 0; lit <= 6; ++lit)
        save(QStringLiteral("darivur/tree%1.png").arg(lit), TreePicture(lit, false));
    save(QStringLiteral("darivur/tree_empty.png"), TreePicture(0, true));
    for (int variant = 0; variant < 4; ++variant)
        save(QStringLiteral("darivur/pobeda%1.png").arg(variant), Victory(variant));
    save(QStringLiteral("darivur/end.png"), EndPicture());
    save(QStringLiteral("darivur/potracheno.png"), WastedPicture());
});

} // namespace
