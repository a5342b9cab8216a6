/*
 * Runs the decoder game in two panels: the left holds the background picture, the clue, a row of
 * digit tiles and the row of typed letters, and the right holds the round and score boxes and the
 * tree picture for the current level. The first showing starts Timer1, whose script loads the
 * background and the clue list. Space then starts Timer3 to draw a question, and a finished answer
 * starts Timer4 to check it. Timer5 or Timer6 shows the verdict, and endTest then chooses between
 * waiting for the next Space and Timer8's end screen. m_entry holds the phase, moving through
 * waiting, guessing and finished, and turns each key into the press that keyPressEvent acts on.
 */
#include "minigames/tform4.h"

#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "minigames/decoderladder.h"
#include "minigames/keycode.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace voreravu {

namespace {

// The window's outer size. The client size derived from it is shared by the two panels: the left
// is kLeftWidth wide and the right takes the rest of the width.
constexpr QSize kOuterSize{580, 480};
constexpr int kLeftWidth = 354;

// The tile rows, the digits above the letters.
constexpr int kTilesLeft = 8;
// The digit row sits above the typed-letter row, and both start at kTilesLeft. Digit tile i sits
// at kTilesLeft + AnswerTiles::kPitch * i, so each digit lines up over its letter.
constexpr int kDigitRowTop = 262;
constexpr int kAnswerRowTop = 316;

const QString kLoading = QStringLiteral("Идёт загрузка...");
const QString kNoQuestions = QStringLiteral("В списке нет вопросов для игры.");
const QString kContinue = QStringLiteral("Продолжение - пробел.");

// A plain QWidget paints no background of its own, so the palette's Window colour only shows with
// autoFillBackground turned on.
void fill(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// Builds a word-wrapping label with the given place, font, colour and alignment; the alignment is
// centred unless another one is passed.
Label *newLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font, const QColor &color,
                Qt::Alignment alignment = Qt::AlignCenter)
{
    Label *label = named(new Label(parent), name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

} // namespace

const QString TForm4::kReady = QStringLiteral("всё готово к игре");
const QString TForm4::kFinished = QStringLiteral("вопросы закончились");

TForm4::TForm4(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
    , m_entry(kReady)
{
    setUpWindow(this, {QStringLiteral("Дешифровщик"), clientSizeOf(kOuterSize), false, false, kBlack});
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centreOnScreen(this);
    // The keys go to the window itself: it holds nothing that takes focus.
    setFocusPolicy(Qt::StrongFocus);

    // Panel1 spans the full client height at the left, and Panel2 fills the remaining width beside
    // it: the client width less 354.
    const QSize client = clientSizeOf(kOuterSize);
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setGeometry(0, 0, kLeftWidth, client.height());
    fill(Panel1, kBlack);
    Panel2 = named(new QWidget(this), "Panel2");
    Panel2->setGeometry(kLeftWidth, 0, client.width() - kLeftWidth, client.height());
    fill(Panel2, kBlack);

    // Image1 covers the whole left panel and is created before the labels and tiles, so as a
    // sibling created earlier it lies beneath them.
    Image1 = named(new Picture(Panel1), "Image1");
    Image1->setGeometry(Panel1->rect());
    // Label1 carries the loading text from the start, while Label2 and Label3 stay hidden until
    // loading succeeds.
    Label1 = newLabel(Panel1, "Label1", QRect(10, 180, kLeftWidth - 20, 80), uiFont(19), kWhite);
    Label1->setText(kLoading);
    Label2 = newLabel(Panel1, "Label2", QRect(16, 24, kLeftWidth - 32, 220), uiFont(20), kMist);
    Label2->hide();
    Label3 = newLabel(Panel1, "Label3", QRect(16, 196, kLeftWidth - 32, 44), uiFont(13), kSilver);
    Label3->setText(QStringLiteral("Используйте клавиатуру для ввода ответов. Esc - отмена."));
    Label3->hide();
    // One digit tile for each answer position up to kMaxAnswerLength, all in one row at
    // kDigitRowTop.
    for (int i = 0; i < kMaxAnswerLength; ++i) {
        m_digitTiles[size_t(i)] = newTile(Panel1, QStringLiteral("DigitTile%1").arg(i + 1),
                                          kTilesLeft + AnswerTiles::kPitch * i, kDigitRowTop);
    }
    m_answerTiles = std::make_unique<AnswerTiles>(Panel1, kTilesLeft, kAnswerRowTop);

    // Both boxes leave 12 pixels on each side of the right panel.
    const int boxWidth = Panel2->width() - 24;
    Shape1 = named(new Shape(Panel2), "Shape1");
    Shape2 = named(new Shape(Panel2), "Shape2");
    for (Shape *box : {Shape1, Shape2}) {
        box->setKind(Shape::Kind::RoundRect);
        box->setPenColor(kGray);
        box->setBrushColor(kDarkGray);
    }
    Shape1->setGeometry(12, 14, boxWidth, 46);
    Shape2->setGeometry(12, 70, boxWidth, 46);
    const Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;
    Label4 = newLabel(Panel2, "Label4", QRect(24, 14, 80, 46), uiFont(15), kSilver, leftAligned);
    Label4->setText(QStringLiteral("Раунд"));
    Label5 = newLabel(Panel2, "Label5", QRect(96, 14, boxWidth - 96, 46), uiFont(20, true), kWhite, rightAligned);
    Label5->setText(QStringLiteral("0"));
    Label6 = newLabel(Panel2, "Label6", QRect(24, 70, 80, 46), uiFont(15), kSilver, leftAligned);
    Label6->setText(QStringLiteral("Счёт"));
    Label7 = newLabel(Panel2, "Label7", QRect(76, 70, boxWidth - 76, 46), uiFont(20, true), kWhite, rightAligned);
    Label7->setText(QStringLiteral("0"));
    // Image2 shows the level's tree, and Label8 sits across its middle for the tree's loading and
    // error texts.
    Image2 = named(new Picture(Panel2), "Image2");
    Image2->setGeometry(9, 130, 200, 300);
    Label8 = newLabel(Panel2, "Label8", QRect(9, 250, 200, 60), uiFont(15), kWhite);
    Label8->setText(QStringLiteral("Идёт загрузка"));

    // Timer2 and Timer7 run their own callbacks. Each of the other timers is handed to a
    // StepScript together with its TimerN method, and the steps those methods queue with then run
    // on that script.
    Timer1 = named(new TimerStep(100, this), "Timer1");
    Timer2 = named(new TimerStep(3000, true, [this](int) { Label3->hide(); }, this), "Timer2");
    Timer3 = named(new TimerStep(1000, this), "Timer3");
    Timer4 = named(new TimerStep(200, this), "Timer4");
    Timer5 = named(new TimerStep(1234, this), "Timer5");
    Timer6 = named(new TimerStep(1234, this), "Timer6");
    Timer7 = named(new TimerStep(200, true, [this](int) { Timer7Timer(); }, this), "Timer7");
    Timer8 = named(new TimerStep(125, this), "Timer8");
    m_loading = std::make_unique<StepScript>(Timer1, [this] { Timer1Timer(); });
    m_drawing = std::make_unique<StepScript>(Timer3, [this] { Timer3Timer(); });
    m_checking = std::make_unique<StepScript>(Timer4, [this] { Timer4Timer(); });
    m_right = std::make_unique<StepScript>(Timer5, [this] { Timer5Timer(); });
    m_wrong = std::make_unique<StepScript>(Timer6, [this] { Timer6Timer(); });
    m_ending = std::make_unique<StepScript>(Timer8, [this] { Timer8Timer(); });
}

void TForm4::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing loads the game, and another one after a
    // loading that failed; never a second loading beside a running one.
    if (event->spontaneous() || m_entry.state() != kReady || Timer1->isEnabled())
        return;
    // The loading text goes up at once. Timer7 loads the level-0 tree beside the main loading, and
    // any failure text for it stays on the tree panel.
    showLeftMessage(kLoading);
    Timer1->start();
    Timer7->start();
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    // The question is started before the tiles show the press, and a completed answer is handed to
    // Timer4 for checking.
    const AnswerEntry::Press press = m_entry.press(VirtualKeyOf(*event));
    if (press.startQuestion)
        startQuestion();
    m_answerTiles->showPress(m_entry, press);
    if (press.completed)
        Timer4->start();
}

// raise keeps the message above Image1 and the tiles, even when those were shown after it.
void TForm4::showLeftMessage(const QString &text)
{
    Label1->setText(text);
    Label1->show();
    Label1->raise();
}

// Fetches the background first and then the clue list, each from a content address and a program
// file path. Each failure stops m_loading and puts its message in Label1. m_entry stays at kReady
// in that case, so the next showing starts the loading again.
void TForm4::Timer1Timer()
{
    const auto show = [this](const QString &text) { showLeftMessage(text); };
    const StepResult<QImage> background =
        fetchPictureStep(m_services, m_services.contentAddress(QStringLiteral("decrypt/fon4.png")),
                         m_services.programFilePath(QStringLiteral("fon.png")), PictureFormat::Png);
    if (!background) {
        m_loading->stop();
        showStepFailure(background.failure, QStringLiteral("Ошибка подключения. 110/0."), show);
        return;
    }
    // The background is in place, so the loading text is hidden before the list is fetched.
    Image1->setImage(*background);
    Label1->hide();

    const StepResult<QStringList> lines =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("deshifrovshik.txt")),
                      m_services.programFilePath(QStringLiteral("text.txt")));
    if (!lines) {
        m_loading->stop();
        showStepFailure(lines.failure, QStringLiteral("Ошибка подключения. 110/1."), show);
        return;
    }
    const ClueList list = ReadClueList(*lines);
    // A list with nothing to ask is no game: the next showing loads again.
    if (list.entries.isEmpty()) {
        m_loading->stop();
        showLeftMessage(kNoQuestions);
        return;
    }
    // The prompt appears 500 after the list is read and the hint 200 later. Timer2 starts together
    // with the hint and hides it three seconds on. m_entry turns to waiting only in this last
    // step.
    m_questions = list.entries;
    m_loading->then(500, [this] {
        Label2->setText(QStringLiteral("Для начала игры нажмите пробел."));
        Label2->show();
    });
    m_loading->then(200, [this] {
        Label3->show();
        Timer2->start();
        m_entry.setState(AnswerEntry::kWaiting);
    });
}

// Space clears the prompt and the hint and hands the draw to Timer3.
void TForm4::startQuestion()
{
    Label2->hide();
    Label3->hide();
    Timer3->start();
}

// Clears the board in stages before the draw: the digit tiles at once, the typed-letter tiles 200
// later, and the new question after 500 more.
void TForm4::Timer3Timer()
{
    for (Shape *tile : m_digitTiles)
        tile->hide();
    m_drawing->then(200, [this] { m_answerTiles->hide(); });
    m_drawing->then(500, [this] {
        // The end test keeps a line in the list, and loading never leaves it
        // empty; should it be empty all the same, the game is over.
        if (m_questions.isEmpty()) {
            m_entry.setState(kFinished);
            Timer8->start();
            return;
        }
        // NextLevel takes the old level and whether the last answer was right. Timer7 then loads
        // the tree for the new level; for example, level 3 fetches decrypt/tree3.png.
        m_level = NextLevel(m_level, m_lastRight);
        Timer7->start();
        // m_asked counts draws, not answers, so the round box shows the number of the question now
        // on screen.
        ++m_asked;
        Label5->setText(QString::number(m_asked));
        const ClueEntry question = DrawClue(m_questions, m_services.random());
        Label2->setText(question.clue);
        Label2->show();
        // The answer goes to m_entry before any tile is painted; Timer4 later compares the typing
        // against it.
        m_entry.setAnswer(question.answer);
        const QString digits = DigitsOf(question.answer);
        // The digit tiles are painted one by one: the first with no extra delay, each later one 10
        // after the one before. A count of 4 paints tiles 0 to 3, the last 30 after the first. A
        // space in the digits leaves its tile blank.
        for (int i = 0; i < AnswerTiles::countFor(question.answer); ++i) {
            m_drawing->then(i == 0 ? 0 : 10, [this, i, digit = digits.at(i)] {
                Shape *tile = m_digitTiles[size_t(i)];
                paintTile(tile, kWhite, kBlack);
                tile->setText(digit == QLatin1Char(' ') ? QString() : QString(digit));
            });
        }
        // The empty letter tiles are queued after the digits, and m_entry turns to guessing only
        // once they are up.
        m_answerTiles->queueEmpty(*m_drawing, question.answer, 210);
        m_drawing->then(10, [this] { m_entry.setState(AnswerEntry::kGuessing); });
    });
}

// Lets the tiles play their checking steps, then compares the whole typed word with the answer:
// equal goes to Timer5, anything else to Timer6.
void TForm4::Timer4Timer()
{
    m_answerTiles->queueChecking(*m_checking, m_entry.answer());
    m_checking->then(10, [this] {
        if (m_entry.typed() == m_entry.answer())
            Timer5->start();
        else
            Timer6->start();
    });
}

// The right-answer display clears the clue. Then the typing is cleared, Space is prompted and the
// level's worth is added to the score. For example, right answers at levels 1, 2 and 3 make
// m_total 6, which ScoreText renders in Label7.
void TForm4::Timer5Timer()
{
    m_answerTiles->queueRight(*m_right, m_entry.answer());
    m_right->then(10 + 300, [this] { Label2->setText(QString()); });
    m_right->then(100, [this] {
        m_entry.clearTyped();
        Label2->setText(kContinue);
        m_entry.setState(AnswerEntry::kWaiting);
        // m_lastRight is read by NextLevel at the next draw.
        m_lastRight = true;
        m_total += m_level;
        Label7->setText(ScoreText(m_total));
        endTest();
    });
}

// A wrong answer drops the level to 0 at once and reloads the tree through Timer7. The next draw
// therefore calls NextLevel with 0 and m_lastRight false.
void TForm4::Timer6Timer()
{
    m_level = 0;
    Timer7->start();
    m_answerTiles->showWrong(*m_wrong, m_entry.answer());
    m_wrong->then(10 + 300, [this] { Label2->setText(QString()); });
    m_wrong->then(100, [this] {
        m_entry.clearTyped();
        Label2->setText(kContinue);
        m_entry.setState(AnswerEntry::kWaiting);
        m_lastRight = false;
        endTest();
    });
}

// Called after each verdict. DecoderGoesOn weighs the number of questions left and the score. When
// it says stop, the state turns to kFinished, which also keeps showEvent from loading again, and
// Timer8 shows the end.
void TForm4::endTest()
{
    if (DecoderGoesOn(int(m_questions.size()), m_total))
        return;
    m_entry.setState(kFinished);
    Timer8->start();
}

// Takes the board down in the same stages as a draw, then puts the end picture in Image1. If the
// fetch fails, the old background stays and the error text appears over it.
void TForm4::Timer8Timer()
{
    Label2->hide();
    Label3->hide();
    for (Shape *tile : m_digitTiles)
        tile->hide();
    m_ending->then(200, [this] { m_answerTiles->hide(); });
    m_ending->then(500, [this] {
        const StepResult<QImage> end =
            fetchPictureStep(m_services, m_services.contentAddress(QStringLiteral("decrypt/end.png")),
                             m_services.programFilePath(QStringLiteral("end.png")), PictureFormat::Png);
        if (!end) {
            m_ending->stop();
            showStepFailure(end.failure, QStringLiteral("Ошибка подключения. 110/0."),
                            [this](const QString &text) { showLeftMessage(text); });
            return;
        }
        Image1->setImage(*end);
    });
}

// Fetches the tree for m_level; for example, level 0 gives decrypt/tree0.png. No script runs here:
// a failure only leaves its text on Label8 over the old tree, and a success hides that text.
void TForm4::Timer7Timer()
{
    const StepResult<QImage> tree = fetchPictureStep(
        m_services, m_services.contentAddress(QStringLiteral("decrypt/tree%1.png").arg(m_level)),
        m_services.programFilePath(QStringLiteral("tree.png")), PictureFormat::Png);
    if (!tree) {
        showStepFailure(tree.failure, QStringLiteral("Ошибка подключения. 111/0."), [this](const QString &text) {
            Label8->setText(text);
            Label8->show();
        });
        return;
    }
    Image2->setImage(*tree);
    Label8->hide();
}

} // namespace voreravu
