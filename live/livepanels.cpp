/*
 * Builds the live view's parts and holds no game logic: each constructor lays out fixed child
 * widgets at fixed pixels, and the live view calls the setters to draw. The board keeps one Shape
 * per cell, 63 in row-major order, beside a cached CellLook per cell, so setCell and paintCell
 * compare the wanted letter and colours with the cache and call setLook only on a change;
 * clearAndHide forgets every look. The links, results and joker panels all take kFootPanelPlace
 * and each owns a HeaderStrip, while the links and admin panels report clicks only by signals.
 */
#include "live/livepanels.h"

#include "widgets/controls.h"
#include "widgets/formwindow.h"

#include <QPushButton>

namespace voreravu {

namespace {

// Cells and number squares share one 27-pixel grid: column c's left is 47 + 27(c - 1), so column 9
// is at 263, and row r's top is 40 + 27(r - 1), so row 7 is at 202.
constexpr int kPitch = 27;
constexpr int kCellsLeft = 47;
constexpr int kCellsTop = 40;
// The column numbers take the cells' lefts at top 2; the row numbers take the cells' tops at left
// 8.
constexpr int kColumnNumbersTop = 2;
constexpr int kRowNumbersLeft = 8;

// The palette colour is only drawn as a background with autoFillBackground on.
void fillBlack(QWidget *widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, kBlack);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// Row-major index from 1-based positions: (1, 1) gives 0, (2, 1) gives 9, (7, 9) gives 62. Nothing
// checks the range, so callers pass row 1..7 and column 1..9.
int cellIndex(LiveCellPosition at)
{
    return (at.row - 1) * kLiveBoardColumns + (at.column - 1);
}

// A number square is a bold letter cell with the number as its text, green on light yellow over
// the black board.
Shape *numberSquare(QWidget *parent, int left, int top, int number)
{
    Shape *square = newLetterCell(parent, left, top, uiFont(13, true), QString::number(number));
    square->setPenColor(kGreen);
    square->setBrushColor(kLightYellow);
    square->setBackdrop(kBlack);
    return square;
}

Label *whiteLabel(QWidget *parent, const QFont &font)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setTextColor(kWhite);
    return label;
}

} // namespace

LiveBoardView::LiveBoardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("liveBoard"));
    setGeometry(kPlace);
    fillBlack(this);
    // Column numbers 1..9 go into slots 0..8, row numbers 1..7 into slots 0..6.
    for (int column = 1; column <= kLiveBoardColumns; ++column)
        m_columnNumbers[size_t(column - 1)] = numberSquare(this, kCellsLeft + kPitch * (column - 1),
                                                           kColumnNumbersTop, column);
    for (int row = 1; row <= kLiveBoardRows; ++row)
        m_rowNumbers[size_t(row - 1)] = numberSquare(this, kRowNumbersLeft, kCellsTop + kPitch * (row - 1), row);
    const QFont letters = uiFont(16, true);
    for (int row = 1; row <= kLiveBoardRows; ++row) {
        for (int column = 1; column <= kLiveBoardColumns; ++column) {
            Shape *shape = newLetterCell(this, kCellsLeft + kPitch * (column - 1), kCellsTop + kPitch * (row - 1),
                                         letters);
            // Row and column are joined without a separator, e.g. "liveCell79" for row 7, column
            // 9.
            shape->setObjectName(QStringLiteral("liveCell%1%2").arg(row).arg(column));
            shape->setPenColor(kGray);
            shape->setBrushColor(kGray);
            shape->setBackdrop(kBlack); // the board's own colour
            // Cells start grey with no letter, and their looks stay unknown until the first
            // setCell.
            m_cells[size_t(cellIndex({row, column}))] = shape;
        }
    }
}

Shape *LiveBoardView::cell(LiveCellPosition at) const
{
    return m_cells[size_t(cellIndex(at))];
}

// Changes only the colours, keeping the shape's current text; a known, matching look touches
// nothing. It writes the colours to the cache but leaves known as it is, so only setCell can make
// later calls skip the shape.
void LiveBoardView::paintCell(LiveCellPosition at, LiveCellColors colors)
{
    CellLook &look = m_looks[size_t(cellIndex(at))];
    if (look.known && look.fill == colors.fill && look.letterColor == colors.letter)
        return;
    Shape *shape = cell(at);
    shape->setLook(shape->text(), QColor(QRgb(colors.fill)), QColor(QRgb(colors.letter)));
    look.fill = colors.fill;
    look.letterColor = colors.letter;
}

void LiveBoardView::setCell(LiveCellPosition at, const QString &letter, LiveCellColors colors)
{
    CellLook &look = m_looks[size_t(cellIndex(at))];
    // An empty letter counts as one letter with code 0, so two empty sets in a row compare equal.
    const bool oneLetter = letter.size() <= 1;
    const char16_t code = letter.isEmpty() ? 0 : letter.at(0).unicode();
    // Same single letter as cached: only the colours may differ, and paintCell skips even those
    // when they match.
    if (look.known && oneLetter && look.letter == code) {
        paintCell(at, colors);
        return;
    }
    cell(at)->setLook(letter, QColor(QRgb(colors.fill)), QColor(QRgb(colors.letter)));
    // A longer text than one letter is not kept: the next set sets it again.
    look = {oneLetter, code, colors.fill, colors.letter};
}

// Reads the shape's own text rather than the cache, so it holds even for text that setCell did not
// cache.
bool LiveBoardView::cellIsQuestion(LiveCellPosition at) const
{
    return cell(at)->text() == QLatin1String("?");
}

// Text and brush go to the shapes directly, not through setLook; resetting every look to unknown
// makes the next setCell of each cell draw it in full.
void LiveBoardView::clearAndHide()
{
    m_looks.fill(CellLook{});
    for (Shape *shape : m_cells) {
        shape->setText(QString());
        shape->setBrushColor(kGray);
        shape->hide();
    }
    for (Shape *square : m_columnNumbers) {
        square->setBrushColor(kLightYellow);
        square->hide();
    }
    for (Shape *square : m_rowNumbers) {
        square->setBrushColor(kLightYellow);
        square->hide();
    }
}

void LiveBoardView::showColumnNumbers()
{
    for (Shape *square : m_columnNumbers)
        square->show();
}

// Row is 1-based; shows its row number and its nine cells.
void LiveBoardView::showRow(int row)
{
    m_rowNumbers[size_t(row - 1)]->show();
    for (int column = 1; column <= kLiveBoardColumns; ++column)
        cell({row, column})->show();
}

void LiveBoardView::showAll()
{
    showColumnNumbers();
    for (int row = 1; row <= kLiveBoardRows; ++row)
        showRow(row);
}

// The heading label is created after the picture with the same geometry, so it is drawn over it,
// centred.
HeaderStrip::HeaderStrip(QWidget *parent, const QString &heading)
    : QWidget(parent)
{
    setGeometry(8, 8, 345, 33);
    m_picture = new Picture(this);
    m_picture->setGeometry(0, 0, 345, 33);
    m_heading = new Label(heading, this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setGeometry(0, 0, 345, 33);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setFont(uiFont(15, true));
    m_heading->setTextColor(kBlack);
}

void HeaderStrip::setPicture(const QImage &picture)
{
    m_picture->setImage(picture);
}

void HeaderStrip::setHeading(const QString &heading)
{
    m_heading->setText(heading);
}

LinksPanel::LinksPanel(QWidget *parent, const QString &contentRoot)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linksPanel"));
    setGeometry(kFootPanelPlace);
    fillBlack(this);
    m_header = new HeaderStrip(this, QStringLiteral("Пока не началась игра"));

    struct Entry {
        const char *caption;
        const char *hintPath; // nullptr: opens a window of ours
    };
    // The outside pages are the content server's, so they open offline too.
    const Entry entries[] = {
        {"Скачать mIRC7", "links/irc-client.html"},
        {"Приобрести билеты", "links/tickets.html"},
        {"Скачать саундпак", "links/soundpack.html"},
        {"Бэкстейджи", nullptr},
        {"Фоточки", nullptr},
        {"Анаграммы", nullptr},
        {"Дешифровщик", nullptr},
        {"Словарный запас", nullptr},
        {"Zozaza вопроса", nullptr},
        {"Пробная игра", nullptr},
    };
    const QFont font = uiFont(13);
    const QString newWindow = QStringLiteral("Откроется в новом окне");
    // Ten rows 25 pixels apart from top 52, the last (i = 9) at 277. Index i follows the Link
    // enum's order, which the click handler relies on when it emits Link(i).
    for (int i = 0; i < 10; ++i) {
        const int top = 52 + 25 * i;
        Label *marker = whiteLabel(this, uiFont(13, true));
        marker->setText(QStringLiteral("»"));
        marker->setTextColor(kLightYellow);
        marker->setGeometry(16, top, 14, 20);
        Label *link = whiteLabel(this, font);
        link->setObjectName(QStringLiteral("link%1").arg(i + 1));
        link->setText(QString::fromUtf8(entries[i].caption));
        link->move(32, top);
        link->setFixedHeight(20);
        // The width follows the caption, so hover and click cover only the text.
        link->adjustSize();
        link->setClickable(true);
        if (entries[i].hintPath)
            m_hints[size_t(i)] = contentRoot + QLatin1String(entries[i].hintPath);
        // The trial game's link has no hint.
        link->setToolTip(entries[i].hintPath ? m_hints[size_t(i)] : (i == 9 ? QString() : newWindow));
        // Hover underlines the link and turns it light yellow; leaving restores plain white.
        connect(link, &Label::entered, link, [link] {
            link->setUnderlined(true);
            link->setTextColor(kLightYellow);
        });
        connect(link, &Label::left, link, [link] {
            link->setUnderlined(false);
            link->setTextColor(kWhite);
        });
        // i is captured by value, so each link emits its own enum value.
        connect(link, &Label::clicked, this, [this, i] { Q_EMIT linkClicked(Link(i)); });
    }
}

// Empty for links whose entry has no hintPath.
QString LinksPanel::hint(Link link) const
{
    return m_hints[size_t(link)];
}

CurrentResultsPanel::CurrentResultsPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("currentResults"));
    setGeometry(kFootPanelPlace);
    fillBlack(this);
    m_header = new HeaderStrip(this, QStringLiteral("Текущие результаты"));
    m_table = new Picture(this);
    m_table->setGeometry(8, 48, 345, 249);
    // Row tops are fixed pixels matched to the table picture, not a constant pitch.
    const int tops[kCurrentResultsRows] = {56, 90, 126, 160, 196, 231, 266};
    const QFont font = uiFont(16, true);
    for (int row = 0; row < kCurrentResultsRows; ++row) {
        Label *count = whiteLabel(this, font);
        count->setObjectName(QStringLiteral("count%1").arg(row + 1));
        // Counts are centred in their column; amounts are right-aligned in 240..324.
        count->setGeometry(124, tops[row], 77, 24);
        count->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        Label *amount = whiteLabel(this, font);
        amount->setObjectName(QStringLiteral("amount%1").arg(row + 1));
        amount->setGeometry(240, tops[row], 84, 24);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_counts[size_t(row)] = count;
        m_amounts[size_t(row)] = amount;
    }
    // Rows start hidden, so a fresh panel shows only the table picture.
    clearRows();
}

void CurrentResultsPanel::setTablePicture(const QImage &picture)
{
    m_table->setImage(picture);
}

void CurrentResultsPanel::clearRows()
{
    for (int row = 0; row < kCurrentResultsRows; ++row) {
        // Both labels of a row go grey and hidden; their texts stay until showRow sets them.
        for (Label *label : {m_counts[size_t(row)], m_amounts[size_t(row)]}) {
            label->setTextColor(kGray);
            label->hide();
        }
    }
}

// Row is 1-based. Both texts take the one colour and are raised over the table picture.
void CurrentResultsPanel::showRow(int row, const CurrentResultsRow &content)
{
    Label *count = m_counts[size_t(row - 1)];
    Label *amount = m_amounts[size_t(row - 1)];
    count->setText(content.count);
    amount->setText(content.amount);
    for (Label *label : {count, amount}) {
        label->setTextColor(QColor(QRgb(content.color)));
        label->show();
        label->raise();
    }
}

JokerPanel::JokerPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("jokerPanel"));
    setGeometry(kFootPanelPlace);
    fillBlack(this);
    m_header = new HeaderStrip(this, QStringLiteral("ДЖОКЕР"));
    // Six slots, each 51 x 87 at top 96, stretched to that size whatever the picture's own size.
    const int lefts[kJokerSlots] = {8, 68, 126, 186, 245, 304};
    for (int slot = 0; slot < kJokerSlots; ++slot) {
        m_slots[size_t(slot)] = new Picture(this);
        m_slots[size_t(slot)]->setObjectName(QStringLiteral("jokerSlot%1").arg(slot + 1));
        m_slots[size_t(slot)]->setGeometry(lefts[slot], 96, 51, 87);
        m_slots[size_t(slot)]->setFit(Picture::Fit::Stretch);
    }
    hideSlots();
}

void JokerPanel::hideSlots()
{
    for (Picture *slot : m_slots)
        slot->hide();
}

// Slot is 1-based, 1..6; the picture replaces what the slot held.
void JokerPanel::showSlot(int slot, const QImage &picture)
{
    m_slots[size_t(slot - 1)]->setImage(picture);
    m_slots[size_t(slot - 1)]->show();
}

AdminPanel::AdminPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("adminPanel"));
    // 361 x 65 at top 248, unlike the foot panels; the live view raises it over them when shown.
    setGeometry(0, kTop, 361, 65);
    QPalette p = palette();
    p.setColor(QPalette::Window, kWhite);
    setPalette(p);
    setAutoFillBackground(true);

    auto *next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setGeometry(8, 8, 75, 49);
    auto *results = new QPushButton(QStringLiteral("Results"), this);
    results->setObjectName(QStringLiteral("resultsButton"));
    results->setGeometry(88, 8, 75, 49);
    // The buttons only emit; the live view turns them into channel commands.
    connect(next, &QPushButton::clicked, this, &AdminPanel::nextClicked);
    connect(results, &QPushButton::clicked, this, &AdminPanel::resultsClicked);

    const char *captions[] = {"1 линия =", "2 линии =", "3 линии =", "4 линии =", "5 линий =", "6 линий ="};
    const QFont font = uiFont(11);
    // Two columns of three: i = 0..2 at left 176, i = 3..5 at 268, with tops 8, 25 and 42. The "
    // 0" is fixed text that nothing here updates.
    for (int i = 0; i < 6; ++i) {
        const int left = i < 3 ? 176 : 268;
        const int top = 8 + 17 * (i % 3);
        auto *caption = new Label(QString::fromUtf8(captions[i]) + QStringLiteral(" 0"), this);
        caption->setFont(font);
        caption->setTextColor(kBlack);
        caption->setGeometry(left, top, 88, 16);
    }
}

} // namespace voreravu
