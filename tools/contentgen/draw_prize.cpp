// The prize window's demo content: the digits, the comma and the rouble sign
// in a medium and a large set (gold on a see-through ground), and the two
// backgrounds, an ordinary one and the million one. Outside their plaque the
// backgrounds are pure black, which the window makes see-through; nothing
// inside them is pure black.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 357;

// The sizes of one glyph set: height, digit width, comma width, sign width.
struct GlyphSet {
    const char *folder;
    int height;
    int digit;
    int comma;
    int rouble;
};
const GlyphSet kMedium{"trial/digits_m/", 48, 34, 14, 34};
const GlyphSet kLarge{"trial/digits_xl/", 68, 48, 18, 48};

QFont Font(double pixelSize, bool bold = true, const char *family = "DejaVu Sans")
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(qMax(8, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// A character's outline, scaled to the given height and centred in a box of
// the given width.
QPainterPath CharacterPath(const QString &text, int boxWidth, int boxHeight)
{
    QPainterPath path;
    path.addText(0, 0, Font(100, true, "DejaVu Sans"), text);
    const QRectF bounds = path.boundingRect();
    const double scale = (boxHeight * 0.78) / 73.0; // 73: a digit's height at 100 pixels
    QTransform t;
    t.translate(boxWidth / 2.0 - bounds.center().x() * scale, boxHeight * 0.89);
    t.scale(scale, scale);
    return t.map(path);
}

// The rouble sign: a stem with a bowl on its upper half and a bar across
// its lower half.
QPainterPath RoublePath(int boxWidth, int boxHeight)
{
    const double h = boxHeight * 0.78;
    const double top = boxHeight * 0.11;
    const double stroke = h * 0.15;
    const double stemX = boxWidth * 0.32;
    QPainterPath centreLine;
    centreLine.moveTo(stemX, top + h);
    centreLine.lineTo(stemX, top);
    const double bowl = h * 0.27;
    centreLine.lineTo(stemX + h * 0.2, top);
    centreLine.arcTo(QRectF(stemX + h * 0.2 - bowl, top, 2 * bowl, 2 * bowl), 90, -180);
    centreLine.lineTo(stemX, top + 2 * bowl);
    QPainterPath bar;
    bar.moveTo(stemX - h * 0.16, top + h * 0.73);
    bar.lineTo(stemX + h * 0.36, top + h * 0.73);
    bar.moveTo(stemX - h * 0.16, top + 2 * bowl);
    bar.lineTo(stemX, top + 2 * bowl);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(centreLine).united(stroker.createStroke(bar)).simplified();
}

QImage Glyph(const QPainterPath &shape, int width, int height, bool million = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow, then the gold face with a dark brown rim.
    p.translate(1.5, 1.5);
    p.fillPath(shape, QColor(20, 8, 0, 110));
    p.translate(-1.5, -1.5);
    QLinearGradient gold(0, 0, 0, height);
    gold.setColorAt(0.0, million ? QColor(255, 252, 214) : QColor(255, 247, 196));
    gold.setColorAt(0.45, QColor(255, 205, 60));
    gold.setColorAt(0.55, QColor(232, 160, 20));
    gold.setColorAt(1.0, QColor(255, 220, 110));
    p.setPen(QPen(QColor(92, 46, 4), qMax(1.5, height / 30.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(shape);
    // A highlight along the upper half.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, width, height * 0.42), QColor(255, 255, 255, 50));
    return image;
}

void DrawGlyphs(const contentgen::Save &save, const GlyphSet &set)
{
    const QString folder = QString::fromLatin1(set.folder);
    for (int d = 0; d <= 9; ++d) {
        const QString name = QString::number(d);
        save(folder + name + QStringLiteral(".png"),
             Glyph(CharacterPath(name, set.digit, set.height), set.digit, set.height));
    }
    // The comma: a round head on the baseline and a tail that hangs below
    // it to the left.
    QPainterPath comma;
    const double h = set.height;
    const double w = set.comma;
    const double d = w * 0.72;
    const QPointF head(w * 0.55, h * 0.81);
    comma.addEllipse(head, d / 2, d / 2);
    QPainterPath tail;
    tail.moveTo(head + QPointF(d / 2, 0));
    tail.quadTo(head + QPointF(d / 2, d * 1.1), QPointF(w * 0.06, h * 0.995));
    tail.quadTo(head + QPointF(0, d * 0.7), head + QPointF(-d * 0.1, d * 0.45));
    tail.closeSubpath();
    save(folder + QStringLiteral("zpt.png"), Glyph(comma.united(tail).simplified(), set.comma, set.height));
    save(folder + QStringLiteral("rub.png"), Glyph(RoublePath(set.rouble, set.height), set.rouble, set.height));
}

// The plaque's outline: a rounded panel with a tab on top for its title.
QPainterPath Plaque()
{
    QPainterPath panel;
    panel.addRoundedRect(QRectF(8, 30, kWidth - 16, kHeight - 38), 38, 38);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(164, 4, 240, 62), 22, 22);
    return panel.united(tab).simplified();
}

void Caption(QPainter &p, const QRectF &box, const QString &text, double size, const QColor &color)
{
    p.setFont(Font(size));
    p.setPen(QColor(10, 6, 30, 160));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, text);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// A dark band behind a row of digits.
void Band(QPainter &p, const QRectF &box, const QColor &color)
{
    p.setPen(QPen(QColor(255, 214, 90, 150), 1.5));
    p.setBrush(color);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

QImage Background(bool million)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    const QPainterPath plaque = Plaque();

    // The plaque's edge is drawn without smoothing: no half-black pixels
    // are left around it to show as a dark fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(plaque, million ? QColor(255, 206, 64) : QColor(226, 178, 52));
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPathStroker inset;
    inset.setWidth(12);
    const QPainterPath inner = plaque.subtracted(inset.createStroke(plaque));
    QRadialGradient ground(kWidth / 2.0, kHeight * 0.45, kWidth * 0.62);
    if (million) {
        ground.setColorAt(0.0, QColor(196, 34, 46));
        ground.setColorAt(0.7, QColor(120, 10, 30));
        ground.setColorAt(1.0, QColor(70, 6, 22));
    } else {
        ground.setColorAt(0.0, QColor(58, 64, 170));
        ground.setColorAt(0.7, QColor(30, 28, 104));
        ground.setColorAt(1.0, QColor(18, 14, 62));
    }
    p.fillPath(inner, ground);

    // Rays from behind the total, clipped to the plaque.
    p.save();
    p.setClipPath(inner);
    const QPointF centre(kWidth / 2.0, 250);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(a - 0.06), std::sin(a - 0.06)) * 600);
        ray.lineTo(centre + QPointF(std::cos(a + 0.06), std::sin(a + 0.06)) * 600);
        ray.closeSubpath();
        p.fillPath(ray, QColor(255, 230, 150, million ? 34 : 20));
    }
    if (million) {
        // Confetti.
        std::mt19937 rng(1000000);
        std::uniform_real_distribution<double> x(20, kWidth - 20), y(40, kHeight - 20), turn(0, 180);
        const QColor colours[] = {QColor(255, 230, 90), QColor(120, 220, 255), QColor(255, 140, 200),
                                  QColor(150, 255, 140), QColor(255, 255, 255)};
        for (int i = 0; i < 90; ++i) {
            p.save();
            p.translate(x(rng), y(rng));
            p.rotate(turn(rng));
            QColor c = colours[i % 5];
            c.setAlpha(170);
            p.fillRect(QRectF(-4, -1.5, 8, 3), c);
            p.restore();
        }
    }
    p.restore();

    // A thin gold line inside the rim.
    p.setPen(QPen(QColor(255, 236, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(plaque.subtracted(QPainterPathStroker().createStroke(plaque)));
    QPainterPathStroker line;
    line.setWidth(20);
    p.drawPath(plaque.subtracted(line.createStroke(plaque)).simplified());

    Caption(p, QRectF(164, 8, 240, 52), million ? QStringLiteral("МИЛЛИОН!") : QStringLiteral("ПРИЗ"),
            million ? 28 : 30, QColor(255, 246, 210));
    Caption(p, QRectF(40, 70, kWidth - 80, 30), QStringLiteral("ВЫИГРЫШ В ЭТОЙ ИГРЕ"), 19, QColor(255, 226, 140));
    const QColor band = million ? QColor(60, 4, 16, 150) : QColor(8, 8, 40, 150);
    Band(p, QRectF(90, 101, kWidth - 180, 60), band);
    Caption(p, QRectF(40, 180, kWidth - 80, 30), QStringLiteral("ВСЕГО ЗА ВСЕ ИГРЫ"), 19, QColor(255, 226, 140));
    Band(p, QRectF(60, 216, kWidth - 120, 84), band);
    p.setFont(Font(12, false));
    p.setPen(QColor(220, 214, 255, 200));
    p.drawText(QRectF(40, 310, kWidth - 80, 24), Qt::AlignCenter, QStringLiteral("щёлкните, чтобы закрыть"));
    return image;
}

const contentgen::Register prize(contentgen::Target::Content, "prize window", [](const contentgen::Save &save) {
    DrawGlyphs(save, kMedium);
    DrawGlyphs(save, kLarge);
    save(QStringLiteral("trial/win.png"), Background(false));
    save(QStringLiteral("trial/win_million.png"), Background(true));
});

} // namespace
