#include "windows/tform10.h"

#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "core/wait.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/stepfeedback.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <utility>

namespace voreravu {

namespace {

constexpr QSize kOuterSize{928, 621};
constexpr int kClientWidth = kOuterSize.width() - kWindowFrame.width();
constexpr int kClientHeight = kOuterSize.height() - kWindowFrame.height();
constexpr int kColumnWidth = 345;

// The grid: header row and column, then the board; cells 27 apart across and
// 28 apart down.
constexpr int kGridLeft = 38;
constexpr int kGridTop = 84;
constexpr int kCellSize = 25;
constexpr int kCellPitchX = 27;
constexpr int kCellPitchY = 28;


// Runs the given set-up once, when the window first shows, before it is
// drawn. Qt shows a window's children before it sends the window its show
// event: a control the set-up makes is shown here, unless the set-up hid it.
void atFirstShow(QWidget *window, std::function<void()> setUp)
{
    class Hook : public QObject
    {
    public:
        Hook(QWidget *window, std::function<void()> setUp)
            : QObject(window)
            , m_window(window)
            , m_setUp(std::move(setUp))
        {
            window->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == m_window && event->type() == QEvent::Show && m_setUp) {
                std::exchange(m_setUp, nullptr)();
                for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                        child->show();
                }
                m_window->removeEventFilter(this);
                deleteLater();
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        QWidget *m_window;
        std::function<void()> m_setUp;
    };
    new Hook(window, std::move(setUp));
}

// A cell of the grid: a rounded square with a centred bold label on it.
Shape *makeCell(QWidget *parent, int left, int top, const QString &text)
{
    return newLetterCell(parent, left, top, uiFont(16, true), text);
}

} // namespace

TForm10::TForm10(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Результаты"), QSize(kClientWidth, kClientHeight)});

    Label70 = named(new Label(this), "Label70");
    Label70->setGeometry(24, 16, kColumnWidth - 40, 30);
    Label70->setFont(uiFont(21, true));
    Label71 = named(new Label(this), "Label71");
    Label71->setGeometry(24, 50, kColumnWidth - 40, 20);
    Label71->setFont(uiFont(13, true));
    Label71->setTextColor(kDarkGray);

    Label83 = named(new Label(this), "Label83");
    Label83->hide();
    Label84 = named(new Label(this), "Label84");
    Label84->hide();

    // The links, each after a marker.
    const int linksTop = kGridTop + kCellPitchY * kGridRows + kCellSize + 22;
    auto makeLink = [&](int place, const QString &caption) {
        const int top = linksTop + 26 * place;
        auto *marker = new Label(QStringLiteral("»"), this);
        marker->setFont(uiFont(13, true));
        marker->setTextColor(kSkyBlue);
        marker->setGeometry(24, top, 14, 20);
        auto *link = new Label(caption, this);
        link->setFont(uiFont(13));
        link->setTextColor(kNavy);
        link->move(40, top);
        link->setFixedHeight(20);
        link->setClickable(true);
        connect(link, &Label::entered, link, [link] { link->setUnderlined(true); });
        connect(link, &Label::left, link, [link] { link->setUnderlined(false); });
        return link;
    };
    Label73 = named(makeLink(0, QStringLiteral("Скопировать сетку")), "Label73");
    Label74 = named(makeLink(1, QStringLiteral("Скопировать одной строкой")), "Label74");
    Label78 = named(makeLink(2, QStringLiteral("Скопировать исходную строку")), "Label78");
    Label77 = named(makeLink(3, QStringLiteral("Обсуждение тиража на форуме")), "Label77");
    Label81 = named(makeLink(4, QStringLiteral("Лог на форуме")), "Label81");
    connect(Label73, &Label::clicked, this, &TForm10::Label73Click);
    connect(Label74, &Label::clicked, this, &TForm10::Label74Click);
    connect(Label77, &Label::clicked, this, &TForm10::Label77Click);
    connect(Label78, &Label::clicked, this, &TForm10::Label78Click);
    connect(Label81, &Label::clicked, this, &TForm10::Label81Click);

    Label80 = named(new Label(QStringLiteral("Скопировано в буфер!"), this), "Label80");
    Label80->setFont(uiFont(15, true));
    Label80->setTextColor(kGreen);
    Label80->setGeometry(24, kClientHeight - 44, kColumnWidth - 40, 24);
    Label80->hide();

    Timer1 = named(new TimerStep(100, true, [this](int) { Timer1Timer(); }, this), "Timer1");
    Timer2 = named(new TimerStep(2000, true, [this](int) { Label80->hide(); }, this), "Timer2");

    // The rest, some ninety controls, is made when the window first shows, so
    // the results window costs little until the player opens a game. None of
    // it overlaps a control made above: made later, it stacks the same.
    atFirstShow(this, [this] {
        Edit1 = named(new QLineEdit(this), "Edit1");
        Edit1->hide();

        // Header row (column numbers) and header column (row numbers).
        for (int column = 1; column <= kGridColumns; ++column) {
            Shape *header = makeCell(this, kGridLeft + kCellPitchX * column, kGridTop, QString::number(column));
            header->setBrushColor(kLightYellow);
            header->setPenColor(kGreen);
        }
        for (int row = 1; row <= kGridRows; ++row) {
            Shape *header = makeCell(this, kGridLeft, kGridTop + kCellPitchY * row, QString::number(row));
            header->setBrushColor(kLightYellow);
            header->setPenColor(kGreen);
        }
        // The board table, by row and column. Before the first load every cell
        // shows the digit of its column, gray on silver.
        for (int row = 1; row <= kGridRows; ++row) {
            for (int column = 1; column <= kGridColumns; ++column) {
                Shape *cell = makeCell(this, kGridLeft + kCellPitchX * column, kGridTop + kCellPitchY * row,
                                          QString::number(column));
                cell->setPenColor(kGray);
                cell->setBrushColor(kSilver);
                cell->setTextColor(kGray);
                cell->setObjectName(QStringLiteral("Cell%1%2").arg(row).arg(column));
                m_board[size_t(row - 1)][size_t(column - 1)] = cell;
            }
        }

        Memo2 = named(new QPlainTextEdit(this), "Memo2");
        Memo2->hide();

        // The blue line between the column and the text, then the text behind
        // its white margins.
        auto *line = new Shape(this);
        line->setPenColor(kSkyBlue);
        line->setBrushColor(kSkyBlue);
        line->setGeometry(kColumnWidth, 0, 2, kClientHeight);
        Memo1 = named(new QPlainTextEdit(this), "Memo1");
        const int memoLeft = kColumnWidth + 2 + 17;
        Memo1->setGeometry(memoLeft, 17, kClientWidth - memoLeft, kClientHeight - 17 - 18);
        Memo1->setReadOnly(true);
        Memo1->setFrameShape(QFrame::NoFrame);
        Memo1->setFont(uiFont(15));
        Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

        // The links take the width of their captions: measuring them loads
        // their font, which nothing else at start-up needs.
        for (Label *link : {Label73, Label74, Label78, Label77, Label81})
            link->adjustSize();
    });
}

Shape *TForm10::cell(int row, int column) const
{
    return m_board.at(size_t(row - 1)).at(size_t(column - 1));
}

void TForm10::openGame(const QString &summaryFile, const QString &fullFile)
{
    Label83->setText(summaryFile);
    Label84->setText(fullFile);
    show();
    raise();
    activateWindow();
    Timer1->start();
}

void TForm10::showError(const QString &text)
{
    Memo1->clear();
    Memo1->appendPlainText(text);
}

void TForm10::Timer1Timer()
{
    // The full text first: it goes into Memo1.
    const auto show = [this](const QString &text) { showError(text); };
    const StepResult<QStringList> entire =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("results/") + Label84->text()),
                      m_services.programFilePath(QStringLiteral("entire.txt")));
    if (!entire) {
        showStepFailure(entire.failure, QStringLiteral("Ошибка подключения. 832/0."), show);
        return;
    }
    Memo1->setPlainText(entire->join(QLatin1Char('\n')));

    // Then the short file: title, date, addresses, source and grid lines.
    const StepResult<QStringList> summaryLines =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("results/") + Label83->text()),
                      m_services.programFilePath(QStringLiteral("short.txt")));
    if (!summaryLines) {
        // The full text just shown goes as well: only the error line stays.
        showStepFailure(summaryLines.failure, QStringLiteral("Ошибка подключения. 832/1."), show);
        return;
    }
    Memo2->setPlainText(summaryLines->join(QLatin1Char('\n')));

    m_hints = ParseShortResultFile(*summaryLines);
    setWindowTitle(QStringLiteral("Результаты | ") + m_hints.title);
    Label70->setText(m_hints.title);
    Label71->setText(m_hints.date);
    fillGrid(m_hints.gridLine);
}

void TForm10::fillGrid(const QString &gridLine)
{
    const auto cells = GridCells(gridLine);
    for (int k = 1; k <= kGridCellCount; ++k) {
        const GridPosition at = GridPositionOf(k);
        Shape *shape = cell(at.row, at.column);
        const GridCell &shown = cells[size_t(k - 1)];
        if (shown.empty) {
            // An empty cell keeps the text its label had.
            shape->setBrushColor(kSilver);
            shape->setTextColor(kGray);
        } else {
            shape->setBrushColor(kWhite);
            shape->setTextColor(kBlack);
            shape->setText(shown.letter);
        }
    }
}

void TForm10::showNotice()
{
    Label80->show();
    // A running notice keeps its time: a second copy does not restart it.
    Timer2->start();
}

void TForm10::copyLine(const QString &text)
{
    Edit1->setText(text);
    Edit1->selectAll();
    QGuiApplication::clipboard()->setText(Edit1->selectedText());
    showNotice();
}

void TForm10::Label73Click()
{
    // Seven lines of nine, each ending in CR LF on the clipboard.
    const QString text = GridCopyText(m_hints.gridLine);
    Memo2->setPlainText(text);
    QGuiApplication::clipboard()->setText(text);
    showNotice();
}

void TForm10::Label74Click()
{
    copyLine(m_hints.gridLine);
}

void TForm10::Label78Click()
{
    copyLine(m_hints.sourceLine);
}

void TForm10::Label77Click()
{
    m_services.OpenDocument(m_hints.discussionAddress, QString(), QString(), 5);
}

void TForm10::Label81Click()
{
    m_services.OpenDocument(m_hints.logAddress, QString(), QString(), 5);
}

} // namespace voreravu
