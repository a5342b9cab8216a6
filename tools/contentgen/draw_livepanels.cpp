// The pictures of the live view's two panels under the board:
//
// table0.png .. table7.png (345 x 249): the current-results table with 0 to
// 7 rows. The panel puts the picture at (8, 48) and its row labels at tops
// 56, 90, 126, 160, 196, 231, 266: the count centred in 77 pixels at left
// 124, the amount right-aligned in 84 pixels at left 240 (white or pale,
// bold, about 20 pixels high). Picture n draws the stripes of rows 1..n
// under those labels, and only faint outlines of the others.
//
// j_letters/joker<position><variant>.png (51 x 87): the joker panel spells
// ДЖОКЕР in six slots; position 1..6 is the letter, variant 0..5 its colour.
// The panel shuffles the variants between the slots, so the word flashes in
// changing colours.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kDarkGreen(0x08, 0x50, 0x3A);
const QColor kBandGreen(0x0B, 0x6E, 0x4F);
const QColor kRuleGreen(0x00, 0x80, 0x00);
const QColor kNightGreen(0x04, 0x1E, 0x15);
const QColor kTileYellow(0xFF, 0xFF, 0x80);

QFont font(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    return f;
}

// ---- Current results --------------------------------------------------------

constexpr int kTableLeft = 8; // the picture's place in the panel
constexpr int kTableTop = 48;
constexpr int kRowTops[7] = {56, 90, 126, 160, 196, 231, 266}; // in the panel
constexpr int kCountLeft = 124;
constexpr int kCountWidth = 77;
constexpr int kAmountLeft = 240;
constexpr int kAmountWidth = 84;
constexpr int kLabelHeight = 20;

// The row captions: how many lines of a ticket the row counts.
const QString kRowCaptions[7] = {
    QStringLiteral("1 линия"), QStringLiteral("2 линии"), QStringLiteral("3 линии"), QStringLiteral("4 линии"),
    QStringLiteral("5 линий"), QStringLiteral("6 линий"), QStringLiteral("7 линий"),
};

QImage resultsTable(int rows)
{
    const QSize size(345, 249);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient frame(0, 0, 0, size.height());
    frame.setColorAt(0.0, kDarkGreen);
    frame.setColorAt(1.0, kNightGreen);
    p.setPen(QPen(kRuleGreen, 1));
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 10, 10);

    for (int row = 0; row < 7; ++row) {
        const qreal top = kRowTops[row] - kTableTop;
        const QRectF stripe(5, top - 5, size.width() - 10, kLabelHeight + 10);
        const QRectF countWell(kCountLeft - kTableLeft - 3, top - 2, kCountWidth + 6, kLabelHeight + 4);
        // The amount's well reaches further left than its label: an amount
        // wider than the label spills to the left.
        const QRectF amountWell(kAmountLeft - kTableLeft - 32, top - 2, kAmountWidth + 36, kLabelHeight + 4);
        if (rows == 0)
            break; // the empty table holds only its notice
        if (row >= rows) {
            // A row not yet shown: only its outline.
            p.setPen(QPen(QColor(0x1C, 0x5A, 0x44), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(stripe.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
            continue;
        }
        QLinearGradient fill(0, stripe.top(), 0, stripe.bottom());
        fill.setColorAt(0.0, row % 2 == 0 ? QColor(0x13, 0x7A, 0x58) : QColor(0x0F, 0x68, 0x4B));
        fill.setColorAt(1.0, row % 2 == 0 ? QColor(0x0B, 0x5A, 0x41) : QColor(0x09, 0x4C, 0x37));
        p.setPen(QPen(QColor(0x4C, 0xA8, 0x80), 1));
        p.setBrush(fill);
        p.drawRoundedRect(stripe.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        // Dark wells under the count and the amount, so that the pale
        // labels read well.
        p.setPen(QPen(QColor(0xC8, 0xB0, 0x40), 1));
        p.setBrush(kNightGreen);
        p.drawRoundedRect(countWell, 5, 5);
        p.drawRoundedRect(amountWell, 5, 5);
        p.setFont(font(13, true));
        p.setPen(kTileYellow);
        p.drawText(QRectF(14, top, countWell.left() - 18, kLabelHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   kRowCaptions[row]);
    }
    if (rows == 0) {
        p.setFont(font(14, true));
        p.setPen(kTileYellow);
        p.drawText(QRectF(0, 90, size.width(), 30), Qt::AlignCenter, QStringLiteral("Совпадений пока нет"));
        p.setFont(font(12, false));
        p.setPen(QColor(0xC8, 0xE8, 0xD8));
        p.drawText(QRectF(0, 120, size.width(), 24), Qt::AlignCenter,
                   QStringLiteral("строки появятся с первыми линиями"));
    }
    return image;
}

// ---- Joker ------------------------------------------------------------------

const QString kJokerWord = QStringLiteral("ДЖОКЕР");

struct JokerColors {
    QColor light;
    QColor dark;
    QColor letter;
};
const JokerColors kJokerVariants[6] = {
    {QColor(0x2F, 0xC2, 0x86), QColor(0x08, 0x50, 0x3A), QColor(0xFF, 0xFF, 0x80)}, // green
    {QColor(0xFF, 0xF1, 0x7A), QColor(0xE0, 0xA8, 0x00), QColor(0x08, 0x50, 0x3A)}, // yellow
    {QColor(0xFF, 0x6B, 0x6B), QColor(0xB0, 0x10, 0x24), QColor(0xFF, 0xFF, 0xFF)}, // red
    {QColor(0x5C, 0xB8, 0xFF), QColor(0x0B, 0x4F, 0xA8), QColor(0xFF, 0xFF, 0xFF)}, // blue
    {QColor(0xC2, 0x8C, 0xF0), QColor(0x5E, 0x23, 0x96), QColor(0xFF, 0xF1, 0x7A)}, // violet
    {QColor(0xFF, 0xB0, 0x5C), QColor(0xC8, 0x4E, 0x08), QColor(0xFF, 0xFF, 0xFF)}, // orange
};

void star(QPainter &p, QPointF centre, qreal radius, const QColor &color)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

QImage jokerCard(int position, int variant)
{
    const QSize size(51, 87);
    const JokerColors &colors = kJokerVariants[variant];
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0.0, colors.light);
    face.setColorAt(1.0, colors.dark);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(face);
    p.drawRoundedRect(card, 7, 7);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(3, 3, -3, -3), 5, 5);

    star(p, QPointF(10, 11), 5, colors.letter);
    star(p, QPointF(size.width() - 10, size.height() - 11), 5, colors.letter);

    const QRectF letterBox(0, 14, size.width(), size.height() - 28);
    p.setFont(font(34, true));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(letterBox.translated(1.5, 2), Qt::AlignCenter, kJokerWord.mid(position - 1, 1));
    p.setPen(colors.letter);
    p.drawText(letterBox, Qt::AlignCenter, kJokerWord.mid(position - 1, 1));
    return image;
}

const contentgen::Register panels(contentgen::Target::Content, "live panels", [](const contentgen::Save &save) {
    for (int rows = 0; rows <= 7; ++rows)
        save(QStringLiteral("table%1.png").arg(rows), resultsTable(rows));
    for (int position = 1; position <= 6; ++position) {
        for (int variant = 0; variant <= 5; ++variant)
            save(QStringLiteral("j_letters/joker%1%2.png").arg(position).arg(variant), jokerCard(position, variant));
    }
});

} // namespace
