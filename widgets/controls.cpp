#include "widgets/controls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace voreravu {

namespace {
bool releasedInside(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}
} // namespace

void setElidedText(QLabel *label, const QString &text)
{
    const QFontMetrics metrics(label->font());
    const int width = label->width() - 2 * label->margin() - label->indent() * (label->indent() > 0 ? 1 : 0);
    if (metrics.horizontalAdvance(text) <= width) {
        label->setText(text);
        label->setToolTip(QString());
        return;
    }
    const QString ellipsis = QStringLiteral("…");
    QString shown = text;
    for (;;) {
        const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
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

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_pen, 1));
    painter.setBrush(m_brush.isValid() ? QBrush(m_brush) : QBrush(Qt::NoBrush));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::RoundRect) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = qMin(width(), height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(m_textColor);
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
    case Fit::Proportional:
        // Scaled down (never up) to fit, keeping the aspect ratio.
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        break;
    }
    QPoint origin(0, 0);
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
