/*
 * Runs the live game view: a click on the connect caption starts the connection animation and the
 * connection step, which reads "channel.txt", connects and joins the IRC channel under a random
 * nick, then reads "status.txt"; the animation's two stages end in the board reveal. Once joined,
 * channel messages parsed into host actions start the TimerSteps that draw the board, its blink,
 * the drawn letter, the current results and the joker, while loaders fetch the table and joker
 * pictures. Lost connections are retried with a doubling delay, a keepalive ping detects silent
 * ones, and setOpen pauses the blink and joker while closed.
 */
#include "live/liveview.h"

#include "core/cp1251.h"
#include "core/fetchstep.h"
#include "core/random.h"
#include "core/timerstep.h"
#include "core/utilities.h"
#include "irc/tidirc.h"
#include "live/hostmessage.h"
#include "live/liveconnection.h"
#include "live/liveresults.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QMessageBox>
#include <QPointer>

namespace voreravu {

namespace {

// The view's own height; the segment bar sits in its bottom 4 pixels.
constexpr int kPanelHeight = 705;
// Fifteen segments of 24 pixels span 360 pixels from the left edge.
constexpr int kSegmentWidth = 24;
constexpr int kSegmentHeight = 4;
const QColor kRed(0xFF, 0x00, 0x00);

// A lost connection is tried again after 2 s, then after twice as long each
// time, up to a minute.
constexpr int kFirstReconnectMs = 2000;
// Also the cap of the table pictures' retry delay.
constexpr int kLastReconnectMs = 60000;
// Nothing received for four minutes: a PING of our own; nothing within a
// minute after it: the connection is lost.
constexpr int kKeepaliveMs = 60000;
// The keepalive checks once a minute, so the ping goes out on the first check at least four
// minutes after the last received data, and the loss is declared on the first check at least a
// minute after that ping.
constexpr qint64 kIdleBeforePingMs = 4 * 60 * 1000;
constexpr qint64 kPingAnswerMs = 60 * 1000;
// A table picture that failed is tried again no sooner than this, and then
// after twice as long each time: each try holds the window while the server
// fails.
constexpr int kFirstTableRetryMs = 2000;

const QString kLostText = QStringLiteral("Соединение потеряно.");
const QString kConnectingText = QStringLiteral("Идёт подключение...");

Label *textLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new Label(text, parent);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

} // namespace

LiveView::LiveView(const Services &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("liveView"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kBlack);
    setPalette(p);
    setAutoFillBackground(true);
    resize(kWidth, kPanelHeight);

    IdIRC1 = new TIdIRC(this);
    IdIRC1->SetAltNick("ZavozOdev");
    IdIRC1->SetUsername("vovezi_banned");
    connect(IdIRC1, &TIdIRC::OnMessage, this,
            [this](TIdIRC *, const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
                onMessage(user, channel, content);
            });
    connect(IdIRC1, &TIdIRC::OnJoined, this, [this](TIdIRC *, const TIdIRCChannel &) { onJoined(); });
    // Any received data counts as activity and also answers an outstanding ping.
    connect(IdIRC1, &TIdIRC::OnReceived, this, [this](TIdIRC *) {
        m_lastActivityMs = m_services.nowMs();
        m_pingSentMs = -1;
    });
    connect(IdIRC1, &TIdIRC::OnDisconnected, this, [this](TIdIRC *) { onConnectionLost(); });

    createControls();

    // Each handler gets the step's count, which starts from 0 and grows by one before every tick.
    m_connection = named(new TimerStep(100, true, [this](int) { connectionStep(); }, this), "connectionStep");
    m_animation = named(new TimerStep(kAnimationFirstIntervalMs, false, [this](int count) { animationTick(count); }, this),
                        "connectionAnimation");
    m_animationSecond = named(new TimerStep(19, false, [this](int count) { animationSecondTick(count); }, this),
                              "connectionAnimationSecond");
    m_reveal = named(new TimerStep(100, false, [this](int count) { revealTick(count); }, this), "boardReveal");
    m_boardUpdate = named(new TimerStep(100, true, [this](int) { boardUpdateTick(); }, this), "boardUpdate");
    m_blink = named(new TimerStep(kBlinkIntervalMs, false, [this](int count) { blinkTick(count); }, this), "blink");
    m_drawnLetterStep = named(new TimerStep(kDrawnLetterFirstIntervalMs, false,
                                            [this](int count) { drawnLetterTick(count); }, this),
                              "drawnLetter");
    m_currentResults = named(new TimerStep(kCurrentResultsIntervalMs, false,
                                           [this](int count) { currentResultsTick(count); }, this),
                             "currentResults");
    m_tableLoader = named(new TimerStep(kTablePicturesIntervalMs, false, [this](int) { tablePicturesTick(); }, this),
                          "tablePictures");
    m_jokerLoader = named(new TimerStep(kJokerPicturesIntervalMs, false, [this](int) { jokerPicturesTick(); }, this),
                          "jokerPictures");
    m_jokerStep = named(new TimerStep(kJokerIntervalMs, false, [this](int count) { jokerTick(count); }, this), "joker");
    m_reconnect = named(new TimerStep(kFirstReconnectMs, true, [this](int) { reconnectTick(); }, this), "reconnect");
    m_keepalive = named(new TimerStep(kKeepaliveMs, false, [this](int) { keepaliveTick(); }, this), "keepalive");
}

LiveView::~LiveView()
{
    // Stops every step and the IRC connection while the children still exist.
    shutDown();
}

void LiveView::setStartupPictures(const QImage &boardBackground, const QImage &header)
{
    m_boardBackground->setImage(boardBackground);
    // Kept for the results and joker panels, which copy it into their strips when they show.
    m_headerImage = header;
    m_headerPicture->setImage(header);
    m_links->header()->setPicture(header);
}

void LiveView::createControls()
{
    m_menuLink = named(textLabel(this, QStringLiteral("меню"), uiFont(11), kSilver), "liveMenuLink");
    m_menuLink->adjustSize();
    m_menuLink->move(312, 8);
    m_menuLink->setClickable(true);
    connect(m_menuLink, &Label::entered, this, [this] { m_menuLink->setTextColor(kWhite); });
    connect(m_menuLink, &Label::left, this, [this] { m_menuLink->setTextColor(kSilver); });
    connect(m_menuLink, &Label::clicked, this, &LiveView::menuRequested);

    m_ordinaryFrame = named(new Shape(this), "ordinaryFrame");
    m_ordinaryFrame->setPenColor(kTeal);
    m_ordinaryFrame->setBrushColor(kWhite);
    m_ordinaryLink = named(textLabel(this, QStringLiteral("обычный вид"), uiFont(11), kTeal), "ordinaryLink");
    m_ordinaryLink->adjustSize();
    m_ordinaryLink->move(12, 10);
    m_ordinaryLink->setClickable(true);
    // The frame is the link's size plus a margin of 4 pixels left and right and 2 above and below.
    m_ordinaryFrame->setGeometry(8, 8, m_ordinaryLink->width() + 8, m_ordinaryLink->height() + 4);
    connect(m_ordinaryLink, &Label::clicked, this, [this] {
        // The animation stops first so it cannot run on while closed; the frame then flashes aqua
        // for 100 ms before the close is asked for.
        m_animation->disable();
        m_animationSecond->disable();
        m_ordinaryFrame->setBrushColor(kAqua);
        Delay(100);
        m_ordinaryFrame->setBrushColor(kWhite);
        Delay(100);
        Q_EMIT closeRequested();
    });

    m_prompt = named(textLabel(this, QStringLiteral("Для работы дуовисты нужно нажать сюда:"), uiFont(13), kWhite),
                     "prompt");
    m_prompt->setGeometry(16, 40, 336, 20);
    m_connect = named(textLabel(this, QStringLiteral("Подключиться."), uiFont(16, true), kWhite), "connectLink");
    m_connect->setGeometry(16, 64, 200, 24);
    m_connect->setClickable(true);
    connect(m_connect, &Label::clicked, this, &LiveView::connectClicked);

    m_headerPicture = named(new Picture(this), "headerStrip");
    m_headerPicture->setGeometry(8, 39, 345, 33);
    m_headerPicture->hide();
    m_statusLine = named(textLabel(this, QStringLiteral("..."), uiFont(15, true), kBlack), "statusLine");
    m_statusLine->setGeometry(8, 39, 345, 33);
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->hide();

    m_boardBackground = named(new Picture(this), "boardBackground");
    m_boardBackground->setGeometry(8, 80, 345, 249);
    m_boardBackground->hide();
    m_board = new LiveBoardView(this);
    // The board starts emptied and hidden; the reveal or showBoardAtOnce shows it.
    m_board->clearAndHide();
    m_board->hide();

    m_drawnLetter = named(new QWidget(this), "drawnLetterPanel");
    // Covers the board's place except the last 16 pixels of its width: 281 of 297.
    m_drawnLetter->setGeometry(LiveBoardView::kPlace.left(), LiveBoardView::kPlace.top(), 281, 233);
    QPalette black = m_drawnLetter->palette();
    black.setColor(QPalette::Window, kBlack);
    m_drawnLetter->setPalette(black);
    m_drawnLetter->setAutoFillBackground(true);
    m_drawnLetterPicture = new Picture(m_drawnLetter);
    m_drawnLetterPicture->setGeometry(0, 0, 281, 233);
    m_drawnLetter->hide();

    // The three panels at the foot, in the order they cover each other.
    m_links = new LinksPanel(this, m_services.contentRoot());
    m_links->hide();
    connect(m_links, &LinksPanel::linkClicked, this, [this](LinksPanel::Link link) {
        switch (link) {
        case LinksPanel::Link::IrcClient:
        case LinksPanel::Link::Tickets:
        case LinksPanel::Link::SoundPack:
            // The three outside links open the address held as the panel's hint.
            m_services.OpenDocument(m_links->hint(link), QString(), QString(), 5);
            break;
        case LinksPanel::Link::Backstages:
            Q_EMIT galleryRequested(QStringLiteral("Бэкстейджи"), QStringLiteral("backstages.txt"));
            break;
        case LinksPanel::Link::Photos:
            Q_EMIT galleryRequested(QStringLiteral("Фоточки"), QStringLiteral("fotochki.txt"));
            break;
        case LinksPanel::Link::Anagrams:
        case LinksPanel::Link::Decoder:
        case LinksPanel::Link::Vocabulary:
        case LinksPanel::Link::Questions:
        case LinksPanel::Link::Trial:
            // The five mini games number from 1: Anagrams 1 through Trial 5.
            Q_EMIT miniGameRequested(int(link) - int(LinksPanel::Link::Anagrams) + 1);
            break;
        }
    });
    m_results = new CurrentResultsPanel(this);
    m_results->hide();
    m_joker = new JokerPanel(this);
    m_joker->hide();

    m_admin = new AdminPanel(this);
    m_admin->hide();
    // Both commands go through say, which drops them unless joined.
    connect(m_admin, &AdminPanel::nextClicked, this, [this] { say("@next"); });
    connect(m_admin, &AdminPanel::resultsClicked, this, [this] { say("@res"); });

    for (int i = 0; i < 15; ++i) {
        Shape *segment = new Shape(this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i + 1));
        segment->setPenColor(kRed);
        segment->setBrushColor(kRed);
        // Segment i's left is 24i, so segment 14 sits at 336.
        segment->setGeometry(kSegmentWidth * i, kPanelHeight - kSegmentHeight, kSegmentWidth, kSegmentHeight);
        segment->hide();
        m_segments[size_t(i)] = segment;
    }
}

void LiveView::setOpen(bool open)
{
    // A repeated call with the same state returns here, so a second close cannot overwrite the
    // saved running flags.
    if (open == m_open)
        return;
    m_open = open;
    // The bar stays at the bottom of whatever height the view has.
    for (int i = 0; i < 15; ++i)
        m_segments[size_t(i)]->move(kSegmentWidth * i, height() - kSegmentHeight);
    if (!open) {
        // Remembers which of the two drawing steps ran, so opening restarts only those; every
        // other step runs on while closed.
        m_blinkWasRunning = m_blink->isEnabled();
        m_jokerWasRunning = m_jokerStep->isEnabled();
        m_blink->disable();
        m_jokerStep->disable();
        return;
    }
    if (m_blinkWasRunning)
        m_blink->enable();
    if (m_jokerWasRunning)
        m_jokerStep->enable();
    // Cleared so the flags describe only the last close, or a joker heading received while closed.
    m_blinkWasRunning = m_jokerWasRunning = false;
    // Closed during the animation while the client joined: the board comes
    // at once with what the host drew, without a reveal that would empty it.
    if (m_everJoined && !m_revealed && !m_animation->isEnabled() && !m_animationSecond->isEnabled()
        && !m_reveal->isEnabled())
        showBoardAtOnce();
}

void LiveView::connectClicked()
{
    // Clickable only while no attempt runs, so a second click cannot start a second connection.
    if (!m_connect->isClickable())
        return;
    m_connect->setClickable(false);
    m_prompt->setText(kConnectingText);
    m_prompt->show();
    m_connect->hide();
    // Every segment goes back to red and not white, undoing a previous attempt's second stage.
    for (int i = 0; i < 15; ++i) {
        m_segments[size_t(i)]->setBrushColor(kRed);
        m_segments[size_t(i)]->setPenColor(kRed);
        m_segmentWhite[size_t(i)] = false;
    }
    // repaint draws at once, before the connection step's work begins.
    repaint();
    // Reset because the first stage shortens the interval on every tick.
    m_animation->setInterval(kAnimationFirstIntervalMs);
    m_animation->start();
    m_connection->start();
}

// Ends an attempt: the prompt shows the error, both animation stages stop, and the connect caption
// comes back.
void LiveView::failConnection(const QString &text)
{
    m_prompt->setText(text);
    m_animation->disable();
    m_animationSecond->disable();
    showConnectCaption();
}

void LiveView::showConnectCaption()
{
    // A failed connection can be tried again.
    m_connect->show();
    m_connect->setClickable(true);
}

bool LiveView::connectToGame()
{
    IdIRC1->SetHost(m_serverHost);
    IdIRC1->SetPort(kLiveIrcPort);
    // A text that cannot be converted gives an empty QByteArray rather than failing here.
    IdIRC1->SetPassword(ToCp1251(kLiveIrcPassword).value_or(QByteArray()));
    IdIRC1->SetRealName(ToCp1251(kLiveIrcRealName).value_or(QByteArray()));
    IdIRC1->SetNick(m_nick);
    return IdIRC1->Connect();
}

void LiveView::connectionStep()
{
    // self turns null if the view is destroyed during a fetch or Delay; each path checks it before
    // touching members.
    const QPointer<LiveView> self(this);
    // Waits 100 ms before the error shows, and only if the view still exists.
    const auto fail = [this, self](const QString &text) {
        Delay(100);
        if (self)
            failConnection(text);
    };
    const StepResult<QStringList> channelFile =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("channel.txt")),
                      m_services.programFilePath(QStringLiteral("channel.txt")));
    if (!self || m_shutDown)
        return;
    if (!channelFile) {
        // A cancelled fetch shows nothing.
        if (channelFile.failure == StepFailure::Cancelled)
            return;
        // A download failure gives 102/0, any other failure 102/1.
        fail(channelFile.failure == StepFailure::Download ? QStringLiteral("Ошибка подключения. 102/0.")
                                                          : QStringLiteral("Ошибка подключения. 102/1."));
        return;
    }
    // A missing line gives an empty host or channel, passed on as it is.
    const LiveChannelSettings settings = parseChannelFile(*channelFile);
    m_serverHost = settings.host;
    m_channel = settings.channel;
    // A fresh nick each connection: "Zevazu" and five random digits.
    m_nick = ToCp1251(randomLiveNick(m_services.random())).value_or(QByteArray());

    if (!connectToGame()) {
        if (self && !m_shutDown)
            fail(QStringLiteral("Ошибка подключения. 2/203."));
        return;
    }
    if (!IdIRC1->Join(ToCp1251(m_channel).value_or(QByteArray()))) {
        if (self && !m_shutDown)
            fail(QStringLiteral("Ошибка подключения. 2/204."));
        return;
    }
    // The keepalive starts counting from the join.
    m_lastActivityMs = m_services.nowMs();
    m_keepalive->start();

    // In the channel from here on: a status that cannot be read is said, but
    // the animation and the reveal go on.
    const StepResult<QStringList> statusFile =
        fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("status.txt")),
                      m_services.programFilePath(QStringLiteral("status.txt")));
    if (!self || m_shutDown)
        return;
    if (!statusFile) {
        if (statusFile.failure != StepFailure::Cancelled) {
            Delay(100);
            if (self)
                m_prompt->setText(statusFile.failure == StepFailure::Download
                                      ? QStringLiteral("Ошибка подключения. 332/1.")
                                      : QStringLiteral("Ошибка подключения. 332/2."));
        }
        return;
    }
    // The first line, or empty text for an empty file, which changes nothing.
    statusWordArrived(statusFile->value(0));
}

void LiveView::statusWordArrived(const QString &word)
{
    // Here the whole effect applies, the links panel included, unlike the reveal.
    const StatusWordEffect effect = statusWordEffect(word);
    if (effect.statusLine)
        m_statusLine->setText(*effect.statusLine);
    switch (effect.links) {
    case LinksPanelChange::None:
        break;
    case LinksPanelChange::MoveAwayAndHide:
        // Moved to left 365, off its place; showBoardAtOnce tests that left before showing the
        // panel.
        m_links->move(kLinksPanelAwayLeft, kFootPanelPlace.top());
        m_links->hide();
        break;
    case LinksPanelChange::NextGameHeading:
        m_links->header()->setHeading(kNextGameHeading);
        break;
    }
}

void LiveView::setSegmentVisible(int segment, bool visible)
{
    m_segments[size_t(segment)]->setVisible(visible);
}

void LiveView::animationTick(int count)
{
    // The interval is set first: 400 ms, then 390, 380 and so on, down to 31.
    m_animation->setInterval(nextAnimationInterval(m_animation->interval()));
    if (count < 100) {
        // Segments 0..flips-1 toggle: a count of 10 with draws 2 and 5 toggles the first 7.
        const int flips = segmentFlipCount(count, m_services.random());
        for (int i = 0; i < flips; ++i)
            setSegmentVisible(i, m_segments[size_t(i)]->isHidden());
    } else {
        m_prompt->setText(QStringLiteral("Подключение установлено."));
        // From count 100 the whole bar blinks, shown on odd counts and hidden on even ones, until
        // the second stage has passed 15 ticks; after that odd counts only re-show segments not
        // yet white, and nothing here hides them.
        const bool odd = count % 2 == 1;
        if (!m_animationSecond->isEnabled() || m_animationSecond->count() < 16) {
            for (int i = 0; i < 15; ++i)
                setSegmentVisible(i, odd);
        } else if (odd) {
            for (int i = 0; i < 15; ++i) {
                if (!m_segmentWhite[size_t(i)])
                    setSegmentVisible(i, true);
            }
        }
    }
    // The second stage starts at count 105 and runs beside the first.
    if (count == 105)
        m_animationSecond->start();
}

void LiveView::animationSecondTick(int count)
{
    // At 19 ms a tick: ticks 1..15 turn segments 0..14 white one by one, ticks 16..30 hide them in
    // the same order, tick 31 does nothing, and tick 32 or later ends both stages and starts the
    // reveal.
    if (count >= 1 && count <= 15) {
        m_segments[size_t(count - 1)]->setBrushColor(kWhite);
        m_segments[size_t(count - 1)]->setPenColor(kWhite);
        m_segmentWhite[size_t(count - 1)] = true;
    } else if (count >= 16 && count <= 30) {
        setSegmentVisible(count - 16, false);
    } else if (count >= 32) {
        m_animation->disable();
        m_animationSecond->disable();
        m_prompt->hide();
        m_reveal->start();
    }
}

void LiveView::revealTick(int count)
{
    // At 100 ms a tick: count 2 the status line, 3 the board, 4 the column numbers, 7..13 rows
    // 1..7, and 15 the end.
    if (count == 2) {
        m_headerPicture->show();
        // Only the status line part of the stored status text's effect; text that is not a status
        // word leaves the line as it is.
        if (const StatusWordEffect effect = statusWordEffect(m_statusText); effect.statusLine)
            m_statusLine->setText(*effect.statusLine);
        m_statusLine->show();
        m_statusLine->raise();
    } else if (count == 3) {
        m_boardBackground->show();
        // Emptied again here, so a board received during the animation shows only after the next
        // board update.
        m_board->clearAndHide();
        m_board->show();
        m_board->raise();
    } else if (count == 4) {
        m_board->showColumnNumbers();
    } else if (count >= 7 && count <= 13) {
        m_board->showRow(count - 6);
        // Moved back to its place and shown on each row tick, even after a status word moved it
        // away.
        m_links->move(kFootPanelPlace.topLeft());
        m_links->show();
    }
    if (count >= 15) {
        m_reveal->disable();
        m_revealed = true;
        // The foot panels keep their order: the joker above the results
        // above the links.
        m_results->raise();
        m_joker->raise();
        m_admin->raise();
    }
}

// Reaches the reveal's final state without its steps, keeping the board's current cells.
void LiveView::showBoardAtOnce()
{
    m_prompt->hide();
    m_connect->hide();
    m_headerPicture->show();
    m_statusLine->show();
    m_boardBackground->show();
    m_board->show();
    m_board->showAll();
    // Shown only while still at its place, so a panel moved away by a status word stays hidden.
    if (m_links->x() == kFootPanelPlace.left())
        m_links->show();
    m_revealed = true;
}

void LiveView::onMessage(const TIdIRCUser &, const TIdIRCChannel *channel, const QByteArray &content)
{
    const HostMessage message = parseHostMessage(FromCp1251(content), channel == nullptr);
    switch (message.action) {
    case HostAction::None:
        return;
    case HostAction::BoardContent:
        // The board update step parses this text on its next tick.
        m_boardText = message.payload;
        m_boardUpdate->start();
        return;
    case HostAction::DrawnLetter:
        m_letterText = message.payload;
        m_drawnLetterStep->setInterval(kDrawnLetterFirstIntervalMs);
        m_drawnLetterStep->disable(); // restarted: the first tick comes 100 ms from now
        m_drawnLetterStep->start();
        return;
    case HostAction::Status:
        // Kept for the reveal's status line and for the current results step.
        m_statusText = message.payload;
        m_statusLine->setText(message.payload);
        m_statusLine->show();
        return;
    case HostAction::CurrentResults:
        // The results step splits this payload at its count 1.
        m_statusText = message.payload;
        m_currentResults->start();
        return;
    case HostAction::JokerHeading:
        m_joker->header()->setHeading(message.payload);
        m_jokerStep->start();
        if (!m_open) {
            // It draws only on the view: it starts when the view opens.
            m_jokerStep->disable();
            m_jokerWasRunning = true;
            // Count 0, so the run starts again at count 1 when the view opens.
            m_jokerStep->setCount(0);
        }
        return;
    case HostAction::JokerOff:
        m_jokerStep->disable();
        // Cleared so opening the view does not restart the joker.
        m_jokerWasRunning = false;
        m_joker->hide();
        return;
    case HostAction::AdminGrant:
        showAdminPanel();
        return;
    }
}

void LiveView::showAdminPanel()
{
    // Placed, shown and raised on every grant, even while the box is open.
    m_admin->move(0, AdminPanel::kTop);
    m_admin->show();
    m_admin->raise();
    // A flood of grants must not stack message boxes.
    if (m_adminBoxOpen)
        return;
    m_adminBoxOpen = true;
    const QPointer<LiveView> self(this);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zozaza | Voreravu"), QStringLiteral("Вы теперь админ"),
                    QMessageBox::Ok, window());
    // exec blocks until Ok; the view may be gone afterwards, hence the check of self.
    box.exec();
    if (self)
        m_adminBoxOpen = false;
}

void LiveView::requestAdmin()
{
    say("@whowantstobeadmin");
}

void LiveView::say(const QByteArray &text)
{
    // Before the connection, or after it was lost, the command is dropped.
    if (!m_joined)
        return;
    IdIRC1->Say(ToCp1251(m_channel).value_or(QByteArray()), text);
}

void LiveView::onJoined()
{
    // Only the first join starts the picture loaders; later joins are reconnections.
    const bool firstTime = !m_everJoined;
    m_joined = true;
    m_everJoined = true;
    // The next loss starts its delay at 2 s again.
    m_reconnectDelayMs = kFirstReconnectMs;
    m_reconnect->disable();
    m_lastActivityMs = m_services.nowMs();
    m_pingSentMs = -1;
    m_keepalive->enable();
    if (firstTime) {
        // The table loader begins at picture 0 with the normal interval and no retry delay.
        m_nextTablePicture = 0;
        m_tableRetryMs = 0;
        m_tableLoader->setInterval(kTablePicturesIntervalMs);
        m_tableLoader->start();
        m_jokerPictureCount = kJokerPicturesFirstCount;
        m_jokerLoader->start();
    } else {
        // Back in the channel: the status line says again what it said.
        m_statusLine->setText(m_statusBeforeLoss);
    }
}

void LiveView::onConnectionLost()
{
    // Before the first join, failures are reported by the connection step instead.
    if (m_shutDown || !m_everJoined)
        return;
    // Saved only while joined: a second drop during reconnection would otherwise save the lost or
    // connecting text.
    if (m_joined)
        m_statusBeforeLoss = m_statusLine->text();
    m_joined = false;
    m_keepalive->disable();
    m_statusLine->setText(kLostText);
    // Disconnected before the delay, so the reconnect tick connects again from a closed
    // connection.
    IdIRC1->Disconnect();
    m_reconnect->setInterval(m_reconnectDelayMs);
    m_reconnect->start();
}

void LiveView::reconnectTick()
{
    // Shutdown, or a reconnection that already joined, ends the retries.
    if (m_shutDown || m_joined)
        return;
    m_statusLine->setText(kConnectingText);
    const QPointer<LiveView> self(this);
    // The same server, channel and nick; a nick still held by the lost
    // session gives way to a fresh one.
    IdIRC1->SetAltNick(ToCp1251(randomLiveNick(m_services.random())).value_or(QByteArray()));
    // Join is tried only when Connect succeeded.
    const bool connected = connectToGame() && IdIRC1->Join(ToCp1251(m_channel).value_or(QByteArray()));
    if (!self || m_shutDown)
        return;
    if (connected) {
        m_lastActivityMs = m_services.nowMs();
        m_keepalive->start();
        // OnJoined ends the reconnection; until then a drop tries again.
        return;
    }
    m_statusLine->setText(kLostText);
    // Delays run 2, 4, 8, 16, 32 s, then 60 s, since 64 s is capped.
    m_reconnectDelayMs = qMin(m_reconnectDelayMs * 2, kLastReconnectMs);
    m_reconnect->setInterval(m_reconnectDelayMs);
    m_reconnect->start();
}

void LiveView::keepaliveTick()
{
    // With the socket closed, the check is skipped.
    if (!IdIRC1->socketOpen())
        return;
    const qint64 now = m_services.nowMs();
    // While a ping is outstanding no new ping goes out; only its timeout is checked.
    if (m_pingSentMs >= 0) {
        if (now - m_pingSentMs >= kPingAnswerMs) {
            onConnectionLost();
        }
        return;
    }
    if (now - m_lastActivityMs >= kIdleBeforePingMs) {
        m_pingSentMs = now;
        // The current time is the ping's text; any received data clears m_pingSentMs.
        IdIRC1->Ping(QByteArray::number(now));
    }
}

void LiveView::shutDown()
{
    // Returns at once on a second call, such as the destructor's after an earlier shutdown.
    if (m_shutDown)
        return;
    m_shutDown = true;
    for (TimerStep *step : findChildren<TimerStep *>())
        step->disable();
    IdIRC1->Disconnect();
}

void LiveView::boardUpdateTick()
{
    // Stopped first so a blink of the old target does not paint over the new board.
    m_blink->disable();
    const LiveBoard board = parseLiveBoard(m_boardText);
    for (int i = 0; i < kLiveBoardCells; ++i) {
        const LiveCell &cell = board.cells[size_t(i)];
        // Cell i is row i / 9 + 1, column i % 9 + 1, so cell 10 is row 2, column 2; setCell
        // touches only cells whose look changed.
        m_board->setCell({i / kLiveBoardColumns + 1, i % kLiveBoardColumns + 1}, cell.letter,
                         liveCellColors(cell.kind));
    }
    m_blinkTarget = board.blinkTarget;
    if (m_blinkTarget) {
        m_blink->start();
        // While closed, the blink is held and setOpen starts it.
        if (!m_open) {
            m_blink->disable();
            m_blinkWasRunning = true;
        }
    }
}

void LiveView::blinkTick(int count)
{
    if (!m_blinkTarget) {
        m_blink->disable();
        return;
    }
    // The colours depend on the tick count and on whether the cell shows "?".
    const BlinkLook look = blinkLook(count, m_board->cellIsQuestion(*m_blinkTarget));
    m_board->paintCell(*m_blinkTarget, look.colors);
    if (look.last)
        m_blink->disable();
}

void LiveView::drawnLetterTick(int count)
{
    // After the first tick the interval switches to the regular one.
    m_drawnLetterStep->setInterval(kDrawnLetterIntervalMs);
    if (count >= kDrawnLetterHideCount) {
        m_drawnLetterStep->disable();
        m_drawnLetter->hide();
        return;
    }
    // Only the show count fetches and shows the picture; other counts below the hide count do
    // nothing.
    if (count != kDrawnLetterShowCount)
        return;
    const std::optional<QString> path = drawnLetterPicture(m_letterText);
    // A letter text without a picture shows nothing.
    if (!path)
        return;
    const QPointer<LiveView> self(this);
    const StepResult<QImage> picture =
        fetchPictureStepToTemp(m_services, m_services.contentAddress(*path), QStringLiteral(".png"));
    if (!self)
        return;
    if (!picture) {
        if (picture.failure != StepFailure::Cancelled)
            Q_EMIT messageRequested(kDrawnLetterError);
        return;
    }
    m_drawnLetterPicture->setImage(*picture);
    m_drawnLetter->move(LiveBoardView::kPlace.topLeft());
    m_drawnLetter->show();
    m_drawnLetter->raise();
}

void LiveView::currentResultsTick(int count)
{
    // Split only at count 1; later ticks reuse these items.
    if (count == 1)
        m_resultsItems = currentResultsItems(m_statusText);
    const CurrentResultsTick tick = voreravu::currentResultsTick(count, m_resultsItems);
    if (tick.showFrame) {
        m_results->move(kFootPanelPlace.topLeft());
        m_results->header()->setPicture(m_headerImage);
        // Picture 0 comes from the table loader's array.
        m_results->setTablePicture(m_tablePictures[0]);
        m_results->clearRows();
        m_results->show();
        m_results->raise();
        // Keeps the joker and admin panels above the results while they show.
        if (m_joker->isVisible())
            m_joker->raise();
        if (m_admin->isVisible())
            m_admin->raise();
    }
    for (size_t row = 0; row < tick.rows.size(); ++row)
        m_results->showRow(int(row) + 1, tick.rows[row]);
    if (tick.tablePicture)
        m_results->setTablePicture(m_tablePictures[size_t(*tick.tablePicture)]);
    if (tick.stop)
        m_currentResults->disable();
}

void LiveView::tablePicturesTick()
{
    // The loader stays on n until it succeeds.
    const int n = m_nextTablePicture;
    if (n >= kTablePictureCount) {
        m_tableLoader->disable();
        return;
    }
    const QPointer<LiveView> self(this);
    const StepResult<QImage> picture =
        fetchPictureStepToTemp(m_services, m_services.contentAddress(tablePicturePath(n)), QStringLiteral(".png"));
    if (!self)
        return;
    if (!picture) {
        if (picture.failure == StepFailure::Cancelled)
            return;
        Q_EMIT messageRequested(tablePictureError(n));
        // The same picture again, but not at once: each try holds the window.
        m_tableRetryMs = m_tableRetryMs == 0 ? kFirstTableRetryMs : qMin(m_tableRetryMs * 2, kLastReconnectMs);
        m_tableLoader->setInterval(m_tableRetryMs);
        return;
    }
    m_tablePictures[size_t(n)] = *picture;
    m_tableRetryMs = 0;
    m_tableLoader->setInterval(kTablePicturesIntervalMs);
    m_nextTablePicture = n + 1;
    if (m_nextTablePicture >= kTablePictureCount)
        m_tableLoader->disable();
}

void LiveView::jokerPicturesTick()
{
    // Advanced before the fetch, so a failed picture is not tried again.
    m_jokerPictureCount = nextJokerPictureCount(m_jokerPictureCount);
    const int count = m_jokerPictureCount;
    if (count >= kJokerPicturesLastCount)
        m_jokerLoader->disable();
    const QPointer<LiveView> self(this);
    const StepResult<QImage> picture =
        fetchPictureStepToTemp(m_services, m_services.contentAddress(jokerPicturePath(count)), QStringLiteral(".png"));
    if (!self)
        return;
    if (!picture) {
        if (picture.failure != StepFailure::Cancelled)
            Q_EMIT messageRequested(jokerPictureError(count));
        return; // that picture is skipped
    }
    const JokerPictureKey key = jokerPictureKey(count);
    // position is 1-based; variant selects within that position's pictures.
    m_jokerPictures[size_t(key.position - 1)][size_t(key.variant)] = *picture;
}

void LiveView::jokerTick(int tick)
{
    // The tick maps to a joker count, which picks the frame.
    const JokerFrame frame = jokerFrame(jokerCountAtTick(tick));
    if (frame.setUpPanel) {
        m_joker->header()->setPicture(m_headerImage);
        // The results panel hides as the joker takes the foot place.
        m_results->hide();
        m_joker->move(kFootPanelPlace.topLeft());
        m_joker->show();
        m_joker->raise();
        if (m_admin->isVisible())
            m_admin->raise();
        m_joker->hideSlots();
    }
    if (frame.newPermutation)
        m_permutation = drawJokerPermutation(m_services.random());
    if (frame.slot > 0) {
        // The permutation picks which variant each slot shows.
        const int variant = m_permutation[size_t(frame.slot - 1)];
        m_joker->showSlot(frame.slot, m_jokerPictures[size_t(frame.slot - 1)][size_t(variant)]);
    }
}

} // namespace voreravu
