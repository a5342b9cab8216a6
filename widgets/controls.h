#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace voreravu {

// Gives a control the name its window's design uses (Label1, Timer2, ...):
// what the window is built from can be found by that name.
template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A label with the events the windows react to. It is clickable while it
// shows the hand cursor: clicks are ignored otherwise.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    Label(const QString &text, QWidget *parent);

    void setTextColor(const QColor &color);
    QColor textColor() const;
    void setBackgroundColor(const QColor &color); // invalid colour: transparent
    void setClickable(bool clickable);           // hand cursor on or off
    bool isClickable() const;
    void setUnderlined(bool underlined);

Q_SIGNALS:
    void clicked();
    void pressed();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

// Shows the text in the label; a text too wide for the label ends in "…"
// after its last whole word that fits (or mid-word when not even the first
// word fits), and its whole text becomes the tool tip.
void setElidedText(QLabel *label, const QString &text);

// A plain shape: a rectangle or a rounded rectangle with an outline colour
// and a fill (an invalid fill colour leaves the inside clear), with an
// optional caption centred on it in the widget's font (a letter cell is one
// widget, not a shape with a label over it).
class Shape : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundRect };
    explicit Shape(QWidget *parent = nullptr);

    void setKind(Kind kind);
    void setPenColor(const QColor &color);
    QColor penColor() const;
    void setBrushColor(const QColor &color);
    QColor brushColor() const;
    void setText(const QString &text);
    QString text() const;
    void setTextColor(const QColor &color);
    QColor textColor() const;
    // The caption, fill and caption colour at once, with one repaint.
    void setLook(const QString &text, const QColor &brush, const QColor &textColor);
    // The flat colour of what lies under the shape, for a shape that stands
    // on a plain background: the shape then paints its whole rectangle
    // itself, that colour around the outline, so nothing beneath is painted
    // again with it, and it draws from a picture of its look kept for every
    // shape of the same size, colours, caption and font. Invalid (the
    // default): the shape paints only itself over what lies beneath.
    void setBackdrop(const QColor &color);

Q_SIGNALS:
    void pressed();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintLook(QPainter &painter) const;
    QImage lookPicture() const;

    Kind m_kind = Kind::Rectangle;
    QColor m_pen = Qt::black;
    QColor m_brush = Qt::white;
    QString m_text;
    QColor m_textColor = Qt::black;
    QColor m_backdrop;
};

// A letter cell of a ticket or board grid: a 25 x 25 rounded square at the
// given place with its caption centred in the given font, outline black and
// fill white until the caller paints it.
Shape *newLetterCell(QWidget *parent, int left, int top, const QFont &font, const QString &text = QString());

// A picture control: shows an image at its original size from the top-left
// corner, stretched to the control, or scaled proportionally and centred.
class Picture : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { Original, Stretch, Proportional };
    explicit Picture(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const;
    void setFit(Fit fit);
    Fit fit() const;
    void setCentered(bool centered);
    void setClickable(bool clickable);
    bool isClickable() const;

Q_SIGNALS:
    void clicked();
    void pressed();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_image;
    Fit m_fit = Fit::Original;
    bool m_centered = false;
};

} // namespace voreravu
