/*
 * Runs a multiple-choice quiz window: a question with option rows spelled into a letter grid on
 * the left, and on the right a bank of digit pictures above a tree picture that follows the level.
 * m_quiz holds the rules and the phase, and each phase change here goes through setState so that
 * the hidden StateTag label mirrors it. The flow is a chain of TimerStep handlers, each driven by
 * its tick count. Timer1 loads pictures and the question index at the first showing. Space starts
 * Timer2, which fetches and draws a question, and a click on an option row leads to Timer3 (right)
 * or Timer4 (wrong). Timers 5 to 10 handle the next try, the reveal of a lost question, the drop
 * of the top level, the clearing between questions and the loss or victory ending.
 */
#include "minigames/tform6.h"

#include "core/fetchstep.h"
#include "core/random.h"
#include "core/timerstep.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace voreravu {

namespace {

// The window's outer size; clientSizeOf turns it into the client size handed to setUpWindow.
constexpr QSize kOuterSize{771, 480};

// The left area: the question, the grid and the prompts.
constexpr QRect kLeftFrame{24, 16, 376, 414};
constexpr QRect kQuestionText{40, 28, 344, 160};
// The grid: option numbers in column 0 at x = 72, the option's nine cells
// from x = 111, 27 pixels apart; rows 28 pixels apart from y = 200.
constexpr int kGridLeft = 72;
constexpr int kGridTop = 200;
constexpr int kFirstLetterLeft = 111;
constexpr int kColumnPitch = 27;
constexpr int kRowPitch = 28;
constexpr int kCellSize = 25;

// The right area: BankDisplay across its top, a line under it, the tree.
constexpr QRect kRightFrame{406, 16, 300, 414};
constexpr int kSlotTop = 40;
constexpr QSize kSlotSize{35, 73};
// Slot left edges, 36 pixels apart except the last step of 37; BankDisplay's geometry and every
// slot's offset are derived from them, so the first entry is the display's origin.
constexpr std::array<int, kBankSlots> kSlotLeft = {412, 448, 484, 520, 556, 592, 628, 665};
constexpr QRect kBankLine{412, 120, 288, 2};
constexpr QRect kTreeArea{407, 126, 298, 303};
constexpr QRect kPrizeMessage{420, 150, 272, 250};

const QString kFolder = QStringLiteral("darivur/");
const QString kQuestionFileError = QStringLiteral("Ошибка подключения. 132/2.");

// Shrinks a rectangle by one pixel on each side, so LeftArea and Message placed with it leave the
// outline that newFrame draws on the same rectangle uncovered.
QRect inside(const QRect &frame)
{
    return frame.adjusted(1, 1, -1, -1);
}

// Gray outline that ignores the mouse, so it never takes clicks or hover meant for widgets under
// it; the constructor creates each one after the picture it frames, so it paints on top.
Shape *newFrame(QWidget *parent, const QRect &geometry, const char *name)
{
    Shape *frame = named(new Shape(parent), name);
    frame->setGeometry(geometry);
    frame->setPenColor(kGray);
    frame->setBrushColor(QColor());
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// A hidden, centred, wrapping label for prompts and errors; Message sits above the letter grid but
// ignores the mouse, so the option strips under it keep getting clicks and hover.
Label *newMessageLabel(QWidget *parent, const QRect &geometry, const char *name)
{
    Label *label = named(new Label(parent), name);
    label->setGeometry(geometry);
    label->setFont(uiFont(19));
    label->setTextColor(kPaleCyan);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

} // namespace

// Widgets are created in painting order, a later sibling painting over an earlier one, which is
// why each frame follows its picture and the message labels follow what they cover. Timers are
// only built here; the first one starts from showEvent.
TForm6::TForm6(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Zozaza вопроса"), clientSizeOf(kOuterSize), false, false, kBlack});
    // A title bar with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(uiFont(13));
    setFocusPolicy(Qt::StrongFocus);
    // A hidden label whose text mirrors the quiz phase, starting at the Status phase's tag;
    // setState keeps it in step.
    StateTag = named(new Label(voreravu::StateTag(QuizState::Status), this), "StateTag");
    StateTag->hide();

    LeftArea = named(new Picture(this), "LeftArea");
    LeftArea->setGeometry(inside(kLeftFrame));
    LeftArea->setFit(Picture::Fit::Stretch);
    LeftFrame = newFrame(this, kLeftFrame, "LeftFrame");

    QuestionText = named(new Label(this), "QuestionText");
    QuestionText->setGeometry(kQuestionText);
    QuestionText->setFont(uiFont(13, true));
    QuestionText->setTextColor(kFrost);
    QuestionText->setAlignment(Qt::AlignCenter);
    QuestionText->setWordWrap(true);
    QuestionText->hide();

    // The width runs from the number cell at x = 72 to the right edge of the last letter cell;
    // with nine cells, as the comment above has it, that edge is 111 + 8 × 27 + 25 = 352, giving
    // 280. The height counts the full cell height only for the last row.
    const int gridWidth = kFirstLetterLeft + (kOptionCells - 1) * kColumnPitch + kCellSize - kGridLeft;
    const int gridHeight = (kQuestionOptions - 1) * kRowPitch + kCellSize;
    LetterGrid = named(new QWidget(this), "LetterGrid");
    LetterGrid->setGeometry(kGridLeft, kGridTop, gridWidth, gridHeight);
    const QFont cellFont = uiFont(16, true);
    // Rows count from 1 and columns run from 0 to kOptionCells inclusive, so each m_cells row
    // holds the number cell at index 0 and the letter cells after it; letter column 2, for
    // example, sits at 39 + 27 = 66 inside the grid, which is 138 in the window.
    for (int row = 1; row <= kQuestionOptions; ++row) {
        const int top = (row - 1) * kRowPitch;
        for (int column = 0; column <= kOptionCells; ++column) {
            const int left = column == 0 ? 0 : kFirstLetterLeft - kGridLeft + (column - 1) * kColumnPitch;
            Shape *cell = newLetterCell(LetterGrid, left, top, cellFont);
            cell->setObjectName(QStringLiteral("Cell%1_%2").arg(row).arg(column));
            cell->hide();
            m_cells[size_t(row - 1)][size_t(column)] = cell;
        }
        // An empty strip over the row's letter cells only, not the number cell, carries the row's
        // click and hover; the row is captured by value, so each lambda reports its own row.
        Label *strip = new Label(LetterGrid);
        strip->setObjectName(QStringLiteral("OptionRow%1").arg(row));
        strip->setGeometry(kFirstLetterLeft - kGridLeft, top, (kOptionCells - 1) * kColumnPitch + kCellSize,
                           kCellSize);
        strip->hide();
        connect(strip, &Label::clicked, this, [this, row] { OptionRowClick(row); });
        connect(strip, &Label::entered, this, [this, row] { OptionRowEnter(row); });
        connect(strip, &Label::left, this, [this, row] { OptionRowLeave(row); });
        OptionRow[size_t(row - 1)] = strip;
    }

    Message = newMessageLabel(this, inside(kLeftFrame), "Message");

    Tree = named(new Picture(this), "Tree");
    Tree->setGeometry(kTreeArea);
    Tree->setFit(Picture::Fit::Proportional);
    RightFrame = newFrame(this, kRightFrame, "RightFrame");
    BankDisplay = named(new QWidget(this), "BankDisplay");
    BankDisplay->setGeometry(kSlotLeft.front(), kSlotTop, kSlotLeft.back() + kSlotSize.width() - kSlotLeft.front(),
                             kSlotSize.height());
    for (int slot = 0; slot < kBankSlots; ++slot) {
        Picture *picture = new Picture(BankDisplay);
        picture->setObjectName(QStringLiteral("Slot%1").arg(slot));
        picture->setGeometry(QRect(QPoint(kSlotLeft[size_t(slot)] - kSlotLeft.front(), 0), kSlotSize));
        picture->setFit(Picture::Fit::Stretch);
        m_slots[size_t(slot)] = picture;
    }
    BankLine = named(new Shape(this), "BankLine");
    BankLine->setGeometry(kBankLine);
    BankLine->setPenColor(kSkyBlue);
    BankLine->setBrushColor(kSkyBlue);
    PrizeMessage = newMessageLabel(this, kPrizeMessage, "PrizeMessage");

    // These are the intervals each chain starts with; most handlers change their interval between
    // ticks and set it back when they finish, so a later start keeps the same timing. The handlers
    // of Timers 4, 6, 9 and 10 ignore the tick count.
    Timer1 = named(new TimerStep(200, false, [this](int count) { Timer1Timer(count); }, this), "Timer1");
    Timer2 = named(new TimerStep(100, false, [this](int count) { Timer2Timer(count); }, this), "Timer2");
    Timer3 = named(new TimerStep(1000, false, [this](int count) { Timer3Timer(count); }, this), "Timer3");
    Timer4 = named(new TimerStep(1000, true, [this](int) { Timer4Timer(); }, this), "Timer4");
    Timer5 = named(new TimerStep(100, false, [this](int count) { Timer5Timer(count); }, this), "Timer5");
    Timer6 = named(new TimerStep(1000, true, [this](int) { Timer6Timer(); }, this), "Timer6");
    Timer7 = named(new TimerStep(2000, false, [this](int count) { Timer7Timer(count); }, this), "Timer7");
    Timer8 = named(new TimerStep(100, false, [this](int count) { Timer8Timer(count); }, this), "Timer8");
    Timer9 = named(new TimerStep(200, true, [this](int) { Timer9Timer(); }, this), "Timer9");
    Timer10 = named(new TimerStep(100, true, [this](int) { Timer10Timer(); }, this), "Timer10");
}

// The rules' phase and the hidden tag that shows it change together.
void TForm6::setState(QuizState state)
{
    m_quiz.setState(state);
    StateTag->setText(voreravu::StateTag(state));
}

void TForm6::showMessage(const QString &text)
{
    Message->setText(text);
    Message->show();
}

// Numbers outside m_trees leave the current tree picture in place.
void TForm6::showTree(int number)
{
    if (number >= 0 && number < int(m_trees.size()))
        Tree->setImage(m_trees[size_t(number)]);
}

void TForm6::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring from minimised, do not trigger
    // loading; only a show the application asks for does.
    if (event->spontaneous())
        return;
    // The first showing loads the window; a loading that failed is tried
    // again at the next showing.
    const QuizState state = m_quiz.state();
    // A failed loadPictures leaves the state at the phase that failed, so these three states mean
    // an unfinished load; the Timer1 check avoids a second start while one is under way.
    const bool loading = state == QuizState::LoadingBackground || state == QuizState::LoadingSymbols
        || state == QuizState::LoadingTree;
    if ((state == QuizState::Status || loading) && !Timer1->isEnabled())
        Timer1->start();
}

void TForm6::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Quiz decides whether Space counts now; when it does, the message is cleared and Timer2's
    // tick 1 fetches the next question 100 ms later.
    if (!m_quiz.takeSpace())
        return;
    setState(QuizState::FindingQuestion);
    Message->hide();
    Message->clear();
    Timer2->setInterval(100);
    Timer2->start();
}

bool TForm6::loadPictures()
{
    const auto show = [this](const QString &text) { showMessage(text); };
    const auto address = [this](const QString &name) { return m_services.contentAddress(kFolder + name); };
    const auto local = [this](const char *name) { return m_services.programFilePath(QString::fromLatin1(name)); };

    // Each of the three phases sets its state before fetching, so a failure returns false with the
    // state naming that phase. Each PictureRow pairs a content address with a program file path,
    // an error text and a setter that stores the image.
    setState(QuizState::LoadingBackground);
    showMessage(QStringLiteral("Подождите, идёт загрузка..."));
    // Painted now: the fetches below hold the window until they end.
    Message->repaint();
    PictureTableResult table = loadPictureTable(
        m_services,
        {{address(QStringLiteral("bg.png")), local("fon.png"), QStringLiteral("Ошибка подключения. 122/0."),
          [this](const QImage &image) { m_background = image; }},
         {address(QStringLiteral("clear.png")), local("fon.png"), QStringLiteral("Ошибка подключения. 122/1."),
          [this](const QImage &image) { m_plain = image; }}},
        PictureFormat::Png);
    if (!table.ok()) {
        showStepFailure(table.failure, table.errorText, show);
        return false;
    }
    // The plain picture fills the left area while no question is on screen; Timer2 swaps in the
    // background only while a question shows.
    LeftArea->setImage(m_plain);
    Message->hide();

    setState(QuizState::LoadingSymbols);
    std::vector<PictureRow> symbols = {
        {address(QStringLiteral("rouble.png")), local("ruble.png"), QStringLiteral("Ошибка подключения. 122/9."),
         [this](const QImage &image) { m_rouble = image; }},
        {address(QStringLiteral("zpt.png")), local("zpt.png"), QStringLiteral("Ошибка подключения. 122/8."),
         [this](const QImage &image) { m_comma = image; }},
        {address(QStringLiteral("empty.png")), local("empty.png"), QStringLiteral("Ошибка подключения. 122/7."),
         [this](const QImage &image) { m_empty = image; }},
        {address(QStringLiteral("tree_empty.png")), local("tree_empty.png"),
         QStringLiteral("Ошибка подключения. 122/6."), [this](const QImage &image) { m_treeAfterLoss = image; }},
    };
    // The four named symbols come first, so rows 4 to 13 are the digits; a failure in row 6 (digit
    // 2) is told after 10 ms, one in row 2 (empty.png) after 100 ms.
    const size_t firstDigitRow = symbols.size();
    for (int digit = 0; digit < 10; ++digit) {
        symbols.push_back({address(QStringLiteral("symb%1.png").arg(digit)), local("symb.png"),
                           QStringLiteral("Ошибка подключения. 123/1%1.").arg(digit),
                           [this, digit](const QImage &image) { m_digits[size_t(digit)] = image; }});
    }
    table = loadPictureTable(m_services, symbols, PictureFormat::Png);
    if (!table.ok()) {
        // A digit's failure is told after 10 ms, the others' after 100.
        const quint32 pause = size_t(table.failedRow) >= firstDigitRow ? 10 : 100;
        showStepFailure(table.failure, table.errorText, show, pause);
        return false;
    }
    // The last slot shows the rouble sign, and the first kBankTextSlots slots start from
    // InitialBankSlots.
    m_slots[kBankSlots - 1]->setImage(m_rouble);
    const std::array<int, kBankTextSlots> initial = InitialBankSlots();
    for (int slot = 0; slot < kBankTextSlots; ++slot)
        showBankSymbol(slot, initial[size_t(slot)]);

    setState(QuizState::LoadingTree);
    std::vector<PictureRow> trees;
    // One row per tree picture, each with its own setter index; all of them share one error text.
    for (int number = 0; number < int(m_trees.size()); ++number) {
        trees.push_back({address(QStringLiteral("tree%1.png").arg(number)), local("tree.png"),
                         QStringLiteral("Ошибка подключения. 122/10."),
                         [this, number](const QImage &image) { m_trees[size_t(number)] = image; }});
    }
    table = loadPictureTable(m_services, trees, PictureFormat::Png);
    if (!table.ok()) {
        showStepFailure(table.failure, table.errorText, show);
        return false;
    }
    showTree(kFirstTopLevel + 1);

    const StepResult<QStringList> index =
        fetchTextStep(m_services, address(QStringLiteral("list.txt")), local("q.txt"));
    if (!index) {
        showStepFailure(index.failure, QStringLiteral("Ошибка подключения. 132/1."), show);
        return false;
    }
    // Quiz receives the parsed name list only after every picture has loaded; only then does
    // Timer1 go on to the prompt.
    m_quiz.finishLoading(ParseQuestionIndex(*index));
    return true;
}

// The first loading. Tick 1 loads everything; the prompt follows 500 ms
// later and Space is taken 200 ms after that.
void TForm6::Timer1Timer(int count)
{
    switch (count) {
    case 1:
        // Off while it loads: a failure's pause turns the event loop, where
        // the step must not tick again.
        Timer1->disable();
        if (!loadPictures()) {
            // Left disabled: the retry comes from the next showEvent, which finds a loading state
            // and starts the timer again, with this 200 ms interval.
            Timer1->setInterval(200);
            return;
        }
        Timer1->setInterval(500);
        Timer1->enable();
        return;
    case 2:
        showMessage(FirstPrompt());
        Timer1->setInterval(200);
        return;
    default:
        // Tick 3 ends the chain and sets the phase in which the prompt waits for Space.
        Timer1->disable();
        setState(QuizState::WaitingToStart);
        return;
    }
}

bool TForm6::fetchQuestion()
{
    // Loops until a drawn file parses. Each fetched name is removed before parsing, so an
    // unplayable file is not drawn again.
    for (;;) {
        const std::optional<QString> name = m_quiz.drawName(m_services.random());
        if (!name) {
            // Nothing left to draw: the game cannot go on, and Space is no
            // longer taken.
            showMessage(NoQuestionsLeftText());
            return false;
        }
        const StepResult<QStringList> lines = fetchTextStep(m_services, m_services.contentAddress(kFolder + *name),
                                                            m_services.programFilePath(QStringLiteral("q.txt")));
        if (!lines) {
            // The name stays in the index and the prompt's Space tries again:
            // a lost connection costs the player nothing. Space is taken
            // only once the text shows, not during the pause before it.
            if (lines.failure == StepFailure::Cancelled)
                showMessage(NextPrompt(m_quiz.questionNumber()));
            else
                showStepFailure(lines.failure, kQuestionFileError, [this](const QString &text) { showMessage(text); });
            setState(QuizState::WaitingToStart);
            return false;
        }
        m_quiz.removeName(*name);
        // A file that cannot be played is passed over for another.
        const QuestionFile file = ParseQuestionFile(*lines);
        if (file.ok()) {
            m_quiz.startQuestion(file.question);
            return true;
        }
    }
}

// Draws a question. Tick 1 fetches it and shows its text; one second later
// the rows are drawn one per 100 ms; 100 ms after the last one the rows take
// clicks.
void TForm6::Timer2Timer(int count)
{
    if (count == 1) {
        PrizeMessage->hide();
        // Off while it fetches: a failure's pause turns the event loop.
        Timer2->disable();
        // On failure Timer2 stays disabled, and fetchQuestion has already shown the reason or the
        // prompt.
        if (!fetchQuestion())
            return;
        showTree(m_quiz.level());
        QuestionText->setText(m_quiz.question().text);
        QuestionText->show();
        LeftArea->setImage(m_background);
        Timer2->setInterval(1000);
        Timer2->enable();
        return;
    }
    // Count 2 draws row 1 and count k + 1 draws row k; the first count past kQuestionOptions + 1
    // ends the chain, with the interval at 100 again for the next question's tick 1.
    const int row = count - 1;
    if (row <= kQuestionOptions) {
        drawRow(row);
        Timer2->setInterval(100);
        return;
    }
    Timer2->disable();
    Timer2->setInterval(100);
    setState(QuizState::TimeRunning);
    showOptionRows();
}

// Places the option's letters from a random start column, numbers the row and colours it Plain
// before showing its cells, the number cell included, so the row appears at once and already
// coloured.
void TForm6::drawRow(int row)
{
    const QString &option = m_quiz.question().options[size_t(row - 1)];
    const int start = OptionStartColumn(int(option.size()), m_services.random());
    const std::array<QChar, kOptionCells> shown = PlaceOption(option, start);
    auto &cells = m_cells[size_t(row - 1)];
    Shape *number = cells[0];
    number->setText(QString::number(row));
    number->setBrushColor(QColor(kNumberCellColors.fill));
    number->setPenColor(QColor(kNumberCellColors.fill));
    number->setTextColor(QColor(kNumberCellColors.text));
    for (int column = 1; column <= kOptionCells; ++column)
        cells[size_t(column)]->setText(QString(shown[size_t(column - 1)]));
    paintRow(row, RowLook::Plain);
    for (Shape *cell : cells)
        cell->show();
}

// Colours only the letter cells, each by its own character and the look, with an empty cell
// counted as a space; the number cell keeps drawRow's colours. The stored look is what the hover
// handlers test.
void TForm6::paintRow(int row, RowLook look)
{
    m_looks[size_t(row - 1)] = look;
    auto &cells = m_cells[size_t(row - 1)];
    for (int column = 1; column <= kOptionCells; ++column) {
        Shape *cell = cells[size_t(column)];
        const QString text = cell->text();
        const CellColors colors = OptionCellColors(text.isEmpty() ? QLatin1Char(' ') : text.at(0), look);
        cell->setBrushColor(QColor(colors.fill));
        cell->setPenColor(QColor(colors.fill));
        cell->setTextColor(QColor(colors.text));
    }
}

// Hides and blanks every cell of the row, the number cell included, and resets the look to Plain
// so hover works on the next question's row.
void TForm6::clearRow(int row)
{
    for (Shape *cell : m_cells[size_t(row - 1)]) {
        cell->hide();
        cell->setText(QString());
        cell->setBrushColor(QColor(kQuizSilver));
        cell->setPenColor(QColor(kQuizSilver));
    }
    m_looks[size_t(row - 1)] = RowLook::Plain;
}

// Strips of rows already tried are shown but not clickable, so they take neither clicks nor hover
// colours; raise keeps each strip above the cells it covers.
void TForm6::showOptionRows()
{
    for (int row = 1; row <= kQuestionOptions; ++row) {
        Label *strip = OptionRow[size_t(row - 1)];
        strip->setClickable(!m_quiz.wasTried(row));
        strip->show();
        strip->raise();
    }
}

void TForm6::hideOptionRows()
{
    for (Label *strip : OptionRow)
        strip->hide();
}

void TForm6::OptionRowEnter(int row)
{
    // Hover only swaps Plain and Hover, so a row coloured Clicked, Right, Wrong or Revealed keeps
    // its colours as the mouse passes.
    if (OptionRow[size_t(row - 1)]->isClickable() && m_looks[size_t(row - 1)] == RowLook::Plain)
        paintRow(row, RowLook::Hover);
}

void TForm6::OptionRowLeave(int row)
{
    if (OptionRow[size_t(row - 1)]->isClickable() && m_looks[size_t(row - 1)] == RowLook::Hover)
        paintRow(row, RowLook::Plain);
}

void TForm6::OptionRowClick(int row)
{
    if (!OptionRow[size_t(row - 1)]->isClickable())
        return;
    // Quiz may still ignore the click, and then nothing changes. Otherwise the row stays
    // unclickable for any later try at the same question, and all strips hide until the next try.
    const Quiz::Verdict verdict = m_quiz.choose(row);
    if (verdict == Quiz::Verdict::Ignored)
        return;
    OptionRow[size_t(row - 1)]->setClickable(false);
    setState(QuizState::AnswerTaken);
    hideOptionRows();
    paintRow(row, RowLook::Clicked);
    if (verdict == Quiz::Verdict::Right)
        Timer3->start();
    else
        Timer4->start();
}

void TForm6::showBankSymbol(int slot, int symbol)
{
    // Symbols 0 to 9 select a digit picture and kBankComma the comma; any other value selects the
    // empty picture.
    const QImage *image = &m_empty;
    if (symbol >= 0 && symbol <= 9)
        image = &m_digits[size_t(symbol)];
    else if (symbol == kBankComma)
        image = &m_comma;
    m_slots[size_t(slot)]->setImage(*image);
}

// A right answer: tick 1 pays it and starts the bank's redraw, one frame per
// 20 ms tick; 20 ms after the last frame the grid is cleared.
void TForm6::Timer3Timer(int count)
{
    // Tick 1 falls through and shows frame 0 at once, so with three frames counts 1 to 3 show
    // frames 0 to 2 and count 4 ends. The frames come from the bank as it stands after
    // takeRightAnswer.
    if (count == 1) {
        paintRow(m_quiz.chosenOption(), RowLook::Right);
        m_quiz.takeRightAnswer();
        m_bankFrames = BankRollFrames(BankText(m_quiz.bank()), m_services.random());
        Timer3->setInterval(kBankFrameMs);
    }
    const size_t frame = size_t(count - 1);
    if (frame < m_bankFrames.size()) {
        showBankSymbol(m_bankFrames[frame].slot, m_bankFrames[frame].symbol);
        return;
    }
    Timer3->disable();
    Timer3->setInterval(1000);
    m_bankFrames.clear();
    Timer7->start();
}

void TForm6::Timer4Timer()
{
    paintRow(m_quiz.chosenOption(), RowLook::Wrong);
    // takeWrongAnswer reports whether the question is lost: then Timer8 reveals the right row;
    // otherwise Timer5 offers another try.
    if (m_quiz.takeWrongAnswer()) {
        Timer8->start();
        return;
    }
    Timer5->setInterval(100);
    Timer5->start();
}

// The next try: tick 1 names it in place of the question and shows the
// tree of the level left; 1111 ms later the question comes back and the
// untried rows take clicks again.
void TForm6::Timer5Timer(int count)
{
    if (count == 1) {
        QuestionText->setText(AttemptAnnouncement(m_quiz.attempt()));
        Timer5->setInterval(1111);
        showTree(m_quiz.level());
        return;
    }
    QuestionText->setText(m_quiz.question().text);
    Timer5->disable();
    Timer5->setCount(0);
    Timer5->setInterval(100);
    showOptionRows();
    setState(QuizState::TimeRunning);
}

// A lost question: tree 0, then the right row turns green cell by cell,
// 10 ms after each character that is not a space.
void TForm6::Timer8Timer(int count)
{
    const int row = m_quiz.question().rightOption;
    if (count == 1) {
        showTree(0);
        m_looks[size_t(row - 1)] = RowLook::Revealed;
        m_revealColumn = 1;
        Timer8->setInterval(10);
    }
    if (m_revealColumn > kOptionCells) {
        Timer8->disable();
        Timer8->setInterval(100);
        Timer6->start();
        return;
    }
    // Each tick colours cells until it has coloured one character that is not a space, so a space
    // goes with the letter after it. For an option placed as "A B" in columns 1 to 3, tick 1
    // colours column 1, tick 2 columns 2 and 3, tick 3 the trailing spaces, and tick 4 finds no
    // column left and starts Timer6.
    while (m_revealColumn <= kOptionCells) {
        Shape *cell = m_cells[size_t(row - 1)][size_t(m_revealColumn)];
        ++m_revealColumn;
        const QChar shown = cell->text().isEmpty() ? QLatin1Char(' ') : cell->text().at(0);
        const CellColors colors = OptionCellColors(shown, RowLook::Revealed);
        cell->setBrushColor(QColor(colors.fill));
        cell->setPenColor(QColor(colors.fill));
        cell->setTextColor(QColor(colors.text));
        if (shown != QLatin1Char(' '))
            break;
    }
}

void TForm6::Timer6Timer()
{
    // When lowerTopLevel fails, Timer9 ends the game as lost; otherwise the emptied tree and the
    // new top level's message show, and Timer7 clears the grid for the next question.
    if (!m_quiz.lowerTopLevel()) {
        Timer9->start();
        return;
    }
    Tree->setImage(m_treeAfterLoss);
    PrizeMessage->setText(TopLevelMessage(m_quiz.topLevel()));
    PrizeMessage->show();
    Timer7->start();
}

// Between questions: tick 1 hides the question; 50 ms later the rows are
// cleared one per 10 ms; 10 ms after the last the prompt (or the victory)
// follows.
void TForm6::Timer7Timer(int count)
{
    if (count == 1) {
        QuestionText->hide();
        Timer7->setInterval(50);
        return;
    }
    const int row = count - 1;
    if (row <= kQuestionOptions) {
        clearRow(row);
        Timer7->setInterval(10);
        return;
    }
    Timer7->disable();
    Timer7->setInterval(2000);
    LeftArea->setImage(m_plain);
    // allAnswered ends the game in victory through Timer10; otherwise the prompt returns and the
    // phase goes back to waiting for Space.
    if (m_quiz.allAnswered()) {
        Timer10->start();
        return;
    }
    showMessage(NextPrompt(m_quiz.questionNumber()));
    setState(QuizState::WaitingToStart);
}

// The callers set the plain picture before calling this, so a failed fetch leaves that picture
// with the error message over it.
void TForm6::showFinalPicture(const FinalPicture &ending)
{
    const StepResult<QImage> picture =
        fetchPictureStep(m_services, m_services.contentAddress(kFolder + ending.path),
                         m_services.programFilePath(ending.localName), PictureFormat::Png);
    if (!picture) {
        // The plain picture stays.
        showStepFailure(picture.failure, ending.errorText, [this](const QString &text) { showMessage(text); });
        return;
    }
    LeftArea->setImage(*picture);
}

// The loss ending hides the question and clears every row before fetching a randomly chosen loss
// picture; Timer10Timer does the same for victory.
void TForm6::Timer9Timer()
{
    setState(QuizState::Lost);
    QuestionText->hide();
    LeftArea->setImage(m_plain);
    for (int row = 1; row <= kQuestionOptions; ++row)
        clearRow(row);
    showFinalPicture(LossPicture(m_services.random()));
}

void TForm6::Timer10Timer()
{
    setState(QuizState::Victory);
    QuestionText->hide();
    LeftArea->setImage(m_plain);
    for (int row = 1; row <= kQuestionOptions; ++row)
        clearRow(row);
    showFinalPicture(VictoryPicture(m_services.random()));
}

} // namespace voreravu
