/*
 * Builds the window controls: Label and Picture add press, click, enter and leave signals, and
 * Shape paints an outlined plain or rounded rectangle with a centred caption. A click counts only
 * while the control shows the hand cursor and the left button is released inside it. Shape's
 * setters repaint only on a real change. Painting uses two process-wide caches, each emptied whole
 * once it reaches 512 entries: laid-out short captions, and whole pictures of shapes that stand on
 * an opaque backdrop. setElidedText shortens a label's text at word boundaries and puts the full
 * text in the tool tip.
 */
#include "widgets/controls.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace voreravu {

namespace {
// Dragging off the widget before letting go gives no click, because the release point must lie
// inside the widget's own rect.
bool releasedInside(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// A shape's caption laid out once for its font, text and direction and kept:
// a board update changes a few cells to letters shown many times before, and
// shaping the text again on every paint would cost more than drawing it.
// Only short one-line captions are kept; they are drawn exactly where
// QPainter::drawText(rect, Qt::AlignCenter, text) draws them.
class CaptionLayouts
{
public:
    // Longer captions are not kept and are drawn with drawText on every paint.
    static constexpr qsizetype kMaxLength = 16;
    // When full, the whole table is dropped rather than single entries, so a reference returned by
    // layout() holds only until the next call.
    static constexpr qsizetype kMaxKept = 512;

    // Also decides whether Shape may use its picture cache, because a caption that is not kept is
    // always painted live.
    static bool keeps(const QString &text)
    {
        if (text.size() > kMaxLength)
            return false;
        for (const QChar c : text) {
            // Line breaks and tabs are laid out by drawText's own rules.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                return false;
        }
        return true;
    }

    // The layout of the text in the font for the device, one line at (0, 0).
    const QTextLayout &layout(const QString &text, const QFont &font, const QPaintDevice *device,
                              Qt::LayoutDirection direction)
    {
        // The resolution is part of the key because shaping depends on the device's metrics, so
        // the same text on a screen with another DPI gets its own entry.
        const Key key{text, font, device->logicalDpiX(), device->logicalDpiY(), direction};
        if (const auto kept = m_layouts.constFind(key); kept != m_layouts.cend())
            return **kept;
        if (m_layouts.size() >= kMaxKept)
            m_layouts.clear();
        // The const_cast is there because QTextLayout's constructor takes a non-const device. Each
        // layout is held through a shared_ptr, so a rehash of the table moves only pointers and a
        // returned layout stays where it is until the table is cleared.
        auto layout = std::make_shared<QTextLayout>(text, font, const_cast<QPaintDevice *>(device));
        QTextOption option;
        // With no wrapping, createLine takes the whole text as one line.
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(direction);
        layout->setTextOption(option);
        layout->setCacheEnabled(true); // keeps the shaped glyphs after endLayout()
        layout->beginLayout();
        layout->createLine().setPosition(QPointF(0, 0));
        layout->endLayout();
        // insert returns an iterator to the shared_ptr, and dereferencing twice gives the layout
        // it holds.
        return **m_layouts.insert(key, std::move(layout));
    }

    static void draw(QPainter &painter, const QRect &box, const QTextLayout &layout)
    {
        const QTextLine line = layout.lineAt(0);
        // The line's unrounded height, as drawText centres by it.
        const qreal height = line.ascent() + line.descent();
        // A 25 x 25 box with an advance of 9 and a height of 15 puts the line at (x + 8, y + 5).
        layout.draw(&painter, QPointF(box.x() + (box.width() - line.horizontalAdvance()) / 2,
                                      box.y() + (box.height() - height) / 2));
    }

private:
    // Fonts compare with QFont's ==, so any change in family, size or style makes a new key.
    struct Key {
        QString text;
        QFont font;
        int dpiX;
        int dpiY;
        Qt::LayoutDirection direction;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, int(key.direction));
    }

    QHash<Key, std::shared_ptr<QTextLayout>> m_layouts;
};

// Widgets paint on the user-interface thread only.
CaptionLayouts &captionLayouts()
{
    // One cache for the process, built on first use.
    static CaptionLayouts layouts;
    return layouts;
}

// What an opaque shape looks like, pixel for pixel.
struct ShapeLook {
    QSize size;
    // Pictures are made in device pixels, so screens with different ratios need separate pictures.
    qreal pixelRatio = 1;
    int kind = 0;
    QRgb pen = 0;
    // Kept apart from brush because an invalid fill means no fill at all, and its rgba is then
    // stored as 0.
    bool hasBrush = false;
    QRgb brush = 0;
    QString text;
    QRgb textColor = 0;
    QFont font;
    QRgb backdrop = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const ShapeLook &) const = default;
};

size_t qHash(const ShapeLook &look, size_t seed = 0)
{
    return qHashMulti(seed, look.size.width(), look.size.height(), look.pixelRatio, look.kind, look.pen,
                      look.hasBrush, look.brush, look.text, look.textColor, look.font, look.backdrop,
                      int(look.direction));
}

// The pictures of opaque shapes' looks: a board shows a few dozen looks
// over and over, and copying a picture costs less than outlining, filling
// and captioning a rounded square.
QHash<ShapeLook, QImage> &shapeLooks()
{
    static QHash<ShapeLook, QImage> looks;
    return looks;
}
// Reaching this many entries empties the whole table before the next insert.
constexpr qsizetype kMaxShapeLooks = 512;
} // namespace

void setElidedText(QLabel *label, const QString &text)
{
    const QFontMetrics metrics(label->font());
    // A positive indent is counted once; zero or a negative indent counts as nothing.
    const int width = label->width() - 2 * label->margin() - label->indent() * (label->indent() > 0 ? 1 : 0);
    if (metrics.horizontalAdvance(text) <= width) {
        label->setText(text);
        // Clears any tool tip left by an earlier shortened text.
        label->setToolTip(QString());
        return;
    }
    const QString ellipsis = QStringLiteral("…");
    QString shown = text;
    // Each pass drops the last word and the spaces before it until that text plus "…" fits: "alpha
    // beta gamma" tries "alpha beta…", then "alpha…".
    for (;;) {
        const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
        // With no space, or only one at the start, there is no word left to drop, so the full text
        // is cut mid-word by QFontMetrics::elidedText.
        if (space <= 0) {
            shown = metrics.elidedText(text, Qt::ElideRight, width);
            break;
        }
        shown = shown.left(space).trimmed();
        if (metrics.horizontalAdvance(shown + ellipsis) <= width) {
            shown += ellipsis;
            break;
        }
    }
    label->setText(shown);
    label->setToolTip(text);
}

Label::Label(QWidget *parent)
    : QLabel(parent)
{
}

Label::Label(const QString &text, QWidget *parent)
    : Label(parent)
{
    setText(text);
}

void Label::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor Label::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setBackgroundColor(const QColor &color)
{
    if (!color.isValid()) {
        // The palette's Window colour is left as it was; only the filling stops.
        setAutoFillBackground(false);
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::setClickable(bool clickable)
{
    // Clickability is stored only as the cursor shape, so any other setCursor call also changes
    // whether clicks are emitted.
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Label::isClickable() const
{
    return cursor().shape() == Qt::PointingHandCursor;
}

void Label::setUnderlined(bool underlined)
{
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    // Emitted for any left press, clickable or not.
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (isClickable() && releasedInside(this, event))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::enterEvent(QEnterEvent *event)
{
    Q_EMIT entered();
    QLabel::enterEvent(event);
}

void Label::leaveEvent(QEvent *event)
{
    Q_EMIT left();
    QLabel::leaveEvent(event);
}

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
}

// A setter that changes nothing repaints nothing: a board update sets every
// cell, while only the newest few change.
void Shape::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    update();
}

void Shape::setPenColor(const QColor &color)
{
    if (color == m_pen)
        return;
    m_pen = color;
    update();
}

QColor Shape::penColor() const
{
    return m_pen;
}

void Shape::setBrushColor(const QColor &color)
{
    if (color == m_brush)
        return;
    m_brush = color;
    update();
}

QColor Shape::brushColor() const
{
    return m_brush;
}

void Shape::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QString Shape::text() const
{
    return m_text;
}

void Shape::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor Shape::textColor() const
{
    return m_textColor;
}

void Shape::setLook(const QString &text, const QColor &brush, const QColor &textColor)
{
    // All three values must match for the repaint to be skipped; one changed value repaints once.
    if (text == m_text && brush == m_brush && textColor == m_textColor)
        return;
    m_text = text;
    m_brush = brush;
    m_textColor = textColor;
    update();
}

void Shape::setBackdrop(const QColor &color)
{
    if (color == m_backdrop)
        return;
    m_backdrop = color;
    // Only a fully opaque backdrop lets Qt skip painting the parent beneath, since the shape then
    // covers its whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop.isValid() && m_backdrop.alpha() == 255);
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a backdrop the shape paints itself over what the parent already drew.
    if (!m_backdrop.isValid()) {
        paintLook(painter);
    } else if (m_backdrop.alpha() < 255 || !CaptionLayouts::keeps(m_text)) {
        painter.fillRect(rect(), m_backdrop);
        paintLook(painter);
    } else {
        painter.drawImage(QPointF(0, 0), lookPicture());
    }
}

QImage Shape::lookPicture() const
{
    // Every input of the picture is in the key, including the widget's size, pixel ratio and font;
    // colours are compared as rgba.
    const ShapeLook look{size(),
                         devicePixelRatioF(),
                         int(m_kind),
                         m_pen.rgba(),
                         m_brush.isValid(),
                         m_brush.isValid() ? m_brush.rgba() : 0,
                         m_text,
                         m_textColor.rgba(),
                         font(),
                         m_backdrop.rgba(),
                         layoutDirection()};
    QHash<ShapeLook, QImage> &looks = shapeLooks();
    if (const auto kept = looks.constFind(look); kept != looks.cend())
        return *kept;
    // Opaque, like the window's own buffer: the edges and the caption blend
    // with the backdrop exactly as they would on the window.
    QImage picture(look.size * look.pixelRatio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(look.pixelRatio);
    picture.fill(m_backdrop);
    {
        QPainter painter(&picture);
        // The font is resolved for this widget's device so the caption has the same metrics it
        // would have on screen.
        painter.setFont(QFont(font(), this));
        painter.setLayoutDirection(layoutDirection());
        paintLook(painter);
    }
    if (looks.size() >= kMaxShapeLooks)
        looks.clear();
    looks.insert(look, picture);
    return picture;
}

void Shape::paintLook(QPainter &painter) const
{
    painter.setPen(QPen(m_pen, 1));
    painter.setBrush(m_brush.isValid() ? QBrush(m_brush) : QBrush(Qt::NoBrush));
    // The half-pixel inset puts each 1-pixel outline on pixel centres, inside the rect.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::RoundRect) {
        painter.setRenderHint(QPainter::Antialiasing);
        // A quarter of the shorter side: a 25 x 25 cell gets a radius of 6.25.
        const qreal radius = qMin(width(), height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(m_textColor);
        // Both branches centre the caption the same way; the kept layout only skips shaping the
        // text again.
        if (CaptionLayouts::keeps(m_text))
            CaptionLayouts::draw(painter, rect(),
                                 captionLayouts().layout(m_text, painter.font(), this, layoutDirection()));
        else
            painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

void Shape::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
    QWidget::mousePressEvent(event);
}

void Shape::enterEvent(QEnterEvent *event)
{
    Q_EMIT entered();
    QWidget::enterEvent(event);
}

void Shape::leaveEvent(QEvent *event)
{
    Q_EMIT left();
    QWidget::leaveEvent(event);
}

// No backdrop is set, so the cell paints over its parent until a caller gives it one.
Shape *newLetterCell(QWidget *parent, int left, int top, const QFont &font, const QString &text)
{
    constexpr int kCellSize = 25;
    auto *cell = new Shape(parent);
    cell->setKind(Shape::Kind::RoundRect);
    cell->setGeometry(left, top, kCellSize, kCellSize);
    cell->setFont(font);
    cell->setText(text);
    return cell;
}

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
}

void Picture::setImage(const QImage &image)
{
    // Unlike Shape's setters, this always repaints, even for the same image.
    m_image = image;
    update();
}

const QImage &Picture::image() const
{
    return m_image;
}

void Picture::setFit(Fit fit)
{
    m_fit = fit;
    update();
}

Picture::Fit Picture::fit() const
{
    return m_fit;
}

void Picture::setCentered(bool centered)
{
    m_centered = centered;
    update();
}

void Picture::setClickable(bool clickable)
{
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Picture::isClickable() const
{
    return cursor().shape() == Qt::PointingHandCursor;
}

void Picture::paintEvent(QPaintEvent *)
{
    // A null image leaves the control unpainted.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = m_image.size();
    switch (m_fit) {
    case Fit::Original:
        break;
    case Fit::Stretch:
        size = this->size();
        break;
    // A 400 x 300 image in a 200 x 200 control becomes 200 x 150 and is drawn at (0, 25).
    case Fit::Proportional:
        // Scaled down (never up) to fit, keeping the aspect ratio.
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        break;
    }
    QPoint origin(0, 0);
    // Proportional is always centred whatever m_centered says; a centred image larger than the
    // control gets a negative origin and is cut evenly on both sides.
    if (m_centered || m_fit == Fit::Proportional)
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(QRect(origin, size), m_image);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
    QWidget::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Uses the same rule as Label: the hand cursor must be on and the left button released inside.
    if (isClickable() && releasedInside(this, event))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void Picture::enterEvent(QEnterEvent *event)
{
    Q_EMIT entered();
    QWidget::enterEvent(event);
}

void Picture::leaveEvent(QEvent *event)
{
    Q_EMIT left();
    QWidget::leaveEvent(event);
}

} // namespace voreravu
