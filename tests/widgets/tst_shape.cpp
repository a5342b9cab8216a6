// A shape paints, pixel for pixel, what a painter draws from its outline,
// fill and centred caption: whether it paints over its parent or stands
// opaque on its backdrop, and whatever look it showed before.

#include "widgets/controls.h"

#include <QPainter>
#include <QTest>

using namespace voreravu;

namespace {

struct Look {
    Shape::Kind kind = Shape::Kind::RoundRect;
    QSize size{25, 25};
    int pixelSize = 16;
    bool bold = true;
    QString text;
    QColor pen = Qt::gray;
    QColor brush = Qt::white;
    QColor textColor = Qt::black;
};

constexpr QPoint kAt{7, 5};
constexpr QSize kCanvas{100, 100};
const QColor kParentColor(0x20, 0x40, 0x60);

QFont fontOf(const Look &look)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    return font;
}

// The look drawn by a painter of its own on the parent's colour.
QImage expected(const Look &look)
{
    QImage image(kCanvas, QImage::Format_RGB32);
    image.fill(kParentColor);
    QPainter painter(&image);
    painter.translate(kAt);
    painter.setFont(fontOf(look));
    painter.setPen(QPen(look.pen, 1));
    painter.setBrush(look.brush.isValid() ? QBrush(look.brush) : QBrush(Qt::NoBrush));
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(look.size)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look.kind == Shape::Kind::RoundRect) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = qMin(look.size.width(), look.size.height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
    painter.setPen(look.textColor);
    painter.drawText(QRect(QPoint(0, 0), look.size), Qt::AlignCenter, look.text);
    painter.end();
    return image.copy(QRect(kAt, look.size));
}

void apply(Shape *shape, const Look &look)
{
    shape->setKind(look.kind);
    shape->resize(look.size);
    shape->setFont(fontOf(look));
    shape->setText(look.text);
    shape->setPenColor(look.pen);
    shape->setBrushColor(look.brush);
    shape->setTextColor(look.textColor);
}

const QColor kStale(0xFF, 0x00, 0xFF);

// The shape alone, rendered into a buffer like the window's. Under a shape
// that paints over its parent the buffer holds the parent's colour; under an
// opaque one it holds stale pixels, which the shape must cover, since the
// parent is not painted again beneath it.
QImage rendered(Shape *shape, bool opaque)
{
    QImage image(kCanvas, QImage::Format_RGB32);
    image.fill(opaque ? kStale : kParentColor);
    shape->render(&image, kAt, QRegion(), QWidget::RenderFlags());
    return image.copy(shape->geometry());
}

class Board
{
public:
    explicit Board(bool backdrop)
    {
        m_parent.resize(kCanvas);
        m_shape = new Shape(&m_parent);
        m_shape->move(kAt);
        if (backdrop)
            m_shape->setBackdrop(kParentColor);
    }
    Shape *shape() { return m_shape; }

private:
    QWidget m_parent;
    Shape *m_shape = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Look)

class ShapeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsWhatAPainterDraws_data()
    {
        QTest::addColumn<bool>("backdrop");
        QTest::addColumn<Look>("look");
        const auto letter = [](int pixelSize, const QString &text) {
            Look look;
            look.pixelSize = pixelSize;
            look.text = text;
            return look;
        };
        Look tile = letter(45, QStringLiteral("Щ"));
        tile.size = QSize(73, 73);
        tile.brush = QColor(0xFF, 0x80, 0x00);
        tile.textColor = QColor(0xFF, 0xEA, 0xEA);
        Look frame;
        frame.kind = Shape::Kind::Rectangle;
        frame.size = QSize(60, 24);
        frame.brush = QColor();
        frame.pixelSize = 13;
        frame.bold = false;
        frame.text = QStringLiteral("Ход 12");
        Look wide = letter(12, QStringLiteral("Подключиться к игре"));
        wide.size = QSize(90, 20);
        for (const bool backdrop : {false, true}) {
            const char *on = backdrop ? "opaque" : "over parent";
            QTest::addRow("%s, letter 16 px", on) << backdrop << letter(16, QStringLiteral("Ж"));
            // At 9 px the caption's height is a fraction: centring by the
            // rounded line height would move it a pixel.
            QTest::addRow("%s, letter 9 px", on) << backdrop << letter(9, QStringLiteral("Ё"));
            QTest::addRow("%s, two digits", on) << backdrop << letter(13, QStringLiteral("12"));
            QTest::addRow("%s, question mark", on) << backdrop << letter(16, QStringLiteral("?"));
            QTest::addRow("%s, empty", on) << backdrop << letter(16, QString());
            QTest::addRow("%s, large tile", on) << backdrop << tile;
            QTest::addRow("%s, frame without fill", on) << backdrop << frame;
            QTest::addRow("%s, long caption", on) << backdrop << wide;
            QTest::addRow("%s, caption with a line break", on) << backdrop << letter(9, QStringLiteral("А\nБ"));
        }
    }

    void paintsWhatAPainterDraws()
    {
        QFETCH(bool, backdrop);
        QFETCH(Look, look);
        Board board(backdrop);
        apply(board.shape(), look);
        QCOMPARE(rendered(board.shape(), backdrop), expected(look));
    }

    // One opaque shape through a run of looks, each differing from the one
    // before in one thing, then back to the first: every paint shows its
    // own look, never one kept for another.
    void opaqueShapeShowsEveryLookItTakes()
    {
        Board board(true);
        Look look;
        look.text = QStringLiteral("А");
        std::vector<Look> looks{look};
        const auto next = [&looks](auto change) {
            Look changed = looks.back();
            change(changed);
            looks.push_back(changed);
        };
        next([](Look &l) { l.text = QStringLiteral("Б"); });
        next([](Look &l) { l.textColor = QColor(0x71, 0x38, 0x00); });
        next([](Look &l) { l.brush = QColor(0xFE, 0xDD, 0x6B); });
        next([](Look &l) { l.pen = Qt::green; });
        next([](Look &l) { l.bold = false; });
        next([](Look &l) { l.pixelSize = 14; });
        next([](Look &l) { l.size = QSize(30, 25); });
        next([](Look &l) { l.kind = Shape::Kind::Rectangle; });
        next([](Look &l) { l.brush = QColor(); });
        looks.push_back(look);
        for (size_t i = 0; i < looks.size(); ++i) {
            apply(board.shape(), looks[i]);
            if (rendered(board.shape(), true) != expected(looks[i]))
                QFAIL(qPrintable(QStringLiteral("look %1 of the run is not shown as drawn").arg(i)));
        }
    }
};

QTEST_MAIN(ShapeTest)
#include "tst_shape.moc"
