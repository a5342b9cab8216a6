#include "windows/tform10.h"

#include "app/core/contentfetch.h"
#include "app/core/download.h"
#include "app/core/utilities.h"
#include "app/widgets/formwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace voreravu {

namespace {

// Client area of the 928 x 621 window once its frame is taken off.
constexpr int kClientWidth = 920;
constexpr int kClientHeight = 587;
constexpr int kColumnWidth = 345;

// The grid: header row and column, then the board; cells 27 apart across and
// 28 apart down.
constexpr int kGridLeft = 38;
constexpr int kGridTop = 84;
constexpr int kCellSize = 25;
constexpr int kCellPitchX = 27;
constexpr int kCellPitchY = 28;

const QColor kLightYellow(255, 255, 128);
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
const QColor kLineBlue(0, 128, 255);
const QColor kLinkColour(0x00, 0x00, 0x80);
const QColor kNoticeColour(0x00, 0x80, 0x00);


// A cell of the grid: a rounded square with a centred bold label on it.
Shape *MakeCell(QWidget *parent, int left, int top, const QString &text)
{
    return NewLetterCell(parent, left, top, UiFont(16, true), text);
}

} // namespace

TForm10::TForm10(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    SetUpFormWindow(this, QStringLiteral("Результаты"), kClientWidth, kClientHeight);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    Label70 = new Label(this);
    Label70->setGeometry(24, 16, kColumnWidth - 40, 30);
    Label70->setFont(UiFont(21, true));
    Label71 = new Label(this);
    Label71->setGeometry(24, 50, kColumnWidth - 40, 20);
    Label71->setFont(UiFont(13, true));
    Label71->setTextColor(QColor(0x40, 0x40, 0x40));

    Label83 = new Label(this);
    Label83->hide();
    Label84 = new Label(this);
    Label84->hide();
    Edit1 = new QLineEdit(this);
    Edit1->hide();

    // Header row (column numbers) and header column (row numbers).
    for (int column = 1; column <= kGridColumns; ++column) {
        Shape *header = MakeCell(this, kGridLeft + kCellPitchX * column, kGridTop, QString::number(column));
        header->setBrushColor(kLightYellow);
        header->setPenColor(QColor(0x00, 0x80, 0x00));
    }
    for (int row = 1; row <= kGridRows; ++row) {
        Shape *header = MakeCell(this, kGridLeft, kGridTop + kCellPitchY * row, QString::number(row));
        header->setBrushColor(kLightYellow);
        header->setPenColor(QColor(0x00, 0x80, 0x00));
    }
    // The board table, by row and column. Before the first load every cell
    // shows the digit of its column, gray on silver.
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 1; column <= kGridColumns; ++column) {
            Shape *cell = MakeCell(this, kGridLeft + kCellPitchX * column, kGridTop + kCellPitchY * row,
                                      QString::number(column));
            cell->setPenColor(kGray);
            cell->setBrushColor(kSilver);
            cell->setTextColor(kGray);
            m_board[size_t(row - 1)][size_t(column - 1)] = cell;
        }
    }

    // The links, each after a marker.
    const int linksTop = kGridTop + kCellPitchY * kGridRows + kCellSize + 22;
    auto makeLink = [&](int place, const QString &caption) {
        const int top = linksTop + 26 * place;
        auto *marker = new Label(QStringLiteral("»"), this);
        marker->setFont(UiFont(13, true));
        marker->setTextColor(kLineBlue);
        marker->setGeometry(24, top, 14, 20);
        auto *link = new Label(caption, this);
        link->setFont(UiFont(13));
        link->setTextColor(kLinkColour);
        link->move(40, top);
        link->setFixedHeight(20);
        link->adjustSize();
        link->setClickable(true);
        connect(link, &Label::entered, link, [link] { link->setUnderlined(true); });
        connect(link, &Label::left, link, [link] { link->setUnderlined(false); });
        return link;
    };
    Label73 = makeLink(0, QStringLiteral("Скопировать сетку"));
    Label74 = makeLink(1, QStringLiteral("Скопировать одной строкой"));
    Label78 = makeLink(2, QStringLiteral("Скопировать исходную строку"));
    Label77 = makeLink(3, QStringLiteral("Обсуждение тиража на форуме"));
    Label81 = makeLink(4, QStringLiteral("Лог на форуме"));
    connect(Label73, &Label::clicked, this, &TForm10::Label73Click);
    connect(Label74, &Label::clicked, this, &TForm10::Label74Click);
    connect(Label77, &Label::clicked, this, &TForm10::Label77Click);
    connect(Label78, &Label::clicked, this, &TForm10::Label78Click);
    connect(Label81, &Label::clicked, this, &TForm10::Label81Click);

    Memo2 = new QPlainTextEdit(this);
    Memo2->hide();

    Label80 = new Label(QStringLiteral("Скопировано в буфер!"), this);
    Label80->setFont(UiFont(15, true));
    Label80->setTextColor(kNoticeColour);
    Label80->setGeometry(24, kClientHeight - 44, kColumnWidth - 40, 24);
    Label80->hide();

    // The blue line between the column and the text, then the text behind
    // its white margins.
    auto *line = new Shape(this);
    line->setPenColor(kLineBlue);
    line->setBrushColor(kLineBlue);
    line->setGeometry(kColumnWidth, 0, 2, kClientHeight);
    Memo1 = new QPlainTextEdit(this);
    const int memoLeft = kColumnWidth + 2 + 17;
    Memo1->setGeometry(memoLeft, 17, kClientWidth - memoLeft, kClientHeight - 17 - 18);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(UiFont(15));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Timer1 = new TimerStep(100, true, [this](int) { Timer1Timer(); }, this);
    Timer2 = new TimerStep(2000, true, [this](int) { Label80->hide(); }, this);
}

Shape *TForm10::Cell(int row, int column) const
{
    return m_board.at(size_t(row - 1)).at(size_t(column - 1));
}

void TForm10::ShowError(const QString &text)
{
    Delay(100);
    Memo1->clear();
    Memo1->appendPlainText(text);
}

void TForm10::Timer1Timer()
{
    // The full text first: it goes into Memo1.
    const std::optional<QStringList> entire = FetchTextFile(
        ContentAddress(QStringLiteral("results/") + Label84->text()), ProgramFilePath(QStringLiteral("entire.txt")));
    if (!entire) {
        ShowError(QStringLiteral("Ошибка подключения. 832/0."));
        return;
    }
    Memo1->setPlainText(entire->join(QLatin1Char('\n')));

    // Then the short file: title, date, addresses, source and grid lines.
    const std::optional<QStringList> summaryLines = FetchTextFile(
        ContentAddress(QStringLiteral("results/") + Label83->text()), ProgramFilePath(QStringLiteral("short.txt")));
    if (!summaryLines) {
        // The full text just shown goes as well: only the error line stays.
        ShowError(QStringLiteral("Ошибка подключения. 832/1."));
        return;
    }
    Memo2->setPlainText(summaryLines->join(QLatin1Char('\n')));

    m_hints = ParseShortResultFile(*summaryLines);
    setWindowTitle(QStringLiteral("Результаты | ") + m_hints.title);
    Label70->setText(m_hints.title);
    Label71->setText(m_hints.date);
    FillGrid(m_hints.gridLine);
}

void TForm10::FillGrid(const QString &gridLine)
{
    const auto cells = GridCells(gridLine);
    for (int k = 1; k <= kGridCellCount; ++k) {
        const GridPosition at = GridPositionOf(k);
        Shape *cell = Cell(at.row, at.column);
        const GridCell &shown = cells[size_t(k - 1)];
        if (shown.empty) {
            // An empty cell keeps the text its label had.
            cell->setBrushColor(kSilver);
            cell->setTextColor(kGray);
        } else {
            cell->setBrushColor(Qt::white);
            cell->setTextColor(Qt::black);
            cell->setText(shown.letter);
        }
    }
}

void TForm10::ShowNotice()
{
    Label80->show();
    // A running notice keeps its time: a second copy does not restart it.
    Timer2->start();
}

void TForm10::CopyLine(const QString &text)
{
    Edit1->setText(text);
    Edit1->selectAll();
    QGuiApplication::clipboard()->setText(Edit1->selectedText());
    ShowNotice();
}

void TForm10::Label73Click()
{
    // Seven lines of nine, each ending in CR LF on the clipboard.
    const QString text = GridCopyText(m_hints.gridLine);
    Memo2->setPlainText(text);
    QGuiApplication::clipboard()->setText(text);
    ShowNotice();
}

void TForm10::Label74Click()
{
    CopyLine(m_hints.gridLine);
}

void TForm10::Label78Click()
{
    CopyLine(m_hints.sourceLine);
}

void TForm10::Label77Click()
{
    OpenDocument(m_hints.discussionAddress, QString(), QString(), 5);
}

void TForm10::Label81Click()
{
    OpenDocument(m_hints.logAddress, QString(), QString(), 5);
}

} // namespace voreravu
