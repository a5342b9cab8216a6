/*
 * Runs the vocabulary game over one full-window picture: a clue shows in Label1 and the player
 * types the answer into a centred row of letter tiles. Two bars at the top, red and lime, weigh
 * wrong against right answers, with a counter under each. The first showing starts Timer1's
 * script, which loads the background and the word list. Space starts Timer2's draw, and a
 * completed word starts Timer3's check. Timer4 or Timer5 counts the verdict, Timer6 redraws the
 * bars, and Timer7 chooses between the next Space and Timer8's end picture.
 */
#include "minigames/tform5.h"

#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "minigames/keycode.h"
#include "minigames/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace voreravu {

namespace {

// The bar and the centred answer row fix the client width; the height is
// the window's 480 less its frame.
constexpr QSize kClientSize{kVocabularyWidth, 480 - kWindowFrame.height()};

// The answer row's top. The bars are kBarHeight tall at the very top of the window, and the
// counters sit 3 pixels under them.
constexpr int kRowTop = 368;
constexpr int kBarHeight = 10;

const QString kLoading = QStringLiteral("Идёт загрузка...");
const QString kNoWords = QStringLiteral("В списке нет слов для игры.");

} // namespace

const QString TForm5::kReady = QStringLiteral("всё готово к игре");
const QString TForm5::kFinished = QStringLiteral("слова закончились");

TForm5::TForm5(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
    , m_entry(kReady)
{
    setUpWindow(this, {QStringLiteral("Словарный запас"), kClientSize, false, false, kBlack});
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centreOnScreen(this);
    // The keys go to the window itself: it holds nothing that takes focus.
    setFocusPolicy(Qt::StrongFocus);

    Image1 = named(new Picture(this), "Image1");
    Image1->setGeometry(rect());

    // Label1 carries the loading text, the errors, the prompts and each clue, and it starts
    // hidden.
    Label1 = named(new Label(kLoading, this), "Label1");
    Label1->setGeometry(20, 56, kVocabularyWidth - 40, 170);
    Label1->setFont(uiFont(20));
    Label1->setTextColor(kMist);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->hide();

    // Label2 on the left counts wrong answers and Label3 on the right counts right ones; each
    // stays hidden until its first count.
    Label2 = named(new Label(QStringLiteral("0"), this), "Label2");
    Label2->setGeometry(6, kBarHeight + 3, 80, 20);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label3 = named(new Label(QStringLiteral("0"), this), "Label3");
    Label3->setGeometry(kVocabularyWidth - 86, kBarHeight + 3, 80, 20);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (Label *counter : {Label2, Label3}) {
        counter->setFont(uiFont(15, true));
        counter->setTextColor(kInk);
        counter->hide();
    }

    // Shape1 is the red bar and Shape2 the lime bar. Both start hidden with zero width and take
    // their sizes from BarsFor after the first verdict.
    Shape1 = named(new Shape(this), "Shape1");
    Shape1->setPenColor(kBarRed);
    Shape1->setBrushColor(kBarRed);
    Shape2 = named(new Shape(this), "Shape2");
    Shape2->setPenColor(kLime);
    Shape2->setBrushColor(kLime);
    for (Shape *bar : {Shape1, Shape2}) {
        bar->setGeometry(0, 0, 0, kBarHeight);
        bar->hide();
    }

    // The row starts centred for the longest answer, and each draw moves it to centre the answer
    // drawn.
    m_tiles = std::make_unique<AnswerTiles>(this, AnswerRowLeft(kMaxAnswerLength), kRowTop);

    // Timer6 to Timer8 run their own callbacks. Timer1 to Timer5 each drive a StepScript with
    // their TimerN method, whose steps are queued with then.
    Timer1 = named(new TimerStep(100, this), "Timer1");
    Timer2 = named(new TimerStep(1000, this), "Timer2");
    Timer3 = named(new TimerStep(300, this), "Timer3");
    Timer4 = named(new TimerStep(1111, this), "Timer4");
    Timer5 = named(new TimerStep(1111, this), "Timer5");
    Timer6 = named(new TimerStep(11, true, [this](int) { Timer6Timer(); }, this), "Timer6");
    Timer7 = named(new TimerStep(1111, true, [this](int) { Timer7Timer(); }, this), "Timer7");
    Timer8 = named(new TimerStep(100, true, [this](int) { Timer8Timer(); }, this), "Timer8");
    m_loading = std::make_unique<StepScript>(Timer1, [this] { Timer1Timer(); });
    m_drawing = std::make_unique<StepScript>(Timer2, [this] { Timer2Timer(); });
    m_checking = std::make_unique<StepScript>(Timer3, [this] { Timer3Timer(); });
    m_showRight = std::make_unique<StepScript>(Timer4, [this] { Timer4Timer(); });
    m_showWrong = std::make_unique<StepScript>(Timer5, [this] { Timer5Timer(); });
}

void TForm5::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing loads the game, and another one after a
    // loading that failed; never a second loading beside a running one.
    if (event->spontaneous() || m_entry.state() != kReady || Timer1->isEnabled())
        return;
    // The loading text is set again but kept hidden. During loading, only a failure, the
    // empty-list message or the prompt shows Label1.
    Label1->setText(kLoading);
    Label1->hide();
    Timer1->start();
}

void TForm5::keyPressEvent(QKeyEvent *event)
{
    // Space empties and hides the clue label and starts Timer2's draw. The tiles then show the
    // press, and a completed word goes to Timer3.
    const AnswerEntry::Press press = m_entry.press(VirtualKeyOf(*event));
    if (press.startQuestion) {
        Label1->setText(QString());
        Label1->hide();
        Timer2->start();
    }
    m_tiles->showPress(m_entry, press);
    if (press.completed)
        Timer3->start();
}

void TForm5::showText(const QString &text)
{
    Label1->setText(text);
    Label1->show();
}

// Fetches the background first and then the word list. Each failure stops m_loading and shows its
// message in Label1, leaving m_entry at kReady so the next showing starts over.
void TForm5::Timer1Timer()
{
    const auto show = [this](const QString &text) { showText(text); };
    const StepResult<QImage> background =
        fetchPictureStep(m_services, m_services.contentAddress(QStringLiteral("zapas/fon.png")),
                         m_services.programFilePath(QStringLiteral("fon.png")), PictureFormat::Png);
    if (!background) {
        m_loading->stop();
        showStepFailure(background.failure, QStringLiteral("Ошибка подключения. 112/0."), show);
        return;
    }
    // Label1 is hidden and emptied once the background is in, so a later failure text stands
    // alone.
    Image1->setImage(*background);
    Label1->hide();
    Label1->setText(QString());

    const StepResult<QStringList> lines =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("slovarny_zapas.txt")),
                      m_services.programFilePath(QStringLiteral("text.txt")));
    if (!lines) {
        m_loading->stop();
        showStepFailure(lines.failure, QStringLiteral("Ошибка подключения. 112/1."), show);
        return;
    }
    const ClueList list = ReadClueList(*lines);
    // A list with nothing to ask is no game: the next showing loads again.
    if (list.entries.isEmpty()) {
        m_loading->stop();
        showText(kNoWords);
        return;
    }
    // The prompt appears 500 after the list is read, and m_entry turns to waiting 200 after that.
    m_words = list.entries;
    m_loading->then(500, [this] { showText(QStringLiteral("Для начала нажмите пробел.")); });
    m_loading->then(200, [this] { m_entry.setState(AnswerEntry::kWaiting); });
}

// Hides the whole row at once, then draws after 200.
void TForm5::Timer2Timer()
{
    m_tiles->hide();
    m_drawing->then(200, [this] {
        // The end test keeps two lines in the list, and loading never leaves
        // it empty; should it be empty all the same, the game is over.
        if (m_words.isEmpty()) {
            m_entry.setState(kFinished);
            Timer8->start();
            return;
        }
        const ClueEntry entry = DrawClue(m_words, m_services.random());
        showText(entry.clue);
        m_entry.setAnswer(entry.answer);
        // All nine tiles are hidden since the draw began: the row moves as one.
        m_tiles->moveRow(AnswerRowLeft(AnswerTiles::countFor(entry.answer)));
        // The empty tiles for the new answer are queued with no extra delay, and m_entry starts
        // taking typing 210 after them.
        m_tiles->queueEmpty(*m_drawing, entry.answer, 0);
        m_drawing->then(10 + 200, [this] { m_entry.setState(AnswerEntry::kGuessing); });
    });
}

// Plays the tiles' checking steps, then compares the typed word with the answer: equal goes to
// Timer4, anything else to Timer5.
void TForm5::Timer3Timer()
{
    m_tiles->queueChecking(*m_checking, m_entry.answer());
    m_checking->then(10, [this] {
        if (m_entry.typed() == m_entry.answer())
            Timer4->start();
        else
            Timer5->start();
    });
}

// Both verdicts end by counting and starting Timer6. Here m_right grows and the right-answer
// counter on Label3 appears.
void TForm5::Timer4Timer()
{
    m_tiles->queueRight(*m_showRight, m_entry.answer());
    m_showRight->then(10, [this] {
        ++m_right;
        Label3->setText(QString::number(m_right));
        Label3->show();
        Timer6->start();
    });
}

// The tiles play the wrong-answer display, then m_wrong grows and Label2 shows it.
void TForm5::Timer5Timer()
{
    m_tiles->showWrong(*m_showWrong, m_entry.answer());
    m_showWrong->then(10, [this] {
        ++m_wrong;
        Label2->setText(QString::number(m_wrong));
        Label2->show();
        Timer6->start();
    });
}

// Both bars are placed afresh from the two counts after each verdict. The typing is cleared before
// Timer7 decides what follows.
void TForm5::Timer6Timer()
{
    const ScoreBars bars = BarsFor(m_wrong, m_right);
    Shape1->setGeometry(0, 0, bars.redWidth, kBarHeight);
    Shape2->setGeometry(bars.limeLeft, 0, bars.limeWidth, kBarHeight);
    Shape1->show();
    Shape2->show();
    m_entry.clearTyped();
    Timer7->start();
}

// Only the number of words left decides whether the game goes on. If it does, the prompt shows and
// m_entry returns to waiting for Space.
void TForm5::Timer7Timer()
{
    if (VocabularyGoesOn(int(m_words.size()))) {
        showText(QStringLiteral("Для продолжения нажмите пробел."));
        m_entry.setState(AnswerEntry::kWaiting);
        return;
    }
    // kFinished also keeps showEvent from loading again.
    m_entry.setState(kFinished);
    Timer8->start();
}

// Clears the clue and the tiles, then puts the end picture over the background; the bars and
// counters stay. If the fetch fails, the error text appears in Label1 over the old background.
void TForm5::Timer8Timer()
{
    Label1->hide();
    m_tiles->hide();
    const StepResult<QImage> end =
        fetchPictureStep(m_services, m_services.contentAddress(QStringLiteral("zapas/end.png")),
                         m_services.programFilePath(QStringLiteral("end.png")), PictureFormat::Png);
    if (!end) {
        showStepFailure(end.failure, QStringLiteral("Ошибка подключения. 114/0."),
                        [this](const QString &text) { showText(text); });
        return;
    }
    Image1->setImage(*end);
}

} // namespace voreravu
