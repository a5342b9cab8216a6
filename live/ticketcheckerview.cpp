#include "live/ticketcheckerview.h"

#include "core/timerstep.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "live/ticketgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace voreravu {

namespace {

constexpr int kOpeningMs = 1000;
constexpr int kPitch = 27;
constexpr int kGridLeft = 79;
constexpr int kGridTop = 280;
constexpr int kColumnNumbersTop = 240;
constexpr int kRowNumbersLeft = 40;

// Places are given in the host's client area; the container starts at the
// frame's corner.
QRect inHost(int left, int top, int width, int height)
{
    return QRect(left - TicketCheckerView::kFrame.left(), top - TicketCheckerView::kFrame.top(), width, height);
}

int Index(int row, int column)
{
    return (row - 1) * kTicketColumns + (column - 1);
}

Label *centredLabel(QWidget *host, const QRect &geometry, const QFont &font)
{
    auto *label = new Label(host);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setTextColor(kBlack);
    return label;
}

// A letter cell with the given outline and fill.
Shape *roundSquare(QWidget *host, int left, int top, const QColor &pen, const QColor &fill,
                   const QFont &font, const QString &text = QString())
{
    const QRect place = inHost(left, top, 0, 0);
    Shape *shape = newLetterCell(host, place.left(), place.top(), font, text);
    shape->setPenColor(pen);
    shape->setBrushColor(fill);
    return shape;
}

// The entry box for the source string.
QLineEdit *newEntry(QWidget *view)
{
    auto *entry = new QLineEdit(view);
    entry->setObjectName(QStringLiteral("checkerEntry"));
    entry->setGeometry(inHost(40, 136, 249, 21));
    entry->setFont(uiFont(13));
    return entry;
}

// The grid: number squares (the empty corner, the column numbers above the
// grid and the row numbers left of it), then the letter cells.
void makeGrid(QWidget *view, std::array<Shape *, 17> &numberSquares, std::array<Shape *, 63> &cells)
{
    const QFont numberFont = uiFont(13, true);
    numberSquares[0] = roundSquare(view, kRowNumbersLeft, kColumnNumbersTop, kGreen, kLightYellow, numberFont);
    for (int column = 1; column <= kTicketColumns; ++column) {
        const int left = kGridLeft + kPitch * (column - 1);
        numberSquares[column] = roundSquare(view, left, kColumnNumbersTop, kGreen, kLightYellow, numberFont,
                                            QString::number(column));
    }
    for (int row = 1; row <= kTicketRows; ++row) {
        const int top = kGridTop + kPitch * (row - 1);
        numberSquares[kTicketColumns + row] = roundSquare(view, kRowNumbersLeft, top, kGreen, kLightYellow,
                                                          numberFont, QString::number(row));
    }

    const QFont letterFont = uiFont(16, true);
    for (int row = 1; row <= kTicketRows; ++row) {
        for (int column = 1; column <= kTicketColumns; ++column) {
            const int left = kGridLeft + kPitch * (column - 1);
            const int top = kGridTop + kPitch * (row - 1);
            cells[Index(row, column)] = roundSquare(view, left, top, kGray, kWhite, letterFont);
            cells[Index(row, column)]->setObjectName(QStringLiteral("checkerCell%1%2").arg(row).arg(column));
        }
    }
}

} // namespace

TicketCheckerView::TicketCheckerView(QWidget *host)
    : QWidget(host)
    , m_frame(nullptr)
    , m_picture(nullptr)
    , m_captionFrame(nullptr)
    , m_caption(nullptr)
    , m_entry(nullptr)
    , m_clear(nullptr)
{
    setGeometry(kFrame);
    m_opening = new TimerStep(kOpeningMs, true, [this](int) { open(); }, this);
    m_opening->setObjectName(QStringLiteral("checkerOpening"));
    // The controls, some eighty widgets, are made at the first opening: a
    // host that shows something else first neither makes nor polishes them.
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
    if (m_entry)
        return m_normalColor;
    // Not opened yet: the colour that the entry box will have.
    const std::unique_ptr<QLineEdit> entry(newEntry(const_cast<TicketCheckerView *>(this)));
    return entry->palette().color(QPalette::Base);
}

void TicketCheckerView::startOpening()
{
    m_opening->start();
}

void TicketCheckerView::hideControls()
{
    hide();
}

void TicketCheckerView::cancelOpening()
{
    m_opening->disable();
}

void TicketCheckerView::open()
{
    if (!m_entry) {
        // The first opening: the controls, made in the hidden container.
        m_frame = new Shape(this);
        m_frame->setGeometry(0, 0, kFrame.width(), kFrame.height());
        m_frame->setPenColor(kGreen);
        m_frame->setBrushColor(kWhite);
        connect(m_frame, &Shape::pressed, this, [this] { startWindowMove(m_frame); });

        m_picture = new Picture(this);
        m_picture->setGeometry(inHost(32, 64, 297, 417));
        connect(m_picture, &Picture::pressed, this, [this] { startWindowMove(m_picture); });

        m_captionFrame = new Shape(this);
        m_captionFrame->setGeometry(inHost(40, 116, 112, 18));
        m_captionFrame->setPenColor(kGreen);
        m_captionFrame->setBrushColor(kWhite);
        m_caption = centredLabel(this, inHost(41, 117, 110, 16), uiFont(11));
        m_caption->setText(QStringLiteral("Исходная строка"));

        m_entry = newEntry(this);
        m_normalColor = m_entry->palette().color(QPalette::Base);
        connect(m_entry, &QLineEdit::textChanged, this, &TicketCheckerView::recompute);

        m_clear = new QPushButton(QStringLiteral("X"), this);
        m_clear->setObjectName(QStringLiteral("checkerClear"));
        m_clear->setGeometry(inHost(296, 136, 25, 21));
        m_clear->setFont(uiFont(12, true));
        m_clear->setCursor(Qt::PointingHandCursor);
        connect(m_clear, &QPushButton::clicked, this, &TicketCheckerView::onClear);

        makeGrid(this, m_numberSquares, m_cells);
    }
    if (m_picture->image().isNull())
        m_picture->setImage(QImage(QStringLiteral(":/checker/checker.png"), "PNG"));
    setEntryColor(m_normalColor);
    m_entry->clear();
    // Raised, so the checker lies above whatever else the window shows.
    raise();
    show();
    clearGrid();
    m_entry->setFocus();
}

void TicketCheckerView::recompute()
{
    QString text = m_entry->text();
    // One line only: a source string pasted with its line ending (or more
    // lines after it) keeps the text before the first break.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) {
            m_entry->setText(text.left(i)); // comes back here with the one line
            return;
        }
    }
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
        m_cells[i]->setBrushColor(kWhite);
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

// Before the first opening there are no cells yet: every one is empty.
QString TicketCheckerView::cellLetter(int row, int column) const
{
    const Shape *cell = m_cells[Index(row, column)];
    return cell ? cell->text() : QString();
}

QString TicketCheckerView::shownLetters() const
{
    QString shown;
    for (const Shape *s : m_cells)
        shown += !s || s->text().isEmpty() ? QStringLiteral(" ") : s->text();
    return shown;
}

} // namespace voreravu
