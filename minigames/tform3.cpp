/*
 * Runs the anagram window: an intro flickers random letters over the tiles, then each Space
 * fetches the word lists, draws a word and shuffles it across the tiles, and the player clicks
 * tiles to rebuild the word against a countdown. The work is split over timer steps that start one
 * another: Timer2 plays the intro, Timer3 blinks the prompt, Timer4 loads, Timer5 draws and
 * shuffles, Timer11 counts down, Timer8 whitens the tiles, Timer9 or Timer10 gives the verdict,
 * and Timer12 adds the seconds left to the score. m_state, m_loading and m_countingUp decide which
 * key presses and clicks act. The word's own rules live in m_round, and the counters exist only as
 * the texts of their labels.
 */
#include "minigames/tform3.h"

#include "core/fetchstep.h"
#include "core/letters.h"
#include "core/random.h"
#include "core/timerstep.h"
#include "core/utilities.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/stepfeedback.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace voreravu {

namespace {

constexpr QSize kOuterSize{772, 499};
constexpr int kClientWidth = clientSizeOf(kOuterSize).width();

// Nine rounded squares 73 pixels wide, 80 pixels apart, centred.
constexpr int kTileSize = 73;
constexpr int kTilePitch = 80;
constexpr int kTileTop = 150;
// The row spans one tile plus a pitch for each further tile, and half of the width left over goes
// on each side, which centres it.
constexpr int kTileLeft = (kClientWidth - (kAnagramTiles - 1) * kTilePitch - kTileSize) / 2;

const QString kIntroWord = QStringLiteral("АНАГРАММЫ");
const QString kStartPrompt = QStringLiteral("Для начала игры нажмите пробел.");
const QString kPlayPrompt = QStringLiteral("Кликайте по буквам, чтобы составить слово. ");
const QString kEscHint = QStringLiteral("Для отмены нажмите Esc.");
const QString kNextPrompt = QStringLiteral("Для продолжения нажмите пробел.");
const QString kNoWords = QStringLiteral("В списках нет ни одного слова для игры.");

// Every text of the window is black unless changed afterwards; left alignment, vertically centred,
// is used unless the caller asks for another.
Label *textLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &place,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = named(new Label(text, parent), name);
    label->setFont(font);
    label->setTextColor(kBlack);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}

Shape *frame(QWidget *parent, const char *name, const QRect &place)
{
    auto *shape = named(new Shape(parent), name);
    shape->setPenColor(kGray);
    shape->setBrushColor(kWhite);
    shape->setGeometry(place);
    return shape;
}

} // namespace

TForm3::TForm3(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Анаграммы"), clientSizeOf(kOuterSize)});
    // The system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centreOnScreen(this);
    setFocusPolicy(Qt::StrongFocus);

    createTopPanel();

    const QFont tileFont = uiFont(45, true);
    for (int i = 0; i < kAnagramTiles; ++i) {
        auto *tile = new Shape(this);
        // Object names count from Shape1, one above the index each tile is stored and clicked
        // under.
        tile->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        tile->setKind(Shape::Kind::RoundRect);
        tile->setFont(tileFont);
        tile->setGeometry(kTileLeft + i * kTilePitch, kTileTop, kTileSize, kTileSize);
        tile->hide();
        // The index is captured by value, so each tile reports its own position to tileClick.
        connect(tile, &Shape::pressed, this, [this, i] { tileClick(i); });
        m_tiles[size_t(i)] = tile;
    }

    Label11 = textLabel(this, "Label11", QString(), uiFont(16), QRect(0, 246, kClientWidth, 26), Qt::AlignCenter);
    Label11->hide();

    Panel2 = named(new QWidget(this), "Panel2");
    Panel2->setGeometry(0, 300, kClientWidth, 165);
    Panel2->hide();
    Label12 = textLabel(Panel2, "Label12", QString(), uiFont(64, true), QRect(0, 30, kClientWidth, 100),
                        Qt::AlignCenter);
    Label12->setTextColor(kDenim);

    // Each step calls back into this window; Timer7 only hides the prompt line, which takes the
    // Esc hint down again once Timer6 has shown it.
    Timer2 = named(new TimerStep(100, false, [this](int count) { Timer2Timer(count); }, this), "Timer2");
    Timer3 = named(new TimerStep(500, false, [this](int count) { Timer3Timer(count); }, this), "Timer3");
    Timer4 = named(new TimerStep(1000, true, [this](int) { Timer4Timer(); }, this), "Timer4");
    Timer5 = named(new TimerStep(100, true, [this](int) { Timer5Timer(); }, this), "Timer5");
    Timer6 = named(new TimerStep(1253, true, [this](int) { Timer6Timer(); }, this), "Timer6");
    Timer7 = named(new TimerStep(2000, true, [this](int) { Label11->hide(); }, this), "Timer7");
    Timer8 = named(new TimerStep(30, false, [this](int count) { Timer8Timer(count); }, this), "Timer8");
    Timer9 = named(new TimerStep(2111, true, [this](int) { Timer9Timer(); }, this), "Timer9");
    Timer10 = named(new TimerStep(2111, true, [this](int) { Timer10Timer(); }, this), "Timer10");
    Timer11 = named(new TimerStep(500, false, [this](int) { Timer11Timer(); }, this), "Timer11");
    Timer12 = named(new TimerStep(1, false, [this](int) { Timer12Timer(); }, this), "Timer12");
}

void TForm3::createTopPanel()
{
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setGeometry(0, 0, kClientWidth, 100);
    Panel1->hide();

    const QFont large = uiFont(40, true);
    const QFont caption = uiFont(14);
    const QFont value = uiFont(14, true);

    Shape10 = frame(Panel1, "Shape10", QRect(16, 14, 150, 72));
    Shape10->hide();
    Label1 = textLabel(Panel1, "Label1", QStringLiteral("0"), large, Shape10->geometry(), Qt::AlignCenter);
    Label1->setToolTip(QStringLiteral("Счёт"));
    Label1->hide();

    Label2 = textLabel(Panel1, "Label2", QStringLiteral("Текущее слово"), caption, QRect(196, 20, 140, 24));
    Label3 = textLabel(Panel1, "Label3", QStringLiteral("0"), value, QRect(340, 20, 70, 24));
    Label4 = textLabel(Panel1, "Label4", QStringLiteral("Всего слов"), caption, QRect(196, 56, 140, 24));
    Label5 = textLabel(Panel1, "Label5", QStringLiteral("0"), value, QRect(340, 56, 70, 24));
    Label6 = textLabel(Panel1, "Label6", QStringLiteral("Верно"), caption, QRect(430, 20, 90, 24));
    Label7 = textLabel(Panel1, "Label7", QStringLiteral("0"), value, QRect(524, 20, 60, 24));
    Label8 = textLabel(Panel1, "Label8", QStringLiteral("Неверно"), caption, QRect(430, 56, 90, 24));
    Label9 = textLabel(Panel1, "Label9", QStringLiteral("0"), value, QRect(524, 56, 60, 24));
    for (Label *shownLater : {Label3, Label5, Label7, Label9})
        shownLater->hide();

    Shape11 = frame(Panel1, "Shape11", QRect(kClientWidth - 16 - 150, 14, 150, 72));
    Shape11->hide();
    Label10 = textLabel(Panel1, "Label10", QStringLiteral("0"), large, Shape11->geometry(), Qt::AlignCenter);
    Label10->setToolTip(QStringLiteral("Оставшееся время"));
    Label10->hide();
}

int TForm3::counter(const Label *label)
{
    // A counter is stored only as its label's text; an empty text, as Label10 is left after a
    // word, reads as 0 through toInt.
    return label->text().toInt();
}

void TForm3::addTo(Label *label, int amount)
{
    label->setText(QString::number(counter(label) + amount));
}

void TForm3::setTile(int tile, const QString &letter, const QColor &fill, const QColor &letterColor)
{
    Shape *shape = m_tiles[size_t(tile)];
    // Pen and brush get the same colour, so a tile shows no separate outline.
    shape->setPenColor(fill);
    shape->setBrushColor(fill);
    shape->setText(letter);
    shape->setTextColor(letterColor);
}

void TForm3::setTileClickable(int tile, bool clickable)
{
    m_tiles[size_t(tile)]->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm3::showLetters(const QString &letters, const QColor &fill, const QColor &letterColor)
{
    // Only the first letters.size() tiles change, and all of them lose their hand cursor; the
    // tiles after them keep what they showed.
    for (int i = 0; i < kAnagramTiles && i < letters.size(); ++i) {
        setTile(i, letters.mid(i, 1), fill, letterColor);
        setTileClickable(i, false);
    }
}

void TForm3::showPrompt(const QString &text)
{
    Label11->setText(text);
    Label11->show();
}

void TForm3::showTimeLeft()
{
    Label10->setText(QString::number(m_round.secondsLeft()));
    Label10->show();
}

void TForm3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restarts the blinking that hideEvent paused, with enable, so its count goes on from where it
    // stopped.
    if (m_blinkPaused) {
        m_blinkPaused = false;
        Timer3->enable();
    }
    // Only a show the program asks for, and only the first one in NoRuns, starts the intro; a
    // spontaneous show, as when the window comes back from being minimised, and any later show
    // start nothing.
    if (event->spontaneous() || m_state != State::NoRuns)
        return;
    m_state = State::AllStarted;
    Timer2->start();
}

void TForm3::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A prompt nobody sees does not blink; the game's own steps go on.
    if (Timer3->isEnabled()) {
        Timer3->disable();
        m_blinkPaused = true;
    }
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // Only Space and Esc act; the modifier keys are not looked at.
    switch (event->key()) {
    case Qt::Key_Space:
        spacePressed();
        break;
    case Qt::Key_Escape:
        escapePressed();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm3::Timer2Timer(int count)
{
    // One more tile per tick, every shown tile flickering through random
    // letters; then the tiles go blank and spell the game's name.
    if (count <= kAnagramTiles) {
        const QString &letters = Alphabet32();
        for (int i = 0; i < count; ++i) {
            setTile(i, letters.mid(m_services.random().below(int(letters.size())), 1), kOrange, kApricot);
            m_tiles[size_t(i)]->show();
        }
        return;
    }
    if (count == kAnagramTiles + 1) {
        for (Shape *tile : m_tiles)
            tile->setText(QString());
        return;
    }
    Timer2->disable();
    showLetters(kIntroWord, kOrange, kApricot);
    showPrompt(kStartPrompt);
    Timer3->start();
    // Waiting is set only now, so a Space during the intro is ignored by spacePressed.
    m_state = State::Waiting;
}

void TForm3::Timer3Timer(int count)
{
    // Seven blinks after the intro; a later start counts on from above 14
    // and blinks until Space or a tile click stops it.
    Label11->setVisible(count % 2 == 0);
    if (count == 14)
        Timer3->disable();
}

void TForm3::spacePressed()
{
    // One load at a time: a Space while the lists load, or while the score
    // still counts up, would start a second draw over the first.
    if (m_state != State::Waiting || m_loading || m_countingUp)
        return;
    // The flag stays set until Timer4 fails or Timer5 finishes, and any Space in between is
    // ignored.
    m_loading = true;
    Label11->hide();
    Timer3->disable();
    Panel1->show();
    Panel2->show();
    Timer4->start();
}

void TForm3::Timer4Timer()
{
    // The lists load longest first; each replaces its former words.
    const auto &files = wordListFiles();
    // When a fetch fails the steps stop at once, leaving the lists fetched before it already
    // replaced. The state stays Waiting and the flag is cleared, so the next Space tries every
    // list again.
    for (int d = kAnagramDifficulties; d >= 1; --d) {
        const WordListFile &file = files[size_t(d - 1)];
        const StepResult<QStringList> lines = fetchTextStep(
            m_services, m_services.contentAddress(file.contentPath), m_services.programFilePath(file.localName));
        if (!lines) {
            // The error takes the prompt's line, the one as wide as the
            // window: a tile is too narrow for it.
            showStepFailure(lines.failure, file.errorText, [this](const QString &text) { showPrompt(text); });
            m_loading = false;
            return;
        }
        m_lists[size_t(d - 1)] = readWordList(*lines);
    }

    // The tiles blank one at a time, with a short Delay between them.
    for (int i = 0; i < kAnagramTiles; ++i) {
        setTile(i, QString(), kSilver, kBlack);
        Delay(30);
    }

    // The counters appear with the first word.
    if (counter(Label3) == 0) {
        Shape10->show();
        Label1->setText(QStringLiteral("0"));
        Label1->show();
        Delay(30);
        Label3->setText(QStringLiteral("0"));
        Label3->show();
        Label5->setText(QStringLiteral("0"));
        Label5->show();
        Delay(30);
        Label7->setText(QStringLiteral("0"));
        Label7->show();
        Label9->setText(QStringLiteral("0"));
        Label9->show();
        Delay(30);
        Label10->setText(QStringLiteral("0"));
    }
    Timer5->start();
}

void TForm3::Timer5Timer()
{
    // With no word in any list the state stays Waiting and loading ends, so a later Space loads
    // the lists again.
    if (wordCount(m_lists) == 0) {
        Label5->setText(QStringLiteral("0"));
        showPrompt(kNoWords);
        m_loading = false;
        return;
    }
    Shape10->setBrushColor(kWhite);
    Shape11->setBrushColor(kWhite);
    addTo(Label3, 1);
    // The result of drawWord is dereferenced only after wordCount has found at least one word in
    // the lists.
    const DrawnWord drawn = *drawWord(m_lists, m_services.random());
    // The total is read after the draw, so it shows the lists as drawWord left them.
    Label5->setText(QString::number(wordCount(m_lists)));

    // The letters change places one swap at a time, for the player to see.
    const std::vector<QString> steps = shuffleSteps(drawn.word, m_services.random());
    // Each step is one arrangement of the letters. Every step redraws all the tiles: those past
    // the word go silver and hidden, and a Delay of 1 after each tile lets each swap be seen.
    for (const QString &letters : steps) {
        for (int i = 0; i < kAnagramTiles; ++i) {
            Shape *tile = m_tiles[size_t(i)];
            if (i < letters.size()) {
                setTile(i, letters.mid(i, 1), kOrange, kApricot);
                setTileClickable(i, true);
                tile->show();
            } else {
                setTile(i, QString(), kSilver, kBlack);
                tile->hide();
            }
            Delay(1);
        }
    }

    // Playing is set only after the shuffle, so tileClick ignores clicks made while the letters
    // still move.
    m_state = State::Playing;
    showPrompt(kPlayPrompt);
    Timer3->enable();
    Shape11->setBrushColor(kCream);
    Shape11->show();
    // Difficulties count from 1, so the word's difficulty less one picks the list file that gives
    // the seconds for it.
    const int seconds = wordListFiles()[size_t(drawn.difficulty - 1)].seconds;
    // The round gets the clock's text at the start, against which Timer11's later readings are
    // compared.
    m_round.begin(drawn.word, steps.back(), seconds, countdownClockText(m_services.now()));
    showTimeLeft();
    Timer11->start();
    // Zeroing the count lets the first click of this word enable the Esc hint, which tileClick
    // allows only while the count is 0.
    Timer6->setCount(0);
    m_loading = false;
}

void TForm3::tileClick(int tile)
{
    if (m_state != State::Playing || !m_round.isClickable(tile))
        return;
    Timer3->disable();
    Label11->hide();
    // The Esc hint shows once per word, after its first click.
    if (m_round.built().isEmpty() && Timer6->count() == 0)
        Timer6->enable();
    m_round.click(tile);
    // The clicked tile turns aqua, takes its letter from the round's tiles and stops taking
    // clicks.
    setTile(tile, m_round.tiles().mid(tile, 1), kAqua, kDenim);
    setTileClickable(tile, false);
    Label12->setText(m_round.built());
    Label12->show();
    if (m_round.isComplete()) {
        // The last letter stops the countdown and closes every tile; Timer8 then whitens the tiles
        // and picks the verdict.
        Timer8->start();
        Shape11->setBrushColor(kWhite);
        Timer11->disable();
        for (int i = 0; i < kAnagramTiles; ++i)
            setTileClickable(i, false);
    }
}

void TForm3::escapePressed()
{
    // The clicks of the word start again; the countdown goes on. Once the
    // last letter is in or the time is up, the word waits for its verdict.
    if (m_state != State::Playing || !m_round.escape())
        return;
    // Every tile of the shuffled word turns orange and clickable again, and the built word on
    // Label12 is cleared.
    for (int i = 0; i < m_round.tiles().size(); ++i) {
        setTile(i, m_round.tiles().mid(i, 1), kOrange, kApricot);
        setTileClickable(i, true);
    }
    Label12->setText(QString());
}

void TForm3::Timer6Timer()
{
    // No hint to cancel a word that can no longer change.
    if (!m_round.isOpen())
        return;
    showPrompt(kEscHint);
    Timer7->start();
}

void TForm3::Timer11Timer()
{
    // A second goes each time the wall clock's text changes, however often
    // this step runs.
    if (!m_round.countdownStep(countdownClockText(m_services.now())))
        return;
    showTimeLeft();
    if (!m_round.isTimedOut())
        return;
    Timer11->disable();
    Shape11->setBrushColor(kWhite);
    for (int i = 0; i < kAnagramTiles; ++i)
        setTileClickable(i, false);
    // A timeout goes straight to Timer10, the wrong verdict, without the whitening of Timer8.
    Timer10->start();
}

void TForm3::Timer8Timer(int count)
{
    // One tile turns white a step; the verdict shows 2111 ms after the
    // first step (enabling it again changes nothing).
    if (count >= m_round.word().size())
        Timer8->disable();
    if (count >= 1 && count <= kAnagramTiles)
        m_tiles[size_t(count - 1)]->setBrushColor(kWhite);
    if (m_round.isCorrect())
        Timer9->enable();
    else
        Timer10->enable();
}

void TForm3::endWord(const QColor &fill, const QColor &letterColor)
{
    // Shows the whole word in the verdict's colours. Setting Waiting lets the next Space draw
    // another word, unless the score is still counting up.
    showLetters(m_round.word(), fill, letterColor);
    Label12->hide();
    Label12->setText(QString());
    showPrompt(kNextPrompt);
    Timer3->enable();
    m_state = State::Waiting;
}

void TForm3::Timer9Timer()
{
    endWord(kRightGreen, kMint);
    addTo(Label7, 1);
    // A complete word has at least a second left: the countdown stops at
    // the last letter and no letter is taken once the time is up.
    if (m_round.secondsLeft() > 0) {
        // m_countingUp holds off Space until Timer12 has paid out every second left.
        m_countingUp = true;
        Timer12->start();
        return;
    }
    // With no second left the frames go white and the time box goes blank at once.
    Shape10->setBrushColor(kWhite);
    Shape11->setBrushColor(kWhite);
    Label10->setText(QString());
}

void TForm3::Timer12Timer()
{
    // Each tick moves one second from the time box into the score: with 7 seconds left, 7 ticks
    // add 7 to Label1 and bring the time to 0, and the score's frame stays cream meanwhile.
    Shape10->setBrushColor(kCream);
    if (m_round.takeSecond()) {
        addTo(Label1, 1);
        showTimeLeft();
    }
    if (m_round.secondsLeft() > 0)
        return;
    Shape10->setBrushColor(kWhite);
    Shape11->setBrushColor(kWhite);
    Timer12->disable();
    // The Delay lets the final 0 be seen before the time box goes blank.
    Delay(100);
    Label10->setText(QString());
    m_countingUp = false;
}

void TForm3::Timer10Timer()
{
    endWord(kWrongRed, kBlush);
    addTo(Label9, 1);
    Shape10->setBrushColor(kWhite);
    Shape11->setBrushColor(kWhite);
    Label10->setText(QString());
    // A wrong or timed-out word keeps none of its seconds.
    m_round.clearSeconds();
}

} // namespace voreravu
