#include "live/ticketcheckerview.h"

#include "app/core/timerstep.h"
#include "app/widgets/controls.h"
#include "app/widgets/formwindow.h"
#include "live/ticketgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace voreravu {

namespace {

constexpr int kOpeningMs = 1000;
constexpr int kPitch = 27;
constexpr int kGridLeft = 79;
constexpr int kGridTop = 280;
constexpr int kColumnNumbersTop = 240;
constexpr int kRowNumbersLeft = 40;

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kNumberSquare(0xFF, 0xFF, 0x80);
const QColor kCellOutline(0x80, 0x80, 0x80);

int Index(int row, int column)
{
    return (row - 1) * kTicketColumns + (column - 1);
}

Label *CentredLabel(QWidget *host, const QRect &geometry, const QFont &font)
{
    auto *label = new Label(host);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setTextColor(Qt::black);
    return label;
}

// A letter cell with the given outline and fill.
Shape *RoundSquare(QWidget *host, int left, int top, const QColor &pen, const QColor &fill,
                   const QFont &font, const QString &text = QString())
{
    Shape *shape = NewLetterCell(host, left, top, font, text);
    shape->setPenColor(pen);
    shape->setBrushColor(fill);
    return shape;
}

} // namespace

TicketCheckerView::TicketCheckerView(QWidget *host)
    : QObject(host)
{
    m_opening = new TimerStep(kOpeningMs, true, [this](int) { open(); }, this);

    m_frame = new Shape(host);
    m_frame->setGeometry(16, 48, 330, 449);
    m_frame->setPenColor(kGreen);
    m_frame->setBrushColor(Qt::white);
    connect(m_frame, &Shape::pressed, this, [this] { StartWindowMove(m_frame); });

    m_picture = new Picture(host);
    m_picture->setGeometry(32, 64, 297, 417);
    // Its picture is decoded on the first opening: the checker starts hidden.
    connect(m_picture, &Picture::pressed, this, [this] { StartWindowMove(m_picture); });

    m_captionFrame = new Shape(host);
    m_captionFrame->setGeometry(40, 116, 112, 18);
    m_captionFrame->setPenColor(kGreen);
    m_captionFrame->setBrushColor(Qt::white);
    m_caption = CentredLabel(host, QRect(41, 117, 110, 16), UiFont(11));
    m_caption->setText(QStringLiteral("Исходная строка"));

    m_entry = new QLineEdit(host);
    m_entry->setGeometry(40, 136, 249, 21);
    m_entry->setFont(UiFont(13));
    m_normalColor = m_entry->palette().color(QPalette::Base);
    connect(m_entry, &QLineEdit::textChanged, this, &TicketCheckerView::recompute);

    m_clear = new QPushButton(QStringLiteral("X"), host);
    m_clear->setGeometry(296, 136, 25, 21);
    m_clear->setFont(UiFont(12, true));
    m_clear->setCursor(Qt::PointingHandCursor);
    connect(m_clear, &QPushButton::clicked, this, &TicketCheckerView::onClear);

    // Number squares: the empty corner, the column numbers above the grid
    // and the row numbers left of it.
    const QFont numberFont = UiFont(13, true);
    m_numberSquares[0] = RoundSquare(host, kRowNumbersLeft, kColumnNumbersTop, kGreen, kNumberSquare, numberFont);
    for (int column = 1; column <= kTicketColumns; ++column) {
        const int left = kGridLeft + kPitch * (column - 1);
        m_numberSquares[column] = RoundSquare(host, left, kColumnNumbersTop, kGreen, kNumberSquare, numberFont,
                                              QString::number(column));
    }
    for (int row = 1; row <= kTicketRows; ++row) {
        const int top = kGridTop + kPitch * (row - 1);
        m_numberSquares[kTicketColumns + row] = RoundSquare(host, kRowNumbersLeft, top, kGreen, kNumberSquare,
                                                            numberFont, QString::number(row));
    }

    const QFont letterFont = UiFont(16, true);
    for (int row = 1; row <= kTicketRows; ++row) {
        for (int column = 1; column <= kTicketColumns; ++column) {
            const int left = kGridLeft + kPitch * (column - 1);
            const int top = kGridTop + kPitch * (row - 1);
            m_cells[Index(row, column)] = RoundSquare(host, left, top, kCellOutline, Qt::white, letterFont);
        }
    }

    hideControls();
}

QColor TicketCheckerView::holdingTextColor()
{
    return QColor(0xFF, 0xFF, 0xA8);
}

QColor TicketCheckerView::warningColor()
{
    return QColor(0xFF, 0xB4, 0xB4);
}

QColor TicketCheckerView::normalColor() const
{
    return m_normalColor;
}

void TicketCheckerView::startOpening()
{
    m_opening->start();
}

void TicketCheckerView::hideControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_frame, m_picture, m_captionFrame, m_caption, m_entry, m_clear})
        w->hide();
    for (Shape *s : m_numberSquares)
        s->hide();
    for (Shape *s : m_cells)
        s->hide();
}

void TicketCheckerView::cancelOpening()
{
    m_opening->disable();
}

void TicketCheckerView::open()
{
    if (m_picture->image().isNull())
        m_picture->setImage(QImage(QStringLiteral(":/checker/checker.png"), "PNG"));
    setEntryColor(m_normalColor);
    m_entry->clear();
    // Raised in stacking order, so the checker lies above whatever else the
    // window created after it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_frame, m_picture, m_captionFrame, m_caption, m_entry, m_clear}) {
        w->raise();
        w->show();
    }
    for (Shape *s : m_numberSquares) {
        s->raise();
        s->show();
    }
    for (Shape *s : m_cells) {
        s->raise();
        s->show();
    }
    clearGrid();
    m_entry->setFocus();
}

void TicketCheckerView::recompute()
{
    const QString text = m_entry->text();
    m_entry->setToolTip(QString());
    if (text.isEmpty()) {
        setEntryColor(m_normalColor);
        clearGrid();
        return;
    }
    const std::optional<QString> letters = TicketLetters(text);
    if (!letters) {
        // Such a text has no Windows-1251 bytes to hash, so it is no ticket's
        // source string: no grid rather than the grid of some other bytes.
        setEntryColor(warningColor());
        m_entry->setToolTip(QStringLiteral("В строке есть знак, которого нет в кодировке Windows-1251"));
        clearGrid();
        return;
    }
    setEntryColor(holdingTextColor());
    for (int i = 0; i < kTicketLetters; ++i)
        m_cells[i]->setText(letters->mid(i, 1));
}

void TicketCheckerView::clearGrid()
{
    for (int i = 0; i < kTicketLetters; ++i) {
        m_cells[i]->setText(QString());
        m_cells[i]->setBrushColor(Qt::white);
    }
}

void TicketCheckerView::onClear()
{
    m_entry->clear();
    setEntryColor(m_normalColor);
    clearGrid();
    m_entry->setFocus();
}

void TicketCheckerView::setEntryColor(const QColor &color)
{
    QPalette p = m_entry->palette();
    p.setColor(QPalette::Base, color);
    m_entry->setPalette(p);
}

QString TicketCheckerView::cellLetter(int row, int column) const
{
    return m_cells[Index(row, column)]->text();
}

QString TicketCheckerView::shownLetters() const
{
    QString shown;
    for (const Shape *s : m_cells)
        shown += s->text().isEmpty() ? QStringLiteral(" ") : s->text();
    return shown;
}

Shape *TicketCheckerView::cell(int row, int column) const
{
    return m_cells[Index(row, column)];
}

} // namespace voreravu
