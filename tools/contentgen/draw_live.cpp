// The live view's demo pictures: the board background (image1.png), the
// header strip (image2.png), the placeholder of the main window
// (zaglushka-new.png) and the 34 drawn-letter pictures under letters/.
//
// The live view is a black panel 361 pixels wide; these pictures sit on it:
//   image1.png   345 x 249 at (8, 80); the black live board (297 x 233) lies
//                over it at (32, 88), so only a frame of 24 pixels left and
//                right and 8 pixels above and below shows.
//   image2.png   345 x 33 at (8, 39), and as the header of the panels below
//                the board; a black heading is centred over it.
//   letters/     281 x 233 each, shown over the board for two seconds.
// The placeholder is stretched over the main window's 360 x 525 client area;
// the "расширенный вид" link lies over its top left corner.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

const QColor kDarkGreen(0x08, 0x50, 0x3A);
const QColor kBandGreen(0x0B, 0x6E, 0x4F);
const QColor kRuleGreen(0x00, 0x80, 0x00);
const QColor kNightGreen(0x04, 0x1E, 0x15);
const QColor kTileYellow(0xFF, 0xFF, 0x80);
const QColor kGold(0xFE, 0xDD, 0x6B);      // the blinking cell of the board
const QColor kQuestionBlue(0x00, 0x80, 0xC0);
const QColor kQuestionLetter(0xE1, 0xF5, 0xFF);
const QColor kHiddenGray(0x80, 0x80, 0x80);
const QColor kHiddenLetter(0xC0, 0xC0, 0xC0);

QFont font(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    return f;
}

// A lamp of the studio frame: a warm dot with a soft glow.
void lamp(QPainter &p, QPointF centre, qreal radius, bool lit)
{
    QRadialGradient glow(centre, radius * 2.2);
    glow.setColorAt(0.0, lit ? QColor(0xFF, 0xF4, 0xA0, 160) : QColor(0xFF, 0xF4, 0xA0, 40));
    glow.setColorAt(1.0, QColor(0xFF, 0xF4, 0xA0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    QRadialGradient bulb(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    bulb.setColorAt(0.0, QColor(0xFF, 0xFF, 0xF0));
    bulb.setColorAt(1.0, lit ? kGold : QColor(0xA8, 0x90, 0x40));
    p.setBrush(bulb);
    p.drawEllipse(centre, radius, radius);
}

// ---- The board background ---------------------------------------------------

QImage boardBackground()
{
    const QSize size(345, 249);
    const QRectF board(24, 8, 297, 233); // the live board's place in this picture
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient frame(0, 0, size.width(), size.height());
    frame.setColorAt(0.0, kBandGreen);
    frame.setColorAt(1.0, kDarkGreen);
    p.setPen(QPen(kRuleGreen, 1));
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 10, 10);

    // The board's bed, and a yellow rim hugging it.
    p.setPen(Qt::NoPen);
    p.setBrush(kNightGreen);
    p.drawRoundedRect(board.adjusted(-2, -2, 2, 2), 5, 5);
    p.setPen(QPen(kTileYellow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(board.adjusted(-4, -5, 4, 5), 6, 6);

    // Lamps down both sides, every other one lit: one beside the number row
    // (top 2 of the board) and one beside each board row (top 40, 67, ...).
    for (int i = 0; i < 8; ++i) {
        const qreal y = board.top() + 12.5 + (i == 0 ? 2 : 40 + 27 * (i - 1));
        lamp(p, QPointF(11.5, y), 4, i % 2 == 0);
        lamp(p, QPointF(size.width() - 11.5, y), 4, i % 2 == 1);
    }
    return image;
}

// ---- The header strip -------------------------------------------------------

QImage headerStrip()
{
    const QSize size(345, 33);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, QColor(0xFF, 0xFF, 0xC8));
    fill.setColorAt(0.55, kTileYellow);
    fill.setColorAt(1.0, QColor(0xF2, 0xD8, 0x4E));
    p.setPen(QPen(kRuleGreen, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 8, 8);
    // A shine along the top, and a green stud at each end; the middle stays
    // clear for the heading.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.drawLine(QPointF(10, 4.5), QPointF(size.width() - 10, 4.5));
    for (const qreal x : {14.0, size.width() - 14.0}) {
        p.setPen(QPen(kDarkGreen, 1));
        p.setBrush(kBandGreen);
        p.drawEllipse(QPointF(x, size.height() / 2.0), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawEllipse(QPointF(x - 1.5, size.height() / 2.0 - 1.5), 1.6, 1.6);
    }
    return image;
}

// ---- The placeholder of the main window -------------------------------------

// A small live board with a few letters, the newest one lit.
void miniBoard(QPainter &p, const QRectF &area)
{
    static const QString cells = QStringLiteral("КСЬДБЧШКУ" "ШДЫ?ГЩЕЕГ" "ЖЪ=ВГ");
    const qreal pitch = 27;
    const qreal cell = 25;
    const QPointF origin(area.left() + (area.width() - 9 * pitch) / 2 + 1,
                         area.top() + (area.height() - 7 * pitch) / 2 + 1);
    p.setPen(QPen(kTileYellow, 2));
    p.setBrush(kNightGreen);
    p.drawRoundedRect(area, 8, 8);
    p.setFont(font(16, true));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int k = row * 9 + column;
            const QRectF r(origin.x() + column * pitch, origin.y() + row * pitch, cell, cell);
            QColor fill = kHiddenGray;
            QColor letter = Qt::black;
            QString text;
            if (k < cells.size()) {
                text = cells.mid(k, 1);
                fill = Qt::white;
                if (text == QLatin1String("?")) {
                    fill = kQuestionBlue;
                    letter = kQuestionLetter;
                } else if (text == QLatin1String("=")) {
                    fill = kHiddenGray;
                    letter = kHiddenLetter;
                } else if (k == cells.size() - 1) {
                    fill = kGold;
                    letter = QColor(0x71, 0x38, 0x00);
                }
            }
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, 4, 4);
            p.setPen(letter);
            p.drawText(r, Qt::AlignCenter, text);
        }
    }
}

QImage placeholder()
{
    const int w = 360;
    const int h = 525;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, h);
    field.setColorAt(0.0, QColor(0xE8, 0xF6, 0xEE));
    field.setColorAt(1.0, QColor(0xCF, 0xEB, 0xDC));
    p.fillRect(image.rect(), field);

    // The top strip stays plain: the "расширенный вид" link lies on it.
    QLinearGradient strip(0, 0, 0, 44);
    strip.setColorAt(0.0, QColor(0xFB, 0xFE, 0xFC));
    strip.setColorAt(1.0, QColor(0xEE, 0xF9, 0xF2));
    p.fillRect(QRectF(0, 0, w, 44), strip);
    p.fillRect(QRectF(0, 42, w, 2), kRuleGreen);

    // The show's name in letter tiles.
    const QString name = QStringLiteral("ZOZAZA");
    const qreal tile = 34;
    const qreal gap = 5;
    const qreal nameLeft = (w - (name.size() * tile + (name.size() - 1) * gap)) / 2;
    p.setFont(font(22, true));
    for (int i = 0; i < name.size(); ++i) {
        const QRectF cell(nameLeft + i * (tile + gap) + 0.5, 62.5, tile, tile);
        p.setPen(QPen(kRuleGreen, 1));
        p.setBrush(kTileYellow);
        p.drawRoundedRect(cell, 6, 6);
        p.setPen(kDarkGreen);
        p.drawText(cell, Qt::AlignCenter, name.mid(i, 1));
    }

    // "On air" badge.
    const QRectF badge((w - 170) / 2.0, 112, 170, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkGreen);
    p.drawRoundedRect(badge, 15, 15);
    p.setBrush(QColor(0xFF, 0x30, 0x30));
    p.drawEllipse(QPointF(badge.left() + 20, badge.center().y()), 6, 6);
    p.setFont(font(14, true));
    p.setPen(kTileYellow);
    p.drawText(badge.adjusted(30, 0, -8, 0), Qt::AlignCenter, QStringLiteral("ПРЯМОЙ ЭФИР"));

    miniBoard(p, QRectF((w - 265) / 2.0, 162, 265, 211));

    p.setFont(font(13, false));
    p.setPen(kDarkGreen);
    p.drawText(QRectF(24, 390, w - 48, 90), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Ведущий тянет буквы, доска заполняется, совпадения "
                              "считаются на лету. Откройте расширенный вид — ссылка "
                              "вверху слева — и следите за игрой."));

    p.fillRect(QRectF(0, 501, w, h - 501), strip);
    p.fillRect(QRectF(0, 501, w, 2), kRuleGreen);
    p.setFont(font(12, false));
    p.drawText(QRectF(0, 503, w, h - 503), Qt::AlignCenter, QStringLiteral("буквы · билеты · игра в прямом эфире"));
    return image;
}

// ---- Drawn letters ----------------------------------------------------------

// The drawn letter texts and their picture paths, as the live view looks
// them up.
struct LetterPicture {
    const char *text; // UTF-8
    const char *path;
};
const LetterPicture kLetterPictures[] = {
    {"А.", "letters/789312.png"},       {"Б.", "letters/4790100.png"},     {"В.", "letters/6756775.png"},
    {"Г.", "letters/870422222.png"},    {"Д.", "letters/4564560.png"},     {"Е.", "letters/70123.png"},
    {"Ж.", "letters/16748011.png"},     {"З.", "letters/011.png"},         {"И.", "letters/4566441.png"},
    {"Й.", "letters/78078421111.png"},  {"К.", "letters/1233447.png"},     {"Л.", "letters/4239.png"},
    {"М.", "letters/9741110.png"},      {"Н.", "letters/000000.png"},      {"О.", "letters/970123.png"},
    {"П.", "letters/56567560.png"},     {"Р.", "letters/0789789.png"},     {"С.", "letters/4444444.png"},
    {"Т.", "letters/789110.png"},       {"У.", "letters/0485.png"},        {"Ф.", "letters/2352305923.png"},
    {"Х.", "letters/0711100.png"},      {"Ц.", "letters/79878.png"},       {"Ч.", "letters/41644.png"},
    {"Ш.", "letters/78904.png"},        {"Щ.", "letters/0779711045664.png"}, {"Ъ.", "letters/7677.png"},
    {"Ы.", "letters/302950923.png"},    {"Ь.", "letters/000.png"},         {"Э.", "letters/701230041.png"},
    {"Ю.", "letters/99904499.png"},     {"Я.", "letters/04456777.png"},    {"?.", "letters/4564555.png"},
    {"=.", "letters/00000000000.png"},
};

QImage drawnLetter(const QString &letter)
{
    const int w = 281;
    const int h = 233;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The studio: a green glow behind the tile, with rays.
    const QPointF centre(w / 2.0, 128);
    QRadialGradient glow(centre, 170);
    glow.setColorAt(0.0, kBandGreen);
    glow.setColorAt(1.0, kNightGreen);
    p.fillRect(image.rect(), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0x80, 22));
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(a - 0.09), std::sin(a - 0.09)) * 260);
        ray.lineTo(centre + QPointF(std::cos(a + 0.09), std::sin(a + 0.09)) * 260);
        ray.closeSubpath();
        p.drawPath(ray);
    }

    // The caption on a band at the top.
    const bool question = letter == QLatin1String("?");
    const bool hidden = letter == QLatin1String("=");
    const QString caption = question ? QStringLiteral("ЗНАК ВОПРОСА")
                            : hidden ? QStringLiteral("СКРЫТАЯ КЛЕТКА")
                                     : QStringLiteral("ВЫПАЛА БУКВА");
    const QRectF band(30, 8, w - 60, 28);
    p.setBrush(kDarkGreen);
    p.setPen(QPen(kTileYellow, 1.5));
    p.drawRoundedRect(band, 14, 14);
    p.setFont(font(14, true));
    p.setPen(kTileYellow);
    p.drawText(band, Qt::AlignCenter, caption);

    // The tile in the board's colours for that kind of cell.
    const QColor fill = question ? kQuestionBlue : hidden ? kHiddenGray : kTileYellow;
    const QColor ink = question ? kQuestionLetter : hidden ? kHiddenLetter : kDarkGreen;
    const QRectF tile(centre.x() - 84, centre.y() - 78, 168, 168);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(tile.translated(5, 6), 24, 24);
    QLinearGradient face(tile.topLeft(), tile.bottomRight());
    face.setColorAt(0.0, fill.lighter(125));
    face.setColorAt(1.0, fill.darker(112));
    p.setPen(QPen(question ? kQuestionLetter : hidden ? kHiddenLetter : kRuleGreen, 3));
    p.setBrush(face);
    p.drawRoundedRect(tile, 24, 24);
    // A soft gloss over the upper half.
    const QRectF gloss = tile.adjusted(6, 6, -6, -tile.height() * 0.5);
    QLinearGradient shine(0, gloss.top(), 0, gloss.bottom());
    shine.setColorAt(0.0, QColor(255, 255, 255, 90));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(gloss, 18, 18);
    p.setFont(font(124, true));
    p.setPen(ink);
    p.drawText(tile.translated(0, 2), Qt::AlignCenter, letter);
    return image;
}

const contentgen::Register live(contentgen::Target::Content, "live view", [](const contentgen::Save &save) {
    save(QStringLiteral("image1.png"), boardBackground());
    save(QStringLiteral("image2.png"), headerStrip());
    save(QStringLiteral("zaglushka-new.png"), placeholder());
    for (const LetterPicture &picture : kLetterPictures) {
        const QString text = QString::fromUtf8(picture.text);
        save(QString::fromLatin1(picture.path), drawnLetter(text.left(1)));
    }
});

} // namespace
