// The decoder's and the vocabulary game's demo pictures: the decoder's panel
// background with the digit legend, its end picture and the eleven trees of
// its ladder (level 0 to 10); the vocabulary's background and end picture,
// light along the top where the dark counters stand.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace {

// Shared size of all five panel pictures in this file; only the trees use their own 200 x 300.
constexpr int kPanelWidth = 354;
constexpr int kPanelHeight = 446;

const QColor kMistText(0xE7, 0xED, 0xF1);
const QColor kNightTop(0x0B, 0x1A, 0x2E);
const QColor kNightBottom(0x04, 0x08, 0x10);
const QColor kLegendLetters(0x8F, 0xA3, 0xB8);
const QColor kGold(0xE8, 0xC1, 0x5A);
const QColor kParchment(0xE9, 0xE4, 0xD4);
const QColor kParchmentEdge(0xB8, 0xAE, 0x90);
const QColor kDeepTeal(0x12, 0x32, 0x4A);
const QColor kDeepTealBottom(0x07, 0x15, 0x20);

// Truncates the pixel size to an int and floors it at 8, so 18.7 gives 18 and 7.9 gives 8;
// VocabularyBackground passes random doubles from 18 to 46.
QFont Font(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(8, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// Takes the colour by value, so the caller's colour keeps its own alpha.
QColor Faded(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// An opaque canvas filled black: anything left unpainted stays black, and the translucent fills
// drawn later blend over what is already there, since the image has no alpha channel.
QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// ---- Decoder -----------------------------------------------------------------

// Night blue, with rows of faint digits like an intercepted cipher.
void CipherBackground(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, kPanelHeight);
    sky.setColorAt(0, kNightTop);
    sky.setColorAt(1, kNightBottom);
    p.fillRect(0, 0, kPanelWidth, kPanelHeight, sky);

    // Fixed seed: the digit rows come out the same on every run, so a regenerated picture does not
    // change.
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> digit(0, 9);
    p.setFont(Font(13, true));
    p.setPen(Faded(QColor(0x6C, 0xB4, 0xFF), 22));
    // Rows at y = 16, 35, … up to 434: 23 rows.
    for (int y = 16; y < kPanelHeight; y += 19) {
        QString row;
        for (int i = 0; i < 30; ++i)
            row += QChar(u'0' + digit(rng));
        // Shifts the rows left by 0, 5 and 10 px in turn (y = 16 gives 0, 35 gives −5, 54 gives
        // −10, 73 gives 0 again). Splitting on an empty string yields an empty string, each digit,
        // then another empty string, so the join spaces the digits and puts a blank at each end.
        p.drawText(QPointF((y / 19) % 3 * -5.0, y), row.split(QString()).join(QLatin1Char(' ')));
    }
    // Centred at (177, 178.4) with radius 334.5: clear in the middle, darkening to alpha 150 at
    // the rim.
    QRadialGradient vignette(QPointF(kPanelWidth / 2.0, kPanelHeight / 2.5), kPanelHeight * 0.75);
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(0, 0, kPanelWidth, kPanelHeight, vignette);
}

// Boxes with half-pixel origins keep the 1 px pen on whole pixels; fillAlpha sets how much the box
// darkens the cipher behind it.
void Frame(QPainter &p, const QRectF &box, int fillAlpha)
{
    p.setPen(QPen(Faded(QColor(0x78, 0xAA, 0xE6), 70), 1));
    p.setBrush(QColor(0, 0, 0, fillAlpha));
    p.drawRoundedRect(box, 10, 10);
}

// The phone keys: which letters each digit stands for.
void DigitLegend(QPainter &p, double top)
{
    // Ten letter groups; cell i is labelled (i + 1) % 10, so the cells read 1 to 9 and the last
    // one reads 0.
    static const char16_t *const letters[] = {u"АБВ",  u"ГДЕ", u"ЖЗИ", u"ЙКЛМ", u"НОП",
                                               u"РСТ",  u"УФХ", u"ЦЧШ", u"ЩЪЫЬ", u"ЭЮЯ"};
    const double cellWidth = 64;
    const double cellHeight = 32;
    const double gap = 6;
    // Two rows of five: cell x = 5 + column × 70, so the fifth cell spans 285 to 349, inside the
    // 354 panel. With top 368, the second row ends at 438, above the 446 bottom.
    for (int i = 0; i < 10; ++i) {
        const int row = i / 5;
        const int column = i % 5;
        const QRectF cell(5 + column * (cellWidth + gap), top + row * (cellHeight + gap), cellWidth, cellHeight);
        p.setPen(QPen(Faded(QColor(0x78, 0xAA, 0xE6), 60), 1));
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawRoundedRect(cell, 6, 6);
        p.setPen(kMistText);
        p.setFont(Font(16, true));
        // The digit sits 6 px in from the cell's left edge and the letters 5 px in from its right,
        // so the two do not overlap.
        p.drawText(cell.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number((i + 1) % 10));
        p.setPen(kLegendLetters);
        p.setFont(Font(10, true));
        p.drawText(cell.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf16(letters[i]));
    }
}

QImage DecoderBackground()
{
    QImage image = Canvas(kPanelWidth, kPanelHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    CipherBackground(p);
    // The clue frame spans y 14.5 to 254.5, and the second frame 256.5 to 356.5; the legend at 368
    // lies below both.
    Frame(p, QRectF(8.5, 14.5, kPanelWidth - 17, 240), 110); // the clue
    Frame(p, QRectF(3.5, 256.5, kPanelWidth - 7, 100), 140); // the digit and answer rows
    DigitLegend(p, 368);
    return image;
}

// A golden key over the cipher: the code is broken.
void Key(QPainter &p, QPointF at, double size)
{
    // save and restore keep the translation and the 30° turn from reaching the text DecoderEnd
    // draws afterwards.
    p.save();
    p.translate(at);
    p.rotate(-30);
    p.setPen(QPen(kGold.darker(130), size * 0.05));
    p.setBrush(kGold);
    QPainterPath key;
    // The head, the shaft and two teeth overlap; winding fill plus simplified() merges them into
    // one outline, so the pen traces no inner edges. With size 90, the head's radius is 28.8 and
    // the shaft runs 85.5 long from x = 25.2.
    key.addEllipse(QPointF(0, 0), size * 0.32, size * 0.32);
    key.addRect(QRectF(size * 0.28, -size * 0.07, size * 0.95, size * 0.14));
    key.addRect(QRectF(size * 0.95, size * 0.05, size * 0.1, size * 0.2));
    key.addRect(QRectF(size * 1.1, size * 0.05, size * 0.1, size * 0.14));
    key.setFillRule(Qt::WindingFill);
    p.drawPath(key.simplified());
    // The hole is painted over in the night colour, not cut out of the path.
    p.setBrush(kNightTop);
    p.drawEllipse(QPointF(0, 0), size * 0.14, size * 0.14);
    p.restore();
}

QImage DecoderEnd()
{
    QImage image = Canvas(kPanelWidth, kPanelHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    CipherBackground(p);
    // The one frame covers the key, the title and both lines of text below it.
    Frame(p, QRectF(20.5, 70.5, kPanelWidth - 41, 300), 150);
    Key(p, QPointF(130, 150), 90);
    p.setPen(kMistText);
    p.setFont(Font(24, true));
    p.drawText(QRectF(20, 226, kPanelWidth - 40, 40), Qt::AlignCenter, QStringLiteral("Вопросы закончились"));
    p.setPen(kGold);
    p.setFont(Font(18));
    p.drawText(QRectF(20, 272, kPanelWidth - 40, 30), Qt::AlignCenter, QStringLiteral("Спасибо за игру!"));
    p.setPen(kLegendLetters);
    p.setFont(Font(13));
    p.drawText(QRectF(30, 312, kPanelWidth - 60, 44), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Ваш счёт — справа, под раундом."));
    return image;
}

// A fir of ten tiers, lit from the ground up to the level reached, each tier
// marked with what a right answer at that level is worth.
QImage Tree(int level)
{
    const int w = 200;
    const int h = 300;
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QRadialGradient glow(QPointF(w / 2.0, h * 0.55), h * 0.6);
    // Alpha is 255 × level / 10 in integers: level 0 gives no glow, 5 gives 127 and 10 gives 255.
    glow.setColorAt(0, QColor(0x10, 0x24, 0x18, 255 * level / 10));
    glow.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(0, 0, w, h, glow);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x22, 0x18));
    p.drawEllipse(QRectF(20, 262, w - 40, 18));
    p.setBrush(QColor(0x6B, 0x4A, 0x2C));
    p.drawRect(QRectF(w / 2.0 - 7, 236, 14, 34));

    const double tierHeight = 22;
    // Tiers go from the bottom up: base = 250 − (tier − 1) × 22 and half-width = 86 − (tier − 1) ×
    // 7.5, so tier 1 sits at 250 with half-width 86 and tier 10 at 52 with 18.5. Each shape rises
    // 30 px, so tier 10's top reaches y = 22, the star's centre.
    for (int tier = 1; tier <= 10; ++tier) {
        const double base = 250 - (tier - 1) * tierHeight;
        const double half = 86 - (tier - 1) * 7.5;
        QPainterPath shape;
        shape.moveTo(w / 2.0 - half, base);
        // The control point 6 px below the base bows the bottom edge of the tier slightly
        // downward.
        shape.quadTo(w / 2.0, base + 6, w / 2.0 + half, base);
        shape.lineTo(w / 2.0 + half * 0.55, base - tierHeight - 8);
        shape.lineTo(w / 2.0 - half * 0.55, base - tierHeight - 8);
        shape.closeSubpath();
        // Lit when tier ≤ level: level 0 leaves every tier dark and level 10 lights all ten.
        const bool lit = tier <= level;
        if (lit) {
            QLinearGradient needles(0, base - tierHeight, 0, base);
            needles.setColorAt(0, QColor(0x6E, 0xE0, 0x7A));
            needles.setColorAt(1, QColor(0x1F, 0x8A, 0x36));
            p.setBrush(needles);
            p.setPen(QPen(QColor(0x14, 0x5A, 0x24), 1));
        } else {
            p.setBrush(QColor(0x16, 0x1F, 0x19));
            p.setPen(QPen(QColor(0x34, 0x48, 0x3A), 1));
        }
        p.drawPath(shape);
        p.setPen(lit ? QColor(Qt::white) : QColor(0x4A, 0x5E, 0x50));
        p.setFont(Font(11, true));
        // Tier 3's label reads 3 followed by three zeros: tier n shows n thousand.
        p.drawText(QRectF(0, base - tierHeight + 1, w, tierHeight - 2), Qt::AlignCenter,
                   QStringLiteral("%1 000").arg(tier));
    }
    // The top of the ladder earns the star.
    QPainterPath star;
    const QPointF top(w / 2.0, 22);
    // Ten points 36° apart starting straight up, alternating between radius 13 and 5.5, make a
    // five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 13 : 5.5;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = top + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    // Only level 10 gets the gold star.
    p.setPen(QPen(level == 10 ? kGold.darker(140) : QColor(0x3A, 0x3A, 0x30), 1));
    p.setBrush(level == 10 ? kGold : QColor(0x1C, 0x1C, 0x16));
    p.drawPath(star);

    p.setPen(QColor(0xA0, 0xB0, 0xA0));
    p.setFont(Font(12));
    p.drawText(QRectF(0, 280, w, 20), Qt::AlignCenter, QStringLiteral("уровень %1 из 10").arg(level));
    return image;
}

// ---- Vocabulary --------------------------------------------------------------

// Light along the top, where the bar and the dark counters stand; a deep
// teal page below with faint letters, for the light definition text.
void VocabularyBackground(QPainter &p)
{
    // The top 38 px are left for the light strip; the teal gradient fills from there down.
    const int stripHeight = 38;
    QLinearGradient body(0, stripHeight, 0, kPanelHeight);
    body.setColorAt(0, kDeepTeal);
    body.setColorAt(1, kDeepTealBottom);
    p.fillRect(0, stripHeight, kPanelWidth, kPanelHeight - stripHeight, body);

    // Fixed seed 11 keeps the faint letters in place. There are 28 letters at alpha 8, and y
    // starts at 58, so none falls under the strip. The 32-letter string matches the index range 0
    // to 31.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> letter(0, 31);
    std::uniform_real_distribution<double> x(0, kPanelWidth);
    std::uniform_real_distribution<double> y(stripHeight + 20, kPanelHeight);
    std::uniform_real_distribution<double> size(18, 46);
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    for (int i = 0; i < 28; ++i) {
        p.setFont(Font(size(rng), true));
        p.setPen(QColor(255, 255, 255, 8));
        p.drawText(QPointF(x(rng), y(rng)), letters.at(letter(rng)));
    }

    // Painted last, so the strip and its 2 px edge at y 36 to 38 cover whatever is beneath.
    QLinearGradient strip(0, 0, 0, stripHeight);
    strip.setColorAt(0, kParchment);
    strip.setColorAt(1, kParchment.darker(108));
    p.fillRect(0, 0, kPanelWidth, stripHeight, strip);
    p.fillRect(0, stripHeight - 2, kPanelWidth, 2, kParchmentEdge);
}

// An open book: two pages curving from the spine.
void OpenBook(QPainter &p, QPointF centre, double width, int alpha)
{
    const double half = width / 2;
    // The page height is 0.32 of the width; the fill alpha is a sixth of the line alpha, so 70
    // gives 11 and 150 gives 25.
    const double height = width * 0.32;
    p.setPen(QPen(QColor(0xE7, 0xED, 0xF1, alpha), 1.6));
    p.setBrush(QColor(255, 255, 255, alpha / 6));
    // side −1 draws the left page and +1 mirrors it to the right; each page leaves the spine at
    // its top, rises to the outer edge, and returns to the spine 0.7 × height below.
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(centre);
        page.cubicTo(centre + QPointF(side * half * 0.35, -height * 0.35), centre + QPointF(side * half * 0.75, -height * 0.2),
                     centre + QPointF(side * half, -height * 0.3));
        page.lineTo(centre + QPointF(side * half, height * 0.55));
        page.cubicTo(centre + QPointF(side * half * 0.75, height * 0.45), centre + QPointF(side * half * 0.35, height * 0.4),
                     centre + QPointF(0, height * 0.7));
        page.closeSubpath();
        p.drawPath(page);
        // Four text lines per page: dy runs from 0.01 to 0.40 of the height, each line rising
        // slightly toward the outer edge.
        for (int line = 1; line <= 4; ++line) {
            const double dy = -height * 0.12 + line * height * 0.13;
            p.drawLine(centre + QPointF(side * half * 0.18, dy + height * 0.05),
                       centre + QPointF(side * half * 0.82, dy - height * 0.02));
        }
    }
}

// A faint, small book (alpha 70) sits above the answer-row box at y 360.5 to 409.5, with the
// caption below it at 418.
QImage VocabularyFon()
{
    QImage image = Canvas(kPanelWidth, kPanelHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    VocabularyBackground(p);
    OpenBook(p, QPointF(kPanelWidth / 2.0, 292), 150, 70);
    p.setPen(QPen(QColor(0xE7, 0xED, 0xF1, 40), 1));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(3.5, 360.5, kPanelWidth - 7, 49), 10, 10); // the answer row
    p.setPen(QColor(0x6F, 0x8C, 0xA0));
    p.setFont(Font(12, true));
    p.drawText(QRectF(0, 418, kPanelWidth, 20), Qt::AlignCenter, QStringLiteral("СЛОВАРНЫЙ ЗАПАС"));
    return image;
}

QImage VocabularyEnd()
{
    QImage image = Canvas(kPanelWidth, kPanelHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    VocabularyBackground(p);
    // The end picture draws a larger, brighter book (width 190, alpha 150) higher up, at y 150,
    // above the closing text.
    OpenBook(p, QPointF(kPanelWidth / 2.0, 150), 190, 150);
    p.setPen(kMistText);
    p.setFont(Font(24, true));
    p.drawText(QRectF(10, 236, kPanelWidth - 20, 40), Qt::AlignCenter, QStringLiteral("Слова закончились"));
    p.setPen(kGold);
    p.setFont(Font(18));
    p.drawText(QRectF(10, 282, kPanelWidth - 20, 30), Qt::AlignCenter, QStringLiteral("Спасибо за игру!"));
    p.setPen(QColor(0x9F, 0xB8, 0xC8));
    p.setFont(Font(13));
    p.drawText(QRectF(30, 322, kPanelWidth - 60, 44), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Полоса вверху показывает долю верных и неверных ответов."));
    return image;
}

// Writes fifteen content pictures: the decoder's background and end picture, tree0 to tree10,
// where treeN has its lowest N tiers lit, and the vocabulary game's two pictures.
const contentgen::Register decoder(contentgen::Target::Content, "decoder", [](const contentgen::Save &save) {
    save(QStringLiteral("decrypt/fon4.png"), DecoderBackground());
    save(QStringLiteral("decrypt/end.png"), DecoderEnd());
    for (int level = 0; level <= 10; ++level)
        save(QStringLiteral("decrypt/tree%1.png").arg(level), Tree(level));
    save(QStringLiteral("zapas/fon.png"), VocabularyFon());
    save(QStringLiteral("zapas/end.png"), VocabularyEnd());
});

} // namespace
