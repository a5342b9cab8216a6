/*
 * The trial game window. It builds its own widgets in code, loads tree rules and pictures from the
 * content server, and deals ticket cards. The player then picks a ticket, a tree and a hash, and
 * plays 63 moves, with bonuses, a prize window and a review of all hashes. The game's data lives
 * in m_state, which the engine functions change and the window mirrors in widgets. Control passes
 * through chains of TimerStep callbacks: Timer1 loads, Timer2 deals, Timer3 draws hashes, Timer4
 * opens the board, and Timer8 resets for a new game. Clicks are gated by each label's clickability
 * and by m_state.status. connectWindows links the prize window and console; until it is called,
 * every use of either is skipped.
 */
#include "trial/tform7.h"

#include "core/fetchstep.h"
#include "core/letters.h"
#include "core/timerstep.h"
#include "core/utilities.h"
#include "trial/bonuses.h"
#include "trial/hashes.h"
#include "trial/roundengine.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "trial/tickets.h"
#include "trial/trees.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/palette.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>

namespace voreravu {

namespace {

// The outer size is turned into a client size by clientSizeOf. The right-side background fills
// from the side panel's width to the window's width.
constexpr QSize kOuterSize{928, 553};
constexpr QSize kSideSize{353, 526};
// Three panels occupy this same place in turn: the hash list, the board and the notice.
constexpr QSize kAreaSize{353, 433};    // hash list, board, bonus-1 notice
constexpr QSize kTreeColumnSize{174, 433};
constexpr QPoint kAreaPlace{368, 80};
// This rectangle is both Image1's place in Panel1 and Panel2's geometry, so the message panel
// exactly covers the ticket picture.
constexpr QRect kTicketPicture{24, 88, 297, 417};
constexpr QSize kCardSize{100, 18};
// Cells are 25 pixels wide on a 27-pixel pitch, leaving a 2-pixel gap. Column 9 starts at 71 + 8 *
// 27 = 287.
constexpr int kCellPitchX = 27;
constexpr int kCellPitchY = 28;
constexpr int kCellSize = 25;
constexpr int kTicketFirstColumnX = 71;
// The board on Panel9 uses the ticket's column positions and row-number x, but its own header and
// first-row y, so its columns line up with the ticket's.
constexpr int kTicketFirstRowY = 296;
constexpr int kTicketRowNumberX = 32;
constexpr int kTicketColumnNumberY = 256;
constexpr int kBoardFirstRowY = 216;
constexpr int kBoardHeaderY = 176;

// Cards are numbered by rows of the 3 x 3 block; each has the label the
// window design gives it.
constexpr int kCardX[3] = {18, 126, 234};
// Card n (0-based) sits at kCardX[n % 3], kCardY[n / 3]. The fifth card (n = 4) is therefore at
// (126, 29).
constexpr int kCardY[3] = {9, 29, 49};
// The names are in card order, so they do not follow the label numbers.
const char *const kCardNames[kCards] = {"Label70", "Label72", "Label74", "Label71", "Label73",
                                        "Label75", "Label78", "Label77", "Label76"};
// These tree name tables are indexed by tree number minus 1.
const char *const kTreePanelNames[kTrees] = {"Panel4", "Panel5", "Panel6"};
const char *const kTreePictureNames[kTrees] = {"Image4", "Image5", "Image6"};
const char *const kTreeOverlayNames[kTrees] = {"Image7", "Image8", "Image9"};
const char *const kTreeLabelNames[kTrees] = {"Label83", "Label84", "Label85"};
const char *const kBonusPictureNames[kBonuses] = {"Image11", "Image12", "Image13"};
const char *const kBonusLabelNames[kBonuses] = {"Label106", "Label107", "Label109"};
const char *const kBonusCounterNames[kBonuses] = {"Label136", "Label115", "Label153"};

// The columns are 182 pixels apart. 732 is the third column's place, where a chosen tree 1 or 2 is
// moved.
constexpr int kTreeColumnX[kTrees] = {368, 550, 732};
// The three bonus pictures in each row are 114 pixels apart.
constexpr int kBonusPictureX[kBonuses] = {10, 124, 238};

const QString kLoadingText = QStringLiteral("Подождите, идёт загрузочка...");
const QString kChooseTicket = QStringLiteral("Выберите свой билет.");
const QString kEnterNumber = QStringLiteral("Введите номер желаемого билета.");
const QString kNotFound = QStringLiteral("Такой билет не найден.");
const QString kNumberEntryCaption = QStringLiteral("ввести номер");
const QString kNewTicket = QStringLiteral("Вам нужно выбрать себе новый билет.");
const QString kChooseThisTicket = QStringLiteral("Нажмите сюда, чтобы выбрать этот билет.");

// The hints of the three bonus pictures, two lines each.
const QString kBonusHints[kBonuses] = {
    QStringLiteral("Оповещение о возможности сменить хэш.\nБонус активируется автоматически."),
    QStringLiteral("Подсветка ближайших букв.\nХэш будет изменён. Ранее выпавшие буквы будут нетронуты."),
    QStringLiteral("Дополнительный бонус при совпадении в одной строке двух букв.\nБонус активируется автоматически."),
};

// autoFillBackground is needed for the palette's Window colour to be painted. Panel2 is switched
// this way between denim and cobalt.
void fill(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QWidget *newPanel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *panel = named(new QWidget(parent), name);
    panel->setGeometry(geometry);
    return panel;
}

// The picture is given the parent's rectangle as it is at the time of the call.
Picture *newFillingPicture(QWidget *parent, const char *name)
{
    auto *picture = named(new Picture(parent), name);
    picture->setFit(Picture::Fit::Stretch);
    picture->setGeometry(parent->rect());
    return picture;
}

Label *newLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new Label(text, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(alignment);
    return label;
}

// A button: a caption on a rounded frame, white with black text at rest.
Label *newButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry, Shape *&frame)
{
    // The frame is returned through the reference so the caller can recolour it on hover or reset.
    // It is made before the label, so the label is stacked above it.
    frame = new Shape(parent);
    frame->setKind(Shape::Kind::RoundRect);
    frame->setGeometry(geometry);
    frame->setPenColor(kGray);
    frame->setBrushColor(kWhite);
    Label *label = named(newLabel(parent, text, uiFont(13, true), kBlack), name);
    label->setGeometry(geometry);
    return label;
}

// Under the mouse a button takes its frame and text colours; they go back to
// white and black when the mouse leaves.
void paintOnHover(Label *label, Shape *frame, const QColor &fill, const QColor &text)
{
    // The colours are captured by value, and each connection's context is the label, so it ends
    // when the label is destroyed.
    QObject::connect(label, &Label::entered, label, [label, frame, fill, text] {
        frame->setBrushColor(fill);
        label->setTextColor(text);
    });
    QObject::connect(label, &Label::left, label, [label, frame] {
        frame->setBrushColor(kWhite);
        label->setTextColor(kBlack);
    });
}

QString ticketPath(const QString &relative)
{
    // Every content path of this window is looked up under "trial/" on the content server.
    return QStringLiteral("trial/") + relative;
}

} // namespace

TForm7::TForm7(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Пробная игра"), clientSizeOf(kOuterSize)});
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFocusPolicy(Qt::StrongFocus);
    // An application-wide filter lets eventFilter see key presses meant for any widget.
    // eventFilter itself ignores those of other windows.
    QCoreApplication::instance()->installEventFilter(this);

    // The order of the build calls matters. Panel1 must exist before createMessagePanel makes
    // Panel2 its child, and Panel9 must exist before createReview puts the source link on it.
    // Panels made later are stacked above earlier ones.
    createRightSide();
    createTicketSide();
    createMessagePanel();
    createHashList();
    createBoard();
    createBonus2Dialog();
    createReview();

    // Steps built with true are started or enabled for one step, while Timer5 and the two others
    // built with false pass a running tick count to their callbacks.
    Timer1 = named(new TimerStep(100, true, [this](int) { Timer1Timer(); }, this), "Timer1");
    Timer2 = named(new TimerStep(100, true, [this](int) { Timer2Timer(); }, this), "Timer2");
    Timer3 = named(new TimerStep(100, true, [this](int) { Timer3Timer(); }, this), "Timer3");
    Timer4 = named(new TimerStep(1000, true, [this](int) { Timer4Timer(); }, this), "Timer4");
    // A 500 ms step whose count drives the cursor cell's blinking.
    Timer5 = named(new TimerStep(500, false, [this](int count) { Timer5Timer(count); }, this), "Timer5");
    Timer11 = named(new TimerStep(1000, true, [this](int) { Timer11Timer(); }, this), "Timer11");
    Timer7 = named(new TimerStep(2222, true, [this](int) { Timer7Timer(); }, this), "Timer7");
    Timer9 = named(new TimerStep(500, true, [this](int) { Timer9Timer(); }, this), "Timer9");
    Timer10 = named(new TimerStep(50, true, [this](int) { Timer10Timer(); }, this), "Timer10");
    Timer8 = named(new TimerStep(50, true, [this](int) { Timer8Timer(); }, this), "Timer8");
    Timer12 = named(new TimerStep(45, true, [this](int) { Timer12Timer(); }, this), "Timer12");
    // Hides the "copied" note 1.5 s after a source is copied.
    Timer6 = named(new TimerStep(1500, true, [this](int) { m_copiedNotice->hide(); }, this), "Timer6");
    // Closes the bonus 2 dialog 150 ms after a confirmed pick, and spends a use.
    m_bonus2CloseStep = named(new TimerStep(150, true, [this](int) { closeBonus2(true); }, this), "bonus2CloseStep");
    m_messageStep = named(new TimerStep(200, true,
                                        [this](int) {
                                            // showMessageLater hid the text 200 ms earlier. The
                                            // pending text appears now, so the message visibly
                                            // blinks.
                                            host->setText(m_pendingMessage);
                                            host->show();
                                            // std::exchange empties m_afterMessage before the
                                            // call, so the callback runs once and may schedule
                                            // another delayed message.
                                            if (const std::function<void()> then = std::exchange(m_afterMessage, {}))
                                                then();
                                        },
                                        this),
                          "messageStep");
    // Shows the second and third tree columns 150 ms apart after a ticket is confirmed.
    m_cascadeStep = named(new TimerStep(150, false, [this](int count) { cascadeTick(count); }, this), "cascadeStep");
    m_treeChoiceStep =
        named(new TimerStep(500, false, [this](int count) { treeChoiceTick(count); }, this), "treeChoiceStep");
    // Reads chosenHash when it fires, 50 ms after a hash click. It turns the light-aqua selection
    // silver, marking the hash as played.
    m_hashMarkStep = named(new TimerStep(50, true,
                                         [this](int) {
                                             const size_t h = size_t(m_state.chosenHash - 1);
                                             m_hashNumberFrames[h]->setBrushColor(kSilver);
                                             m_hashTextFrames[h]->setBrushColor(kSilver);
                                         },
                                         this),
                           "hashMarkStep");
}

// The pointers are not owned. Every later use checks for null, so before this call, logging, the
// F12 console and the prize window do nothing.
void TForm7::connectWindows(TForm8 &prizeWindow, TForm9 &console)
{
    m_prizeWindow = &prizeWindow;
    m_console = &console;
    // A request while bonuses are already unlimited is dropped here. The activation itself runs in
    // Timer10's step.
    connect(&console, &TForm9::unlimitedBonusesRequested, this, [this] {
        if (!m_state.unlimitedBonuses)
            Timer10->enable();
    });
    // A prize window failure is shown in the message text. Only the prize window decides whether
    // the covering panel shows too.
    connect(&prizeWindow, &TForm8::failure, this, [this](const QString &message, bool showMessagePanel) {
        host->setText(message);
        host->show();
        if (showMessagePanel)
            Panel2->show();
    });
}

// ---- Layout ---------------------------------------------------------------

void TForm7::createRightSide()
{
    // The right side's background, in its original size, from x 353 to the window's right edge and
    // full height. It is made first so everything else stacks above it.
    Image3 = named(new Picture(this), "Image3");
    Image3->setFit(Picture::Fit::Original);
    Image3->setGeometry(kSideSize.width(), 0, width() - kSideSize.width(), height());

    // Holds the prompt line Label82. It stays hidden until a ticket is shown.
    Panel3 = newPanel(this, "Panel3", QRect(368, 8, 538, 57));
    fill(Panel3, kWhite);
    Label82 = named(newLabel(Panel3, QString(), uiFont(17, true), kNavy), "Label82");
    Label82->setGeometry(Panel3->rect().adjusted(10, 0, -10, 0));
    // Clicking the prompt confirms the ticket. Label82Click checks clickability, since the same
    // label later shows other prompts.
    connect(Label82, &Label::clicked, this, &TForm7::Label82Click);
    Panel3->hide();

    // Each tree column stacks three things: its picture, an overlay shown on hover, and a label
    // across the whole column that catches the mouse.
    for (int t = 0; t < kTrees; ++t) {
        QWidget *column = newPanel(this, kTreePanelNames[t], QRect(QPoint(kTreeColumnX[t], kAreaPlace.y()), kTreeColumnSize));
        m_treePanels[size_t(t)] = column;
        m_treePictures[size_t(t)] = newFillingPicture(column, kTreePictureNames[t]);
        m_treeOverlays[size_t(t)] = newFillingPicture(column, kTreeOverlayNames[t]);
        Label *label = named(new Label(column), kTreeLabelNames[t]);
        label->setGeometry(column->rect());
        m_treeLabels[size_t(t)] = label;
        const int tree = t + 1;
        connect(label, &Label::entered, this, [this, tree] { treeEntered(tree); });
        connect(label, &Label::left, this, [this, tree] { treeLeft(tree); });
        connect(label, &Label::clicked, this, [this, tree] { Label83Click(tree); });
        // The columns stay hidden until a ticket is confirmed.
        column->hide();
    }
}

void TForm7::createTicketSide()
{
    // The left side: the ticket, its cards and its grid.
    Panel1 = newPanel(this, "Panel1", QRect(QPoint(0, 0), kSideSize));
    fill(Panel1, kDenim);
    Image2 = newFillingPicture(Panel1, "Image2");

    // There are nine cards, each a rounded frame with a label over it. Both stay hidden until
    // dealCards shows the cards it fills.
    for (int n = 0; n < kCards; ++n) {
        const QRect place(QPoint(kCardX[n % 3], kCardY[n / 3]), kCardSize);
        auto *frame = new Shape(Panel1);
        frame->setKind(Shape::Kind::RoundRect);
        frame->setGeometry(place);
        frame->setPenColor(kGray);
        frame->setBrushColor(kWhite);
        frame->setObjectName(QStringLiteral("cardFrame%1").arg(n + 1));
        frame->hide();
        m_cardFrames[size_t(n)] = frame;
        Label *label = named(newLabel(Panel1, QString(), uiFont(12, true), kBlack), kCardNames[n]);
        label->setGeometry(place);
        label->hide();
        m_cardLabels[size_t(n)] = label;
        const int card = n + 1;
        // Card numbers passed to the handlers are 1-based.
        connect(label, &Label::clicked, this, [this, card] { Label70Click(card); });
        connect(label, &Label::entered, this, [this, card] { Label78MouseEnter(card); });
        connect(label, &Label::left, this, [this, card] { Label78MouseLeave(card); });
    }

    // The ticket picture is made after the cards, so it stacks above them.
    Image1 = named(new Picture(Panel1), "Image1");
    Image1->setFit(Picture::Fit::Stretch);
    Image1->setGeometry(kTicketPicture);
    // Never shown. It holds the default ticket picture that showCardTicket and Label164Click use
    // when a ticket has none of its own.
    Image30 = named(new Picture(Panel1), "Image30");
    Image30->hide();

    // The ticket number line is 112 pixels below the picture's top. The silver label is offset by
    // (1, 1) under the navy one, as a shadow.
    const QRect numberPlace(kTicketPicture.left(), kTicketPicture.top() + 112, kTicketPicture.width(), 28);
    Label79 = named(newLabel(Panel1, QString(), uiFont(20, true), kSilver), "Label79");
    Label79->setGeometry(numberPlace.translated(1, 1));
    Label80 = named(newLabel(Panel1, QString(), uiFont(20, true), kNavy), "Label80");
    Label80->setGeometry(numberPlace);

    const QFont numberFont = uiFont(12, true);
    // Row numbers 1..7 in a column at x 32, in line with the grid rows.
    for (int r = 0; r < kTicketRows; ++r) {
        Label *number = newLabel(Panel1, QString::number(r + 1), numberFont, kNavy);
        number->setGeometry(kTicketRowNumberX, kTicketFirstRowY + r * kCellPitchY, kCellSize, kCellSize);
    }
    for (int k = 0; k < kTicketColumns; ++k) {
        Label *number = newLabel(Panel1, QString::number(k + 1), numberFont, kNavy);
        number->setGeometry(kTicketFirstColumnX + k * kCellPitchX, kTicketColumnNumberY, kCellSize, kCellSize);
    }
    const QFont cellFont = uiFont(15, true);
    for (int r = 0; r < kTicketRows; ++r) {
        for (int k = 0; k < kTicketColumns; ++k) {
            // Cells are named ticketCell plus row plus column, so row 3, column 7 is
            // "ticketCell37".
            Shape *cell = newLetterCell(Panel1, kTicketFirstColumnX + k * kCellPitchX,
                                        kTicketFirstRowY + r * kCellPitchY, cellFont);
            cell->setObjectName(QStringLiteral("ticketCell%1%2").arg(r + 1).arg(k + 1));
            cell->setPenColor(kGray);
            cell->setBrushColor(kSilver);
            m_ticketCells[size_t(r)][size_t(k)] = cell;
        }
    }
}

void TForm7::createMessagePanel()
{
    // A child of Panel1 placed over the ticket picture. It carries the status text, and the number
    // entry when that is open.
    Panel2 = newPanel(Panel1, "Panel2", kTicketPicture);
    fill(Panel2, kDenim);
    host = named(newLabel(Panel2, kLoadingText, uiFont(16, true), kWhite), "host");
    host->setWordWrap(true);
    host->setGeometry(10, 110, kTicketPicture.width() - 20, 90);

    // The number entry box. Return in it does what the load button does.
    Edit2 = named(new QLineEdit(Panel2), "Edit2");
    Edit2->setGeometry(98, 212, 101, 28);
    Edit2->setFont(uiFont(17, true));
    Edit2->setAlignment(Qt::AlignCenter);
    Edit2->hide();
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm7::Label164Click);

    Label164 = newButton(Panel2, "Label164", QStringLiteral("Загрузить"), QRect(28, 262, 112, 30), m_loadFrame);
    Label165 = newButton(Panel2, "Label165", QStringLiteral("Отказаться"), QRect(157, 262, 112, 30), m_refuseFrame);
    Label164->setClickable(true);
    Label165->setClickable(true);
    // Both buttons start hidden. Only the number entry card shows them.
    for (auto [label, frame] : {std::pair{Label164, m_loadFrame}, std::pair{Label165, m_refuseFrame}}) {
        frame->hide();
        label->hide();
        paintOnHover(label, frame, kLightAqua, kDenim);
    }
    connect(Label164, &Label::clicked, this, &TForm7::Label164Click);
    connect(Label165, &Label::clicked, this, &TForm7::Label165Click);
}

void TForm7::createHashList()
{
    // The hash list occupies the shared area. It is hidden until a tree is chosen.
    Panel8 = newPanel(this, "Panel8", QRect(kAreaPlace, kAreaSize));
    fill(Panel8, kWhite);
    Image31 = newFillingPicture(Panel8, "Image31");
    const QFont font = uiFont(12);
    for (int h = 0; h < kHashes; ++h) {
        // Rows are 32 pixels apart from y 24, so hash 9's row is at 280.
        const int top = 24 + 32 * h;
        auto *numberFrame = new Shape(Panel8);
        numberFrame->setGeometry(12, top, 25, 25);
        numberFrame->setObjectName(QStringLiteral("hashNumberFrame%1").arg(h + 1));
        auto *textFrame = new Shape(Panel8);
        textFrame->setGeometry(42, top, 289, 25);
        textFrame->setObjectName(QStringLiteral("hashTextFrame%1").arg(h + 1));
        Label *number = newLabel(Panel8, QString::number(h + 1), font, kBlack);
        number->setGeometry(numberFrame->geometry());
        number->setObjectName(QStringLiteral("hashNumber%1").arg(h + 1));
        Label *text = newLabel(Panel8, QString(), font, kBlack);
        text->setGeometry(textFrame->geometry());
        text->setObjectName(QStringLiteral("hashText%1").arg(h + 1));
        m_hashNumberFrames[size_t(h)] = numberFrame;
        m_hashTextFrames[size_t(h)] = textFrame;
        m_hashNumbers[size_t(h)] = number;
        m_hashTexts[size_t(h)] = text;
        const int hash = h + 1;
        // Both labels of a row share the same handlers, so pointing at or clicking the number acts
        // like the digest.
        for (Label *label : {number, text}) {
            connect(label, &Label::entered, this, [this, hash] { Label88MouseEnter(hash); });
            connect(label, &Label::left, this, [this, hash] { Label88MouseLeave(hash); });
            connect(label, &Label::clicked, this, [this, hash] { Label88Click(hash); });
        }
        for (QWidget *w : std::initializer_list<QWidget *>{numberFrame, textFrame, number, text})
            w->hide();
    }
    // A strip painted in the chosen tree's colour, with the tree's description under it.
    Shape117 = named(new Shape(Panel8), "Shape117");
    Shape117->setGeometry(12, 322, 319, 8);
    Shape117->setPenColor(kGray);
    Label108 = named(newLabel(Panel8, QString(), uiFont(13), kBlack, Qt::AlignLeft | Qt::AlignTop), "Label108");
    Label108->setWordWrap(true);
    Label108->setGeometry(12, 338, 319, 84);
    Panel8->hide();
}

void TForm7::createBoard()
{
    // The board takes the same area as the hash list. It shows the chosen digest, the bonus
    // pictures and the 7 by 9 grid of drawn letters.
    Panel9 = newPanel(this, "Panel9", QRect(kAreaPlace, kAreaSize));
    fill(Panel9, kWhite);
    Image10 = newFillingPicture(Panel9, "Image10");

    m_hashLineFrame = new Shape(Panel9);
    m_hashLineFrame->setGeometry(8, 12, 337, 22);
    m_hashLineFrame->setPenColor(kGray);
    m_hashLineFrame->setBrushColor(kWhite);
    Label199 = named(newLabel(Panel9, QString(), uiFont(12, true), kBlack), "Label199");
    Label199->setGeometry(m_hashLineFrame->geometry());

    for (int b = 0; b < kBonuses; ++b) {
        const QRect place(kBonusPictureX[b], 80, 105, 65);
        Picture *picture = named(new Picture(Panel9), kBonusPictureNames[b]);
        picture->setFit(Picture::Fit::Stretch);
        picture->setGeometry(place);
        m_bonusPictures[size_t(b)] = picture;
        Label *label = named(new Label(Panel9), kBonusLabelNames[b]);
        label->setGeometry(place);
        m_bonusLabels[size_t(b)] = label;
        // Pointing at a bonus shows its picture of state 1; a bonus 2 or 3
        // with no use left shows state 2 either way. Not while the row
        // bonus's picture is on show.
        const auto pointed = [this, b](bool in) {
            // Timer7 being enabled means the row bonus's picture is on show, and a pointer move
            // must not replace it.
            if (Timer7->isEnabled())
                return;
            // b is 0-based. Only bonuses 2 and 3 switch to the used-up picture here, because bonus
            // 1's used-up picture is handled in openNotice.
            if (b > 0 && m_state.bonusLeft[size_t(b)] == 0)
                showBonusState(b + 1, 2);
            else
                showBonusState(b + 1, in ? 1 : 0);
        };
        connect(label, &Label::entered, this, [pointed] { pointed(true); });
        connect(label, &Label::left, this, [pointed] { pointed(false); });
        // Only bonus 2 opens anything. Bonuses 1 and 3 act on their own.
        if (b == 1) {
            label->setClickable(true);
            connect(label, &Label::clicked, this, &TForm7::Label107Click);
        }
        // The counter circle sits at the picture's top-right corner and overhangs it by 3 pixels
        // to the right and 6 up.
        const QRect circle(place.right() - 21, place.top() - 6, 24, 24);
        auto *shape = new Shape(Panel9);
        shape->setKind(Shape::Kind::RoundRect);
        shape->setGeometry(circle);
        shape->setPenColor(kWhite);
        shape->setBrushColor(kGreen);
        shape->setObjectName(QStringLiteral("bonusCircle%1").arg(b + 1));
        m_bonusCircles[size_t(b)] = shape;
        Label *counter = named(newLabel(Panel9, QString(), uiFont(11, true), kWhite), kBonusCounterNames[b]);
        counter->setGeometry(circle);
        m_bonusCounters[size_t(b)] = counter;
        shape->hide();
        counter->hide();
    }

    const QFont headerFont = uiFont(12, true);
    const QFont letterFont = uiFont(15, true);
    // The grid is 8 by 10, with row 0 and column 0 as navy headers. Cell (0, 0) gets no widget.
    // Playing cells are indexed directly by the 1-based row and column, as makeMove does.
    for (int r = 0; r <= kTicketRows; ++r) {
        for (int c = 0; c <= kTicketColumns; ++c) {
            if (r == 0 && c == 0)
                continue;
            const int left = c == 0 ? kTicketRowNumberX : kTicketFirstColumnX + (c - 1) * kCellPitchX;
            const int top = r == 0 ? kBoardHeaderY : kBoardFirstRowY + (r - 1) * kCellPitchY;
            auto *frame = new Shape(Panel9);
            frame->setKind(Shape::Kind::RoundRect);
            frame->setGeometry(left, top, kCellSize, kCellSize);
            // Frames are named "trial" plus row plus column, and labels "Pimpa" plus the same.
            frame->setObjectName(QStringLiteral("trial%1%2").arg(r).arg(c));
            Label *label = newLabel(Panel9, QString(), r == 0 || c == 0 ? headerFont : letterFont, kBlack);
            label->setGeometry(frame->geometry());
            label->setObjectName(QStringLiteral("Pimpa%1%2").arg(r).arg(c));
            if (r == 0 || c == 0) {
                frame->setPenColor(kNavy);
                frame->setBrushColor(kNavy);
                label->setTextColor(kWhite);
                label->setText(QString::number(r == 0 ? c : r));
            } else {
                frame->setPenColor(kGray);
                frame->setBrushColor(kSilver);
                label->hide();
            }
            m_boardFrames[size_t(r)][size_t(c)] = frame;
            m_boardLabels[size_t(r)][size_t(c)] = label;
        }
    }
    Panel9->hide();

    // The bonus 1 notice takes the board's place while the player answers it.
    Panel7 = newPanel(this, "Panel7", QRect(kAreaPlace, kAreaSize));
    fill(Panel7, kWhite);
    Image26 = newFillingPicture(Panel7, "Image26");
    m_noticeText = newLabel(Panel7,
                            QStringLiteral("Один из хэшей, не выбранных вами, на следующем ходу будет содержать букву, "
                                           "которая есть в нужной клетке вашего билета!"),
                            uiFont(16, true), kOxblood);
    m_noticeText->setWordWrap(true);
    m_noticeText->setGeometry(24, 160, 305, 130);
    Label158 = newButton(Panel7, "Label158", QStringLiteral("Сменить хэш"), QRect(28, 318, 136, 32), m_changeFrame);
    Label159 = newButton(Panel7, "Label159", QStringLiteral("Отказаться"), QRect(189, 318, 136, 32), m_keepFrame);
    // The change button is made clickable only in openNotice, each time a notice opens.
    Label159->setClickable(true);
    for (auto [label, frame] : {std::pair{Label158, m_changeFrame}, std::pair{Label159, m_keepFrame}}) {
        paintOnHover(label, frame, kRose, kOxblood);
    }
    connect(Label158, &Label::clicked, this, &TForm7::Label158Click);
    connect(Label159, &Label::clicked, this, &TForm7::Label159Click);
    Panel7->hide();
}

// ---- Shared bits ----------------------------------------------------------

void TForm7::log(const QString &text, int kind)
{
    // The kind is the console's log kind as a number. Callers pass TrialLogKind values, converted
    // to int.
    if (m_console)
        m_console->log(text, TForm9::LogKind(kind));
}

void TForm7::showMessage(const QString &text)
{
    // Cancels a delayed message still pending, so it cannot overwrite this text 200 ms later.
    m_messageStep->disable();
    host->setText(text);
    host->show();
    Panel2->show();
}

void TForm7::showMessageLater(const QString &text, std::function<void()> then)
{
    // A second call before the step fires replaces both the pending text and the callback.
    host->hide();
    m_pendingMessage = text;
    m_afterMessage = std::move(then);
    m_messageStep->start();
}

void TForm7::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows raised by the window system, such as restoring from minimised, are ignored. Only the
    // program showing the window retries the loading or the deal.
    if (event->spontaneous())
        return;
    // A loading or a deal that failed is tried again at the next show.
    if (m_state.status == TrialStatus::NotLoaded)
        Timer1->enable();
    else if (m_dealFailed && m_state.status == TrialStatus::ChoosingTicket)
        Timer2->enable();
}

// Shared by keyPressEvent and eventFilter. Space moves, F2 starts a new game and F12 shows the
// console. It returns false for any other key.
bool TForm7::gameKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
        makeMove();
        return true;
    case Qt::Key_F2:
        startNewGame();
        return true;
    case Qt::Key_F12:
        if (m_console) {
            m_console->show();
            m_console->raise();
        }
        return true;
    default:
        return false;
    }
}

void TForm7::keyPressEvent(QKeyEvent *event)
{
    if (!gameKey(event->key()))
        QWidget::keyPressEvent(event);
}

// The game's keys reach the window whichever of its controls has the focus,
// before that control can take them (a space would click a button or go
// into a text box). While the number entry is shown its box takes the keys
// it edits with, and the others come up to the window the usual way.
bool TForm7::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses aimed at widgets go further. Everything else takes the base class's path.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return FormWindow::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    // Keys for another window, or any key while the number box is shown, are left to the usual
    // delivery.
    if (target->window() != this || Edit2->isVisibleTo(this))
        return FormWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!gameKey(key->key()))
        return FormWindow::eventFilter(watched, event);
    // Accepting and returning true stops the key from reaching the focused control.
    key->accept();
    return true;
}

// ---- Loading --------------------------------------------------------------

void TForm7::Timer1Timer()
{
    // Runs only from NotLoaded, so a second enable during or after loading does nothing.
    if (m_state.status != TrialStatus::NotLoaded)
        return;
    if (m_prizeWindow)
        m_prizeWindow->loadGlyphs();
    // The start lines are written once per window, not once per retried loading.
    if (!m_startLogged) {
        m_startLogged = true;
        log(QStringLiteral("Trial.Start"), 1);
        if (m_console)
            m_console->setPrompt(QStringLiteral("Пробная игра"));
        log(QStringLiteral("Trial.Game1.Start"), 3);
    }
    m_state.status = TrialStatus::LoadingContent;
    m_state.matches = 0;
    m_state.gameNumber = 1;
    showMessage(kLoadingText);
    // Trees are loaded first because the picture table reads each tree's picture and bonus picture
    // paths. A failure leaves its message on the panel.
    if (!loadTrees() || !loadPictures()) {
        // Not a dead end: the next show of the window loads again.
        m_state.status = TrialStatus::NotLoaded;
        return;
    }
    // After loading, the cards are dealt.
    Timer2->start();
}

bool TForm7::loadTrees()
{
    const auto show = [this](const QString &text) { showMessage(text); };
    // The tree list and every tree file are fetched to the same local file, each fetch overwriting
    // the last.
    const QString target = m_services.programFilePath(QStringLiteral("tree.txt"));
    const StepResult<QStringList> list =
        fetchTextStep(m_services, m_services.contentAddress(ticketPath(QStringLiteral("trees.txt"))), target);
    const std::optional<std::array<QString, kTrees>> names =
        list ? parseTreeList(*list) : std::optional<std::array<QString, kTrees>>();
    if (!names) {
        // If the fetch succeeded but the text did not parse, the failure counts as Read. Otherwise
        // the fetch's own failure kind is reported.
        showStepFailure(list ? StepFailure::Read : list.failure, QStringLiteral("Ошибка подключения. 732/0."), show);
        return false;
    }
    for (int t = 0; t < kTrees; ++t) {
        const StepResult<QStringList> lines =
            fetchTextStep(m_services, m_services.contentAddress(ticketPath((*names)[size_t(t)])), target);
        const std::optional<TreeRules> tree = lines ? parseTreeFile(*lines) : std::optional<TreeRules>();
        if (!tree) {
            showStepFailure(lines ? StepFailure::Read : lines.failure,
                            QStringLiteral("Ошибка подключения. 733/0%1.").arg(t + 1), show);
            return false;
        }
        // Trees loaded before a failure stay in the state, and the retry loads all three again.
        m_state.trees[size_t(t)] = *tree;
    }
    return true;
}

bool TForm7::loadPictures()
{
    // Each row lists a server path, a local file, the error text and what to do with the image.
    // The pictures are fetched as two tables, in row order.
    std::vector<PictureRow> rows;
    const auto row = [this, &rows](const QString &path, const char *target, const QString &error,
                                   std::function<void(const QImage &)> store) {
        rows.push_back({m_services.contentAddress(ticketPath(path)),
                        m_services.programFilePath(QLatin1String(target)), error, std::move(store)});
    };
    // Returns a function that puts the fetched image into the given picture.
    const auto into = [](Picture *picture) { return [picture](const QImage &image) { picture->setImage(image); }; };
    const auto error = [](const QString &pair) { return QStringLiteral("Ошибка подключения. %1.").arg(pair); };

    row(QStringLiteral("fon.png"), "fon.png", error(QStringLiteral("132/0")), into(Image2));
    row(QStringLiteral("bg4.png"), "fon.png", error(QStringLiteral("292/9")), into(Image31));
    row(QStringLiteral("bg5.png"), "fon2.png", error(QStringLiteral("142/0")), into(Image10));
    row(QStringLiteral("bg3.png"), "fon3.png", error(QStringLiteral("162/0")), into(Image26));
    row(QStringLiteral("crossed.png"), "crossed.png", error(QStringLiteral("58/11")),
        [this](const QImage &image) { m_crossed = image; });
    row(QStringLiteral("win.png"), "win.png", error(QStringLiteral("11/58")), [this](const QImage &image) {
        if (m_prizeWindow)
            m_prizeWindow->setBackground(QPixmap::fromImage(image));
    });
    row(QStringLiteral("transp.png"), "fon1.png", error(QStringLiteral("132/8")), [this](const QImage &image) {
        for (Picture *overlay : m_treeOverlays)
            overlay->setImage(image);
    });
    // Each lifeline picture in turn; each tree's bonus picture once, at the
    // place of its first fetch among them, so a failure shows the same text
    // at the same point as when every round fetched it again.
    for (int b = 0; b < kBonuses; ++b) {
        // The order is lifeline_1_0, tree 1's bonus picture, lifeline_1_1, tree 2's, lifeline_1_2,
        // tree 3's, then bonuses 2 and 3's lifelines alone. Error texts are "192/" plus s + 1 and
        // b + 1, so lifeline_2_0 gives "192/12".
        for (int s = 0; s < 3; ++s) {
            row(QStringLiteral("lifeline_%1_%2.png").arg(b + 1).arg(s), "lifeline.png",
                error(QStringLiteral("192/%1%2").arg(s + 1).arg(b + 1)),
                [this, b, s](const QImage &image) { m_lifelines[size_t(b)][size_t(s)] = image; });
            if (b == 0) {
                const int t = s;
                row(m_state.trees[size_t(t)].bonusPicturePath, "bonus.png", error(QStringLiteral("222/%1").arg(t + 1)),
                    [this, t](const QImage &image) { m_treeBonusPictures[size_t(t)] = image; });
            }
        }
    }
    // On failure, the table's failure kind and error text go to showStepFailure.
    PictureTableResult table = loadPictureTable(m_services, rows);
    if (!table.ok()) {
        showStepFailure(table.failure, table.errorText, [this](const QString &text) { showMessage(text); });
        return false;
    }
    // Each bonus picture starts in its state 0 once the lifelines are in.
    for (int b = 0; b < kBonuses; ++b)
        m_bonusPictures[size_t(b)]->setImage(m_lifelines[size_t(b)][0]);

    // The second table holds the tree pictures, the default ticket picture and the right side's
    // background.
    rows.clear();
    for (int t = 0; t < kTrees; ++t)
        row(m_state.trees[size_t(t)].picturePath, "variant.png", error(QStringLiteral("132/9")),
            into(m_treePictures[size_t(t)]));
    row(QStringLiteral("ticket.png"), "ticket.png", error(QStringLiteral("132/1")), into(Image30));
    // The right side's background has no text of its own: a failure says to
    // try later, and the next show tries again.
    row(QStringLiteral("bg.png"), "bg.png", QStringLiteral("Ошибка загрузки. Повторите попытку позднее."), into(Image3));
    table = loadPictureTable(m_services, rows);
    if (!table.ok()) {
        showStepFailure(table.failure, table.errorText, [this](const QString &text) { showMessage(text); });
        return false;
    }
    return true;
}

// ---- Deal -----------------------------------------------------------------

void TForm7::setCardFrame(int card, const QColor &color)
{
    m_cardFrames[size_t(card - 1)]->setBrushColor(color);
}

void TForm7::Timer2Timer()
{
    // The result is kept so that showEvent and F2 can deal again after a failure.
    m_dealFailed = !dealCards();
}

bool TForm7::dealCards()
{
    // The status is set before any fetch. A failed deal therefore leaves ChoosingTicket together
    // with m_dealFailed, which is the pair showEvent and startNewGame check.
    m_state.status = TrialStatus::ChoosingTicket;
    log(QStringLiteral("Trial.Tickets.Loading"), 1);
    // Cards left empty by this deal stay hidden, whatever the last one dealt.
    for (int n = 1; n <= kCards; ++n) {
        m_state.cards[size_t(n - 1)] = DealtCard{};
        Label *label = m_cardLabels[size_t(n - 1)];
        label->setText(QString());
        label->setToolTip(QString());
        label->setClickable(false);
        label->hide();
        m_cardFrames[size_t(n - 1)]->hide();
        setCardFrame(n, kWhite);
    }
    const auto show = [this](const QString &text) { showMessage(text); };
    // Both lists are fetched to the same local file, each fetch overwriting the last.
    const QString listTarget = m_services.programFilePath(QStringLiteral("tickets.txt"));
    const StepResult<QStringList> specials =
        fetchTextStep(m_services, m_services.contentAddress(ticketPath(QStringLiteral("specials.txt"))), listTarget);
    if (!specials) {
        showStepFailure(specials.failure, QStringLiteral("Ошибка подключения. 122/99."), show);
        return false;
    }
    const StepResult<QStringList> ordinary =
        fetchTextStep(m_services, m_services.contentAddress(ticketPath(QStringLiteral("list.txt"))), listTarget);
    if (!ordinary) {
        showStepFailure(ordinary.failure, QStringLiteral("Ошибка подключения. 122/0."), show);
        return false;
    }
    // planDeal decides an ordinary entry per card, the special picks with their cards, and whether
    // card 1 is the number entry. It uses the state's own-ticket card, the special tickets and the
    // services' Random.
    const DealPlan plan = planDeal(parseTicketList(*ordinary), parseTicketList(*specials), m_state.ownTicketCard,
                                   m_state.specialTickets, m_services.random());

    const auto showCard = [this](int n, const QString &caption, const QString &hint) {
        Label *label = m_cardLabels[size_t(n - 1)];
        label->setText(caption);
        label->setToolTip(hint);
        label->setClickable(true);
        label->show();
        m_cardFrames[size_t(n - 1)]->show();
    };
    // The number entry is card 1 when present. Its entry in plan.ordinary is expected to be empty,
    // since the loop below would overwrite it.
    if (plan.numberEntryCard) {
        m_state.cards[0].kind = CardKind::NumberEntry;
        m_state.cards[0].caption = kNumberEntryCaption;
        showCard(1, kNumberEntryCaption, QString());
    }
    const QString ticketTarget = m_services.programFilePath(QStringLiteral("ticket.txt"));
    for (int n = 1; n <= kCards; ++n) {
        const QString &entry = plan.ordinary[size_t(n - 1)];
        // A card with no entry stays hidden and empty.
        if (entry.isEmpty())
            continue;
        const StepResult<QStringList> lines = fetchTextStep(m_services, m_services.contentAddress(ticketPath(entry)),
                                                            ticketTarget);
        const std::optional<TicketFile> ticket = lines ? parseTicketFile(*lines) : std::optional<TicketFile>();
        // A ticket that fails writes no message of its own. A failure other than a cancel waits
        // 100 ms first. Cards dealt before it stay shown.
        if (!ticket) {
            // The deal ends with no text of its own.
            if ((lines ? StepFailure::Read : lines.failure) != StepFailure::Cancelled)
                Delay(100);
            return false;
        }
        DealtCard &card = m_state.cards[size_t(n - 1)];
        // The caption comes from the entry's file name by way of cardCaption.
        card = {CardKind::Ordinary, cardCaption(entry), *ticket};
        showCard(n, card.caption, QString());
    }
    int k = 0;
    // k counts special picks from 1. It chooses the error text, so the third pick's failure gets
    // specialTicketErrorText(3).
    for (const SpecialPick &pick : plan.specials) {
        ++k;
        const StepResult<QStringList> lines =
            fetchTextStep(m_services, m_services.contentAddress(ticketPath(pick.entry)), ticketTarget);
        const std::optional<TicketFile> ticket = lines ? parseSpecialTicketFile(*lines) : std::optional<TicketFile>();
        if (!ticket) {
            showStepFailure(lines ? StepFailure::Read : lines.failure, specialTicketErrorText(k), show);
            return false;
        }
        DealtCard &card = m_state.cards[size_t(pick.card - 1)];
        // Special captions are "№ " plus the ticket's number. showTicketNumber drops those first
        // two characters again.
        card = {CardKind::Special, QStringLiteral("№ ") + ticket->number, *ticket};
        showCard(pick.card, card.caption, ticket->hint);
    }
    // Every pick was dealt and shown, but the deal still counts as failed and shows its own error
    // text.
    if (plan.specialsRanOut) {
        showMessage(QStringLiteral("Ошибка подключения. 12/90."));
        return false;
    }
    // The first game asks for a choice. A later game changes the text only after a failed deal,
    // because Timer8 already showed the new-ticket text.
    if (m_state.gameNumber == 1)
        showMessage(kChooseTicket);
    else if (m_dealFailed)
        showMessage(kNewTicket); // in place of the failed deal's text
    return true;
}

// ---- Cards ----------------------------------------------------------------

void TForm7::Label78MouseEnter(int card)
{
    Shape *frame = m_cardFrames[size_t(card - 1)];
    // Hover changes nothing on a card that cannot be clicked, or on the selected card (aqua, or
    // chartreuse for the number entry).
    if (!m_cardLabels[size_t(card - 1)]->isClickable() || frame->brushColor() == kAqua
        || frame->brushColor() == kChartreuse)
        return;
    const bool entry = m_state.cards[size_t(card - 1)].kind == CardKind::NumberEntry;
    // The number entry card lights pale lime, and ticket cards light ice blue.
    frame->setBrushColor(entry ? kPaleLime : kIceBlue);
}

void TForm7::Label78MouseLeave(int card)
{
    Shape *frame = m_cardFrames[size_t(card - 1)];
    if (!m_cardLabels[size_t(card - 1)]->isClickable() || frame->brushColor() == kAqua
        || frame->brushColor() == kChartreuse)
        return;
    frame->setBrushColor(kWhite);
}

void TForm7::Label70Click(int card)
{
    if (!m_cardLabels[size_t(card - 1)]->isClickable())
        return;
    // A single card is marked at a time.
    for (int n = 1; n <= kCards; ++n)
        setCardFrame(n, kWhite);
    setCardFrame(card, kAqua);
    const DealtCard &dealt = m_state.cards[size_t(card - 1)];
    if (dealt.kind != CardKind::NumberEntry) {
        showCardTicket(card);
        return;
    }
    // For the number entry, the frame turns chartreuse, Panel2 turns cobalt and shows the box and
    // buttons, and Panel3 hides, so nothing can be confirmed until a number loads.
    setCardFrame(card, kChartreuse);
    Panel3->hide();
    Edit2->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{m_loadFrame, Label164, m_refuseFrame, Label165, Edit2})
        w->show();
    fill(Panel2, kCobalt);
    Panel2->show();
    // Timer11 is stopped. Only a failed lookup starts it again.
    Timer11->disable();
    showMessageLater(kEnterNumber);
    Label164->setEnabled(true);
    Label164->setClickable(true);
    Edit2->setFocus();
}

bool TForm7::showCardTicket(int card)
{
    const DealtCard &dealt = m_state.cards[size_t(card - 1)];
    // Tickets without a picture of their own show the default one from Image30.
    QImage picture = Image30->image();
    if (hasOwnPicture(dealt.ticket)) {
        const StepResult<QImage> own = fetchPictureStep(m_services, dealt.ticket.pictureAddress,
                                                        m_services.programFilePath(QStringLiteral("fon_special.png")));
        // On failure, only the message changes. The ticket shown before, and ticketCard, stay as
        // they were.
        if (!own) {
            showStepFailure(own.failure, QStringLiteral("Ошибка подключения. 142/94."),
                            [this](const QString &text) { showMessage(text); });
            return false;
        }
        picture = *own;
    }
    Image1->setImage(picture);
    // The number entry, if it was open, is put back as "Отказаться" leaves it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_loadFrame, Label164, m_refuseFrame, Label165, Edit2})
        w->hide();
    Edit2->clear();
    Timer11->disable();
    m_messageStep->disable();
    fill(Panel2, kDenim);

    // Recorded only once the picture is in. This is the card whose frame turns lime on
    // confirmation.
    m_state.ticketCard = card;
    Panel2->hide();
    Panel3->show();
    showTicketNumber(dealt.caption);
    fillTicketGrid(dealt.ticket);
    Label82->setText(kChooseThisTicket);
    Label82->setClickable(true);
    Label82->show();
    return true;
}

void TForm7::showTicketNumber(const QString &caption)
{
    Label79->setText(caption);
    Label80->setText(caption);
    // Drops the "№ " of the caption, so ticketNumber holds the number alone.
    m_state.ticketNumber = caption.mid(2);
}

void TForm7::fillTicketGrid(const TicketFile &ticket)
{
    m_state.ticket = ticketCells(ticket);
    // Clearing the crossed-out marks here means a ticket can be swapped before confirming without
    // leftover matches.
    m_state.matched = {};
    for (int r = 0; r < kTicketRows; ++r) {
        for (int k = 0; k < kTicketColumns; ++k) {
            const QChar c = m_state.ticket[size_t(r)][size_t(k)];
            Shape *cell = m_ticketCells[size_t(r)][size_t(k)];
            cell->setText(c.isNull() ? QString() : QString(c));
            // Cells where IsAlphabet32Letter holds are white with black text. Blanks and any other
            // characters are silver with grey text.
            const bool letter = IsAlphabet32Letter(c);
            cell->setBrushColor(letter ? kWhite : kSilver);
            cell->setTextColor(letter ? kBlack : kGray);
        }
    }
}

// ---- Number entry ---------------------------------------------------------

void TForm7::Label164Click()
{
    // Return in the box reaches this handler too. The checks drop a press while a lookup is
    // running or the entry is closed.
    if (!Label164->isClickable() || !Label164->isEnabled() || Edit2->isHidden())
        return;
    // Turned off until this lookup ends, so a repeated Return cannot start a second fetch.
    Label164->setClickable(false);
    Label164->setEnabled(false);
    const QString typed = Edit2->text();
    // Only digits are looked up: no typed text names a file outside trial/.
    // A failed fetch or read counts as not found.
    std::optional<TicketFile> ticket;
    if (isLookupNumber(typed)) {
        const StepResult<QStringList> lines =
            fetchTextStep(m_services, m_services.contentAddress(ticketPath(typed + QStringLiteral(".txt"))),
                          m_services.programFilePath(QStringLiteral("ticket.txt")));
        if (lines)
            ticket = typedTicket(typed, *lines);
    }
    // Every path out of the lookup turns the load button back on, through this lambda or through
    // the not-found callback.
    const auto loadAgain = [this] {
        Label164->setClickable(true);
        Label164->setEnabled(true);
    };
    // "Not found" appears 200 ms later. Only then is the box cleared, the button turned back on
    // and Timer11 started, which asks for a number again.
    if (!ticket) {
        showMessageLater(kNotFound, [this, loadAgain] {
            Edit2->clear();
            loadAgain();
            Timer11->start();
        });
        return;
    }
    QImage picture = Image30->image();
    // A number whose first character is "3" or above gets its own picture. Lower numbers use the
    // default. typed is not empty here, because isLookupNumber accepted it.
    if (typed[0] >= u'3') {
        const StepResult<QImage> own = fetchPictureStep(m_services, ticket->pictureAddress,
                                                        m_services.programFilePath(QStringLiteral("oblojka.png")));
        if (!own) {
            // A failed picture fetch leaves card 1 and the shown ticket unchanged and lets the
            // player try again.
            showMessage(QStringLiteral("Ошибка подключение 111/1. "));
            loadAgain();
            return;
        }
        picture = *own;
    }
    // The number entry card keeps its kind and caption. Only its ticket is replaced, and
    // ticketCard becomes 1.
    DealtCard &card = m_state.cards[0];
    card.ticket = *ticket;
    Image1->setImage(picture);
    fillTicketGrid(*ticket);
    m_state.ticketCard = 1;
    Timer11->disable();
    m_messageStep->disable();
    Panel2->hide();
    Panel3->show();
    showTicketNumber(QStringLiteral("№ ") + typed);
    Label82->setText(kChooseThisTicket);
    Label82->setClickable(true);
    Label82->show();
    loadAgain();
}

void TForm7::Timer11Timer()
{
    // Does nothing once the entry is closed, since a number may have loaded meanwhile.
    if (Edit2->isHidden())
        return;
    showMessageLater(kEnterNumber);
}

void TForm7::Label165Click()
{
    // Hides the number entry and puts card 1, Panel2 and the refuse button back in their resting
    // colours.
    for (QWidget *w : std::initializer_list<QWidget *>{m_loadFrame, Label164, m_refuseFrame, Label165, Edit2})
        w->hide();
    Edit2->clear();
    m_refuseFrame->setBrushColor(kWhite);
    Label165->setTextColor(kBlack);
    setCardFrame(1, kWhite);
    fill(Panel2, kDenim);
    Timer11->disable();
    showMessageLater(kChooseTicket);
}

// ---- Confirmation and trees -----------------------------------------------

void TForm7::Label82Click()
{
    // Label82 also shows later prompts. Only a shown ticket makes it clickable.
    if (!Label82->isClickable())
        return;
    Label82->setClickable(false);
    // A ticket confirmed from a deal that failed part-way is this game's
    // ticket: neither F2 nor the next show deals again.
    m_dealFailed = false;
    Label82->setText(QStringLiteral("Выберите своё любимое дерево."));
    for (Label *card : m_cardLabels)
        card->setClickable(false);
    // The cards are no longer clickable, so the hover handlers leave the lime frame alone.
    setCardFrame(m_state.ticketCard, kLime);
    // The first column appears at once. cascadeTick shows the other two.
    m_treePanels[0]->move(kTreeColumnX[0], kAreaPlace.y());
    m_treePanels[0]->show();
    m_cascadeStep->start();
    // Logs the number without the "№ " of the caption.
    log(QStringLiteral("Trial.Ticket=") + Label79->text().mid(2), 1);
}

void TForm7::cascadeTick(int count)
{
    // Tree labels become clickable only once all three columns are shown.
    const int t = count; // the second column at the first tick, the third at the second
    m_treePanels[size_t(t)]->move(kTreeColumnX[t], kAreaPlace.y());
    m_treePanels[size_t(t)]->show();
    if (t < kTrees - 1)
        return;
    m_cascadeStep->disable();
    for (Label *label : m_treeLabels)
        label->setClickable(true);
}

void TForm7::treeEntered(int tree)
{
    // The overlay shows only while trees can be chosen, so a chosen tree's column stays plain.
    if (m_treeLabels[size_t(tree - 1)]->isClickable())
        m_treeOverlays[size_t(tree - 1)]->show();
}

void TForm7::treeLeft(int tree)
{
    if (m_treeLabels[size_t(tree - 1)]->isClickable())
        m_treeOverlays[size_t(tree - 1)]->hide();
}

void TForm7::Label83Click(int tree)
{
    if (!m_treeLabels[size_t(tree - 1)]->isClickable())
        return;
    log(QStringLiteral("Trial.Tree=") + QString::number(tree), 1);
    const TreeRules &rules = m_state.trees[size_t(tree - 1)];
    const TreeColor &color = rules.color;
    // The strip takes the tree's red, green and blue values.
    Shape117->setBrushColor(QColor(color.red, color.green, color.blue));
    Label108->setText(rules.description);
    for (Label *label : m_treeLabels)
        label->setClickable(false);
    m_state.treeNumber = tree;
    for (int t = 1; t <= kTrees; ++t) {
        if (t != tree)
            m_treePanels[size_t(t - 1)]->hide();
    }
    // Row bonuses are reset for the game about to start. Bonus counts are set later, in
    // showHashList.
    m_state.rowAwarded = {};
    // The ticks read m_pendingTree. The first tick comes 500 ms after the click.
    m_pendingTree = tree;
    m_treeChoiceStep->setInterval(500);
    m_treeChoiceStep->start();
}

// Trees 1 and 2 go to the right-hand place: 500 ms after the click the
// column hides, 200 ms later it shows there. Tree 3 stays where it is.
void TForm7::treeChoiceTick(int count)
{
    // For tree 3, the first tick goes straight to the hash list. For tree 1 or 2, the first tick
    // hides the column and sets 200 ms, and the second moves it to x 732 and shows it.
    QWidget *column = m_treePanels[size_t(m_pendingTree - 1)];
    if (count == 1 && m_pendingTree != kTrees) {
        column->hide();
        m_treeChoiceStep->setInterval(200);
        return;
    }
    if (count == 2) {
        column->move(kTreeColumnX[kTrees - 1], kAreaPlace.y());
        column->show();
    }
    m_treeChoiceStep->disable();
    showHashList();
}

void TForm7::showHashList()
{
    // Timer3 draws the hashes on its step. The list rows are hidden until it fills them.
    Panel8->move(kAreaPlace);
    Panel8->show();
    Label82->setText(QStringLiteral("Выберите один из хешей."));
    Timer3->start();
    for (int b = 0; b < kBonuses; ++b)
        m_bonusLabels[size_t(b)]->setToolTip(kBonusHints[b]);
    const TreeRules &rules = m_state.trees[size_t(m_pendingTree - 1)];
    // Each counter is either the tree's count or, after the console's command, the unlimited
    // count.
    for (int b = 0; b < kBonuses; ++b)
        m_state.bonusLeft[size_t(b)] = m_state.unlimitedBonuses ? kUnlimitedBonusUses : rules.bonusCounts[size_t(b)];
    m_state.rowBonusAmount = rules.rowBonus;
    for (int b = 0; b < kBonuses; ++b) {
        m_bonusCounters[size_t(b)]->setText(QString::number(m_state.bonusLeft[size_t(b)]));
        m_bonusCounters[size_t(b)]->show();
        m_bonusCircles[size_t(b)]->show();
    }
}

// ---- Hashes ---------------------------------------------------------------

void TForm7::setHashRowStyle(int hash, const QColor &pen, const QColor &fill, const QColor &text, bool bold)
{
    // An invalid fill leaves the brush as it is. Hover passes QColor(), so a played hash's silver
    // row survives pointing.
    for (Shape *frame : {m_hashNumberFrames[size_t(hash - 1)], m_hashTextFrames[size_t(hash - 1)]}) {
        frame->setPenColor(pen);
        if (fill.isValid())
            frame->setBrushColor(fill);
    }
    for (Label *label : {m_hashNumbers[size_t(hash - 1)], m_hashTexts[size_t(hash - 1)]}) {
        label->setTextColor(text);
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
}

void TForm7::Timer3Timer()
{
    // Runs once per game. The hashes are drawn and every list row, review row and console line is
    // filled before a hash can be picked.
    m_state.status = TrialStatus::ChoosingHash;
    log(QStringLiteral("Trial.HashesAre:"), 1);
    m_state.hashes = generateHashes(m_services.random());
    for (int h = 1; h <= kHashes; ++h) {
        const HashDraw &hash = m_state.hashes[size_t(h - 1)];
        setHashRowStyle(h, kPlatinum, kWhite, kBlack, false);
        m_hashNumbers[size_t(h - 1)]->setText(QString::number(h));
        // The digest is MD5 text, read as Latin-1.
        m_hashTexts[size_t(h - 1)]->setText(QString::fromLatin1(hash.digest));
        for (QWidget *w : std::initializer_list<QWidget *>{m_hashNumberFrames[size_t(h - 1)],
                                                           m_hashTextFrames[size_t(h - 1)],
                                                           m_hashNumbers[size_t(h - 1)], m_hashTexts[size_t(h - 1)]})
            w->show();
        m_hashNumbers[size_t(h - 1)]->setClickable(true);
        m_hashTexts[size_t(h - 1)]->setClickable(true);
        // The review's letter cells get their letters now. Their colours stay in the reset state
        // until moves paint them.
        for (int j = 0; j < kMoves; ++j)
            m_reviewLabels[size_t(h - 1)][size_t(j)]->setText(QString(hash.letters[j]));
        m_reviewNumbers[size_t(h - 1)]->setText(QString::number(h));
        m_reviewHashTexts[size_t(h - 1)]->setText(QString::fromLatin1(hash.digest));
        m_reviewSources[size_t(h - 1)]->setText(hash.source);
        log(QStringLiteral("%1. %2").arg(h).arg(hash.source), 2);
        log(QStringLiteral("   ") + QString::fromLatin1(hash.digest), 1);
        if (h != kHashes)
            log(QStringLiteral(" "), 1);
    }
    // hashLetters takes the ninth hash's letters.
    m_state.hashLetters = m_state.hashes[kHashes - 1].letters;
    m_state.move = 1;
}

void TForm7::Label88MouseEnter(int hash)
{
    // Hover styling applies only while the list is open for a choice.
    if (m_hashTexts[size_t(hash - 1)]->isClickable())
        setHashRowStyle(hash, kBlack, QColor(), kSkyBlue, true);
}

void TForm7::Label88MouseLeave(int hash)
{
    if (m_hashTexts[size_t(hash - 1)]->isClickable())
        setHashRowStyle(hash, kPlatinum, QColor(), kBlack, false);
}

void TForm7::Label88Click(int hash)
{
    if (!m_hashTexts[size_t(hash - 1)]->isClickable())
        return;
    log(QStringLiteral("Trial.Hash=") + QString::number(hash), 1);
    m_state.chosenHash = hash;
    for (int h = 0; h < kHashes; ++h) {
        m_hashNumbers[size_t(h)]->setClickable(false);
        m_hashTexts[size_t(h)]->setClickable(false);
    }
    setHashRowStyle(hash, kBlack, kLightAqua, kBlack, true);
    // Move 1 means the game's first choice. Otherwise this is a change after the notice, and bonus
    // 2's counter is logged with it.
    if (m_state.move == 1) {
        Label82->setText(QStringLiteral("Начинаем игру!"));
    } else {
        Label82->setText(QStringLiteral("Хэш изменён. Игра продолжается."));
        log(QStringLiteral("Trial.Bonus2.Left=") + QString::number(m_state.bonusLeft[1]), 2);
    }
    Label199->setText(QString::fromLatin1(m_state.hashes[size_t(hash - 1)].digest));
    // Timer4 opens the board a second later. The status becomes Playing only then, so Space does
    // nothing in between.
    Timer4->start();
    // A silver row marks a hash that has been in play in this game.
    m_state.hashes[size_t(hash - 1)].played = true;
    // Setting played keeps this hash out of later notices and hash lists. The silver mark follows
    // 50 ms after the light-aqua selection.
    m_hashMarkStep->start();
}

void TForm7::Timer4Timer()
{
    Panel9->move(kAreaPlace);
    Panel9->show();
    Panel8->hide();
    // The cursor cell starts blinking once the board is open.
    Timer5->start();
    m_state.status = TrialStatus::Playing;
}

// The cell of the next move blinks: silver on odd counts, orange on even.
void TForm7::Timer5Timer(int count)
{
    const int row = m_state.cursorY;
    const int column = m_state.cursorX;
    // After the last move the cursor is at (1, 8), outside the grid, and the blinking stops for
    // good.
    if (row < 1 || row > kTicketRows || column < 1 || column > kTicketColumns) {
        Timer5->disable();
        return;
    }
    // Board frames are indexed by the 1-based row and column, because row 0 and column 0 are
    // headers.
    m_boardFrames[size_t(row)][size_t(column)]->setBrushColor(count % 2 == 1 ? kSilver : kOrange);
}

// ---- Moves ----------------------------------------------------------------

void TForm7::showBonusState(int bonus, int state)
{
    // Lifeline state 0 is at rest, 1 is pointed at, and 2 is used up.
    m_bonusPictures[size_t(bonus - 1)]->setImage(m_lifelines[size_t(bonus - 1)][size_t(state)]);
}

// The counters show the uses left; one that reaches 0 hides with its circle.
// A counter the console's command raises again stays hidden.
void TForm7::refreshBonusCounters()
{
    for (int b = 0; b < kBonuses; ++b) {
        const int left = m_state.bonusLeft[size_t(b)];
        m_bonusCounters[size_t(b)]->setText(QString::number(left));
        if (left == 0) {
            m_bonusCounters[size_t(b)]->hide();
            m_bonusCircles[size_t(b)]->hide();
        }
    }
}

void TForm7::makeMove()
{
    // A move that is not allowed returns nothing, and the key press does nothing.
    const std::optional<MoveOutcome> outcome = playMove(m_state);
    if (!outcome)
        return;
    const size_t row = size_t(outcome->row);
    const size_t column = size_t(outcome->column);
    // The cell just played turns white with the drawn letter. Timer5 then blinks the next cell.
    m_boardFrames[row][column]->setBrushColor(kWhite);
    m_boardLabels[row][column]->setText(QString(outcome->letter));
    m_boardLabels[row][column]->show();
    if (outcome->match) {
        // Ticket cells are 0-based while the board is 1-based, hence the minus 1.
        Shape *cell = m_ticketCells[row - 1][column - 1];
        auto *mark = new Picture(Panel1);
        mark->setImage(m_crossed);
        // The cross sits 1 pixel up and left of the cell, at the picture's own size. It lets the
        // mouse through, and is kept so Timer8 can delete it.
        mark->setGeometry(QRect(cell->pos() - QPoint(1, 1), m_crossed.size()));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->show();
        m_matchMarks.push_back(mark);
        cell->setTextColor(kMatchedInk);
        // The row of a match turns pink; its blank cells stay silver.
        for (Shape *other : m_ticketCells[row - 1]) {
            // Only white cells turn pink, so blanks (silver) and cells already pink stay as they
            // are.
            if (other->brushColor() == kWhite)
                other->setBrushColor(kBlush);
        }
    }
    // The review shows, per hash, the move played and where it would have matched.
    for (int h = 0; h < kHashes; ++h) {
        // Column move - 1 of each hash's review row is painted, so move 10 paints index 9.
        Shape *frame = m_reviewFrames[size_t(h)][size_t(outcome->move - 1)];
        Label *letter = m_reviewLabels[size_t(h)][size_t(outcome->move - 1)];
        switch (outcome->review[size_t(h)]) {
        case ReviewMark::WouldMatch:
            frame->setBrushColor(kLime);
            letter->setTextColor(kBlack);
            break;
        case ReviewMark::InPlay:
            frame->setBrushColor(kOrange);
            letter->setTextColor(kWhite);
            break;
        case ReviewMark::Other:
            frame->setBrushColor(kGray);
            letter->setTextColor(kWhite);
            break;
        }
    }
    // Lines go to the console in the order playMove wrote them.
    for (const TrialLogLine &line : outcome->log)
        log(line.text, int(line.kind));
    // Bonus 3's picture shows the tree's bonus picture. Timer7 puts back the resting or used-up
    // picture 2222 ms later.
    if (outcome->rowBonus.paid) {
        const int tree = m_state.treeNumber;
        m_bonusPictures[2]->setImage(m_treeBonusPictures[size_t(tree - 1)]);
        // With the last use spent, the picture can no longer be pointed at.
        if (m_state.bonusLeft[2] == 0)
            m_bonusLabels[2]->setClickable(false);
        Timer7->start();
    }
    refreshBonusCounters();
    Label82->setText(outcome->prompt);
    // The notice opens after the prompt is set. A game end comes last, and after move 63 there is
    // no notice.
    if (outcome->notice.notice)
        openNotice();
    if (outcome->end)
        finishGame(*outcome->end);
}

void TForm7::Timer7Timer()
{
    // With uses left, the resting picture returns. With none, the used-up picture shows and the
    // label hides, so pointing no longer changes it.
    if (m_state.bonusLeft[2] != 0) {
        showBonusState(3, 0);
    } else {
        showBonusState(3, 2);
        m_bonusLabels[2]->hide();
    }
}

// The notice takes the board's place until the player answers it.
void TForm7::openNotice()
{
    // With its last use spent by this notice, bonus 1 shows its used-up picture and stops reacting
    // to the pointer.
    if (m_state.bonusLeft[0] == 0) {
        showBonusState(1, 2);
        m_bonusLabels[0]->hide();
    }
    // The notice takes the board's place. The board is hidden, so its letters and blinking are out
    // of view.
    Panel7->move(Panel9->pos());
    Panel9->hide();
    Panel7->show();
    Label158->setClickable(true);
}

void TForm7::Label158Click()
{
    // Acts only on an open notice. The status leaves Notice here, so a second click does nothing.
    if (!Label158->isClickable() || m_state.status != TrialStatus::Notice)
        return;
    Label158->setClickable(false);
    m_changeFrame->setBrushColor(kWhite);
    Label158->setTextColor(kBlack);
    // Space does nothing while the list is open. Picking a hash goes through Label88Click, whose
    // Timer4 restores Playing.
    m_state.status = TrialStatus::ChoosingHash;
    Panel8->move(Panel7->pos());
    Panel8->show();
    Panel7->hide();
    // Hashes not yet played are offered again; silver rows stay as they are.
    for (int h = 1; h <= kHashes; ++h) {
        // Played hashes stay silver and cannot be clicked. The hash in play is among them.
        if (m_state.hashes[size_t(h - 1)].played)
            continue;
        setHashRowStyle(h, kPlatinum, kWhite, kBlack, false);
        m_hashNumbers[size_t(h - 1)]->setText(QString::number(h));
        m_hashNumbers[size_t(h - 1)]->setClickable(true);
        m_hashTexts[size_t(h - 1)]->setClickable(true);
    }
}

void TForm7::Label159Click()
{
    // Keeping the hash returns straight to the board. The bonus 1 use stays spent.
    if (m_state.status != TrialStatus::Notice)
        return;
    m_state.status = TrialStatus::Playing;
    Label158->setClickable(false);
    m_keepFrame->setBrushColor(kWhite);
    Label159->setTextColor(kBlack);
    Panel9->move(Panel7->pos());
    Panel9->show();
    Panel7->hide();
}

void TForm7::Timer10Timer()
{
    // A second command returns no lines and leaves the counts alone.
    for (const TrialLogLine &line : activateUnlimitedBonuses(m_state))
        log(line.text, int(line.kind));
    // Only the texts change. A counter hidden at 0 stays hidden, as refreshBonusCounters leaves
    // it.
    for (int b = 0; b < kBonuses; ++b)
        m_bonusCounters[size_t(b)]->setText(QString::number(m_state.bonusLeft[size_t(b)]));
}

void TForm7::finishGame(const GameEnd &end)
{
    // Stops the blinking and any pending bonus 2 fill.
    Timer5->disable();
    // There is no next move to offer letters for.
    Timer12->disable();
    // Bonus 2 cannot be opened again until Timer8 resets it for the next game.
    m_bonusLabels[1]->setClickable(false);
    // The review link shows only now.
    m_sourceFrame->show();
    Label137->show();
    if (m_prizeWindow)
        m_prizeWindow->showAmounts(end.winningsText, end.totalText, end.million);
    Label82->setText(end.prompt);
    // The prize window shows 500 ms later. startNewGame waits for it.
    Timer9->start();
}

void TForm7::Timer9Timer()
{
    if (!m_prizeWindow)
        return;
    // Application-modal: no other window takes input while the prizes are shown.
    m_prizeWindow->setWindowModality(Qt::ApplicationModal);
    m_prizeWindow->show();
}

// ---- New game -------------------------------------------------------------

void TForm7::startNewGame()
{
    // A deal that failed is dealt again: the game it was for is still to
    // be played, and the run's total with it.
    if (m_state.status == TrialStatus::ChoosingTicket && m_dealFailed) {
        // F2 after a failed deal deals the same game again. The game number and total do not
        // change.
        Timer2->enable();
        return;
    }
    // F2 at any other time, mid-game or during the review, is ignored.
    if (m_state.status != TrialStatus::GameOver)
        return;
    // The ended game's prize window comes first: the next game starts once
    // it has been shown and closed, never under it.
    if (Timer9->isEnabled() || (m_prizeWindow && m_prizeWindow->isVisible()))
        return;
    // The status changes at once, so a second F2 is ignored until the new game ends.
    m_state.status = TrialStatus::StartingNewGame;
    // The game number rises before Timer8 logs the new game's start line.
    ++m_state.gameNumber;
    Panel3->hide();
    Timer8->start();
}

// Everything of the last game goes; the trees and pictures stay loaded.
void TForm7::Timer8Timer()
{
    // A row bonus's picture still on show belongs to the game that ended.
    Timer7->disable();
    // The number entry's buttons and box go back to their resting, hidden state.
    m_refuseFrame->setBrushColor(kWhite);
    Label165->setTextColor(kBlack);
    for (QWidget *w : std::initializer_list<QWidget *>{m_loadFrame, Label164, m_refuseFrame, Label165, Edit2})
        w->hide();
    Edit2->clear();
    Label164->setEnabled(true);
    Label164->setClickable(true);
    fill(Panel2, kDenim);
    Panel2->show();
    Panel9->hide();
    Panel8->hide();
    for (QWidget *column : m_treePanels)
        column->hide();

    // A line of 47 stars separates the games in the console.
    log(QStringLiteral("*").repeated(47), 1);
    log(QStringLiteral("Trial.Game%1.Start").arg(m_state.gameNumber), 3);
    showMessage(kNewTicket);
    Label82->setText(QString());

    // The crosses are the only widgets made during a game, and they are deleted here.
    for (Picture *mark : m_matchMarks)
        delete mark;
    m_matchMarks.clear();
    // Texts and colours are reset. Visibility is left to the next deal.
    for (int n = 1; n <= kCards; ++n) {
        m_cardLabels[size_t(n - 1)]->setText(QString());
        setCardFrame(n, kWhite);
    }
    for (const auto &row : m_ticketCells) {
        for (Shape *cell : row) {
            cell->setBrushColor(kSilver);
            cell->setText(QString());
            cell->setTextColor(kBlack);
        }
    }
    // Only the playing cells are reset. The navy headers keep their numbers and colours.
    for (int r = 1; r <= kTicketRows; ++r) {
        for (int c = 1; c <= kTicketColumns; ++c) {
            m_boardLabels[size_t(r)][size_t(c)]->setTextColor(kBlack);
            m_boardLabels[size_t(r)][size_t(c)]->hide();
            m_boardFrames[size_t(r)][size_t(c)]->setBrushColor(kSilver);
        }
    }
    resetReviewCells();
    m_sourceFrame->hide();
    Label137->hide();
    for (int h = 0; h < kHashes; ++h) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_hashNumberFrames[size_t(h)], m_hashTextFrames[size_t(h)],
                                                           m_hashNumbers[size_t(h)], m_hashTexts[size_t(h)]})
            w->hide();
    }
    // Every bonus returns to picture state 0 and its label shows again. Only bonus 2's label is
    // clickable. The counters come back in showHashList.
    for (int b = 1; b <= kBonuses; ++b) {
        showBonusState(b, 0);
        m_bonusLabels[size_t(b - 1)]->show();
        m_bonusLabels[size_t(b - 1)]->setClickable(b == 2);
    }

    // These are per-game fields. The run's total, the game number, the trees, the bonus counts and
    // the unlimited flag are kept.
    m_state.ticketCard = 0;
    m_state.treeNumber = 0;
    m_state.hashLetters.clear();
    m_state.chosenHash = 0;
    m_state.matches = 0;
    m_state.lines = 0;
    m_state.lastMatchRow = 0;
    m_state.winnings = 0;
    m_state.move = 1;
    m_state.cursorX = 1;
    m_state.cursorY = 1;
    m_state.ticketNumber.clear();
    m_state.ticket = {};
    m_state.matched = {};
    m_state.hashes = {};
    // The new game's cards are dealt.
    Timer2->start();
}

// ---- Letters of the next move ---------------------------------------------

void TForm7::createBonus2Dialog()
{
    // Made after the board, and raised when opened, so it shows over the board.
    Panel11 = newPanel(this, "Panel11", QRect(375, 172, 339, 249));
    fill(Panel11, kSteelBlue);
    Label177 = named(newLabel(Panel11, QStringLiteral("Перед Вами буквы следующего хода. Выберите одну из них."),
                              uiFont(15, true), kBlack),
                     "Label177");
    Label177->setWordWrap(true);
    Label177->setGeometry(12, 14, 315, 60);
    Label181 = named(newLabel(Panel11,
                              QStringLiteral("К сожалению, в данный момент этот бонус не может быть использован."),
                              uiFont(15, true), kBlack),
                     "Label181");
    Label181->setWordWrap(true);
    Label181->setGeometry(12, 60, 315, 90);
    Label181->hide();
    // Nine tiles on a 35-pixel pitch, so tile 9 starts at x 292.
    for (int k = 0; k < kHashes; ++k) {
        const QRect place(12 + k * 35, 100, 33, 33);
        auto *frame = new Shape(Panel11);
        frame->setKind(Shape::Kind::RoundRect);
        frame->setGeometry(place);
        frame->setPenColor(kGray);
        frame->setBrushColor(kWhite);
        frame->setObjectName(QStringLiteral("bonus2_%1").arg(k + 1));
        Label *letter = newLabel(Panel11, QString(), uiFont(20, true), kBlack);
        letter->setGeometry(place);
        letter->setObjectName(QStringLiteral("bonus2lb_%1").arg(k + 1));
        letter->setClickable(true);
        // A hidden label holds each tile's hash number. Hover compares it with bonus2Pick so the
        // picked tile keeps its colour.
        Label *number = newLabel(Panel11, QString(), uiFont(10), kBlack);
        number->setObjectName(QStringLiteral("bonus2n_%1").arg(k + 1));
        number->hide();
        m_bonus2Frames[size_t(k)] = frame;
        m_bonus2Letters[size_t(k)] = letter;
        m_bonus2Numbers[size_t(k)] = number;
        connect(letter, &Label::clicked, this, [this, k] { bonus2TileClick(k); });
        connect(letter, &Label::entered, this, [this, k] {
            if (m_bonus2Numbers[size_t(k)]->text() != QString::number(m_state.bonus2Pick))
                m_bonus2Frames[size_t(k)]->setBrushColor(kPaleTeal);
        });
        connect(letter, &Label::left, this, [this, k] {
            if (m_bonus2Numbers[size_t(k)]->text() != QString::number(m_state.bonus2Pick))
                m_bonus2Frames[size_t(k)]->setBrushColor(kWhite);
        });
    }
    // The confirm button, Label178, is shown only when the offer is not refused. The cancel
    // button, Label179, always shows.
    Label178 = newButton(Panel11, "Label178", QStringLiteral("Подтвердить"), QRect(28, 196, 136, 32), m_confirmFrame);
    Label179 = newButton(Panel11, "Label179", QStringLiteral("Отмена"), QRect(175, 196, 136, 32), m_cancelFrame);
    for (auto [label, frame] : {std::pair{Label178, m_confirmFrame}, std::pair{Label179, m_cancelFrame}}) {
        label->setClickable(true);
        paintOnHover(label, frame, kLightAqua, kDenim);
    }
    connect(Label178, &Label::clicked, this, &TForm7::Label178Click);
    connect(Label179, &Label::clicked, this, &TForm7::Label179Click);
    Panel11->hide();
}

void TForm7::Label107Click()
{
    Label *label = m_bonusLabels[1];
    // Opens only while Playing with a use left. The status then leaves Playing, so Space does
    // nothing with the dialog open.
    if (!label->isClickable() || m_state.bonusLeft[1] == 0 || m_state.status != TrialStatus::Playing)
        return;
    // Unclickable until closeBonus2 runs, so the dialog cannot be opened twice.
    label->setClickable(false);
    m_state.status = TrialStatus::SecondBonus;
    Panel11->raise();
    Panel11->show();
    // The tiles are filled 45 ms after opening.
    Timer12->start();
}

// The nine hashes' letters for the next move, shuffled; with a letter twice
// among them the bonus cannot be used now, and only "Отмена" is offered.
void TForm7::Timer12Timer()
{
    // -1 means no tile picked yet, 0 means the offer was refused, and 1..9 is the picked hash.
    m_state.bonus2Pick = -1;
    const Bonus2Offer offer = bonus2Offer(m_state, m_services.random());
    for (int k = 0; k < kHashes; ++k) {
        // A refused offer after the last move has no tiles, so every tile gets a blank letter and
        // hash 0.
        const Bonus2Tile tile = k < offer.tiles.size() ? offer.tiles[k] : Bonus2Tile{};
        m_bonus2Letters[size_t(k)]->setText(tile.letter.isNull() ? QString() : QString(tile.letter));
        m_bonus2Letters[size_t(k)]->setTextColor(kBlack);
        m_bonus2Numbers[size_t(k)]->setText(QString::number(tile.hash));
        m_bonus2Frames[size_t(k)]->setBrushColor(kWhite);
        m_bonus2Frames[size_t(k)]->setVisible(!offer.refused);
        m_bonus2Letters[size_t(k)]->setVisible(!offer.refused);
    }
    Label177->setVisible(!offer.refused);
    Label181->setVisible(offer.refused);
    m_confirmFrame->setVisible(!offer.refused);
    Label178->setVisible(!offer.refused);
    m_cancelFrame->show();
    Label179->show();
    // 0 tells Label179Click that the bonus could not be used, so closing spends no use.
    if (offer.refused)
        m_state.bonus2Pick = 0;
}

void TForm7::bonus2TileClick(int place)
{
    if (m_state.status != TrialStatus::SecondBonus)
        return;
    for (int k = 0; k < kHashes; ++k) {
        m_bonus2Frames[size_t(k)]->setBrushColor(kWhite);
        m_bonus2Letters[size_t(k)]->setTextColor(kBlack);
    }
    m_bonus2Frames[size_t(place)]->setBrushColor(kLightAqua);
    m_bonus2Letters[size_t(place)]->setTextColor(kDeepInk);
    // The pick is the hash number of the tile, not its place after the shuffle.
    m_state.bonus2Pick = m_bonus2Numbers[size_t(place)]->text().toInt();
}

void TForm7::Label178Click()
{
    // Needs a picked hash. It is ignored while the close step is pending, so a double click
    // neither logs nor switches twice.
    if (m_state.status != TrialStatus::SecondBonus || m_state.bonus2Pick < 1 || m_bonus2CloseStep->isEnabled())
        return;
    const int n = m_state.bonus2Pick;
    log(QStringLiteral("Trial.Hash=") + QString::number(n), 1);
    m_state.chosenHash = n;
    // The picked hash is in play from the next move on, and is marked played like a hash picked
    // from the list.
    m_state.hashes[size_t(n - 1)].played = true;
    setHashRowStyle(n, kBlack, kSilver, kBlack, true);
    Label82->setText(QStringLiteral("Хэш изменён. Игра продолжается."));
    Label199->setText(QString::fromLatin1(m_state.hashes[size_t(n - 1)].digest));
    // Closing 150 ms later spends the use.
    m_bonus2CloseStep->start();
}

void TForm7::Label179Click()
{
    // Only while the dialog is open and not already closing. Cancelling after opening without a
    // pick (-1) still spends a use.
    if (m_state.status != TrialStatus::SecondBonus || m_bonus2CloseStep->isEnabled())
        return;
    // Opening the dialog costs a use, unless the bonus could not be used.
    closeBonus2(m_state.bonus2Pick != 0);
}

void TForm7::closeBonus2(bool spendUse)
{
    Panel11->hide();
    int &left = m_state.bonusLeft[1];
    // The count never goes below 0, even with a spend requested.
    if (spendUse && left > 0)
        --left;
    Label *label = m_bonusLabels[1];
    // Turned back on first. With no uses left it is hidden and turned off again below.
    label->setClickable(true);
    if (left == 0) {
        showBonusState(2, 2);
        m_bonusCounters[1]->hide();
        m_bonusCircles[1]->hide();
        label->hide();
        label->setClickable(false);
    }
    m_bonusCounters[1]->setText(QString::number(left));
    log(QStringLiteral("Trial.Bonus2.Left=") + QString::number(left), 2);
    // Play continues with whatever hash is now chosen.
    m_state.status = TrialStatus::Playing;
}

// ---- Review ---------------------------------------------------------------

void TForm7::createReview()
{
    // The source link at the foot of the board. finishGame shows it.
    m_sourceFrame = new Shape(Panel9);
    m_sourceFrame->setKind(Shape::Kind::RoundRect);
    m_sourceFrame->setGeometry(86, 410, 181, 21);
    m_sourceFrame->setPenColor(kNavy);
    m_sourceFrame->setBrushColor(kWhite);
    Label137 = named(newLabel(Panel9, QStringLiteral("посмотреть исходник"), uiFont(12, true), kNavy), "Label137");
    Label137->setGeometry(m_sourceFrame->geometry());
    Label137->setClickable(true);
    connect(Label137, &Label::clicked, this, &TForm7::Label137Click);
    m_sourceFrame->hide();
    Label137->hide();

    // The review covers most of the window. It is made last and raised when opened.
    Panel10 = newPanel(this, "Panel10", QRect(14, 8, 892, 505));
    fill(Panel10, kSilver);
    // Each hash has one letter for frame names and the next letter for label names: hash 1 uses
    // "a" and "b", hash 2 uses "c" and "d".
    static const char kFrameLetters[] = "acegikmoqsuwy";
    static const char kLabelLetters[] = "bdfhjlnprtvxz";
    const QFont font = uiFont(12, true);
    const QFont cellFont = uiFont(10, true);
    for (int h = 0; h < kHashes; ++h) {
        const int top = 24 + 48 * h;
        Label *number = newLabel(Panel10, QString::number(h + 1), font, kBlack);
        number->setGeometry(14, top - 2, 36, 20);
        auto *box = new Shape(Panel10);
        box->setGeometry(56, top - 2, 297, 20);
        box->setPenColor(kGray);
        box->setBrushColor(kWhite);
        Label *digest = newLabel(Panel10, QString(), uiFont(12), kBlack);
        digest->setGeometry(box->geometry());
        Label *source = newLabel(Panel10, QString(), font, kBlack);
        source->hide();
        Label *link = newLabel(Panel10, QStringLiteral("Копировать исх.строку"), font, kBlack, Qt::AlignLeft | Qt::AlignVCenter);
        link->setGeometry(370, top - 2, 200, 20);
        link->setObjectName(QStringLiteral("Label%1").arg(140 + h));
        link->setClickable(true);
        connect(link, &Label::clicked, this, [this, h] { copySource(h + 1); });
        connect(link, &Label::entered, this, [link] {
            link->setTextColor(kWhite);
            link->setUnderlined(true);
        });
        connect(link, &Label::left, this, [link] {
            link->setTextColor(kBlack);
            link->setUnderlined(false);
        });
        m_reviewNumbers[size_t(h)] = number;
        m_reviewHashTexts[size_t(h)] = digest;
        m_reviewSources[size_t(h)] = source;
        m_copyLinks[size_t(h)] = link;
        for (int j = 0; j < kMoves; ++j) {
            // Move j falls in round j / 9 at step j % 9. Rounds are 112 pixels apart, with 108 for
            // nine cells and a 4-pixel gap. Move 11 (j = 10) is round 2, step 2, at x 56 + 112 +
            // 12 = 180, named "c22" and "d22" for hash 2.
            const int round = j / kTicketColumns;
            const int step = j % kTicketColumns;
            const QRect place(56 + round * (8 * 12 + 16) + step * 12, 48 + 48 * h - 2, 12, 17);
            auto *frame = new Shape(Panel10);
            frame->setGeometry(place);
            frame->setPenColor(kSilver);
            frame->setObjectName(QStringLiteral("%1%2%3").arg(QLatin1Char(kFrameLetters[h])).arg(round + 1).arg(step + 1));
            Label *letter = newLabel(Panel10, QString(), cellFont, kWhite, Qt::AlignHCenter | Qt::AlignTop);
            letter->setGeometry(place);
            letter->setObjectName(QStringLiteral("%1%2%3").arg(QLatin1Char(kLabelLetters[h])).arg(round + 1).arg(step + 1));
            m_reviewFrames[size_t(h)][size_t(j)] = frame;
            m_reviewLabels[size_t(h)][size_t(j)] = letter;
        }
    }
    // The cells start by showing their column numbers. Timer3 replaces them with letters.
    resetReviewCells();
    Label150 = named(newLabel(Panel10, QStringLiteral("закрыть"), uiFont(14, true), kNavy), "Label150");
    Label150->setGeometry(800, 2, 80, 20);
    Label150->setClickable(true);
    connect(Label150, &Label::clicked, this, &TForm7::Label150Click);
    connect(Label150, &Label::entered, this, [this] {
        Label150->setTextColor(kWhite);
        Label150->setUnderlined(true);
    });
    connect(Label150, &Label::left, this, [this] {
        Label150->setTextColor(kNavy);
        Label150->setUnderlined(false);
    });
    // Shown by copySource and hidden by Timer6.
    m_copiedNotice = newLabel(Panel10, QStringLiteral("Скопировано в буфер"), uiFont(13, true), kNavy,
                              Qt::AlignLeft | Qt::AlignVCenter);
    m_copiedNotice->setGeometry(14, 480, 300, 20);
    m_copiedNotice->hide();
    Panel10->hide();
}

// Each cell shows its column number until the hashes are drawn.
void TForm7::resetReviewCells()
{
    for (int h = 0; h < kHashes; ++h) {
        for (int j = 0; j < kMoves; ++j) {
            m_reviewFrames[size_t(h)][size_t(j)]->setBrushColor(kDenim);
            Label *letter = m_reviewLabels[size_t(h)][size_t(j)];
            // The column number is the move's place in its row: move 10 shows 1.
            letter->setText(QString::number(j % kTicketColumns + 1));
            letter->setTextColor(kWhite);
        }
    }
}

void TForm7::Label137Click()
{
    // Opens only after a game. Reviewing blocks F2, because startNewGame requires GameOver.
    if (m_state.status != TrialStatus::GameOver)
        return;
    Panel10->move(14, 8);
    Panel10->raise();
    Panel10->show();
    m_state.status = TrialStatus::Reviewing;
}

void TForm7::copySource(int hash)
{
    // Copies the hidden source label's text, which Timer3 filled with the hash's source string.
    QGuiApplication::clipboard()->setText(m_reviewSources[size_t(hash - 1)]->text());
    m_copiedNotice->show();
    Timer6->start();
}

void TForm7::Label150Click()
{
    // Closing returns to GameOver, so F2 works again.
    if (m_state.status != TrialStatus::Reviewing)
        return;
    m_state.status = TrialStatus::GameOver;
    Panel10->hide();
}

} // namespace voreravu
