/*
 * The main window: a client area inside a one-pixel border holding the five-item menu, the ticket
 * checker, the mini-game and finished-games lists, a message label, and links back to the menu and
 * to the live view. Navigation runs on timer steps. A menu click starts the fold step, whose
 * counts blink the item, hide the items one by one and then open the chosen section. The "меню"
 * link starts the unfold step, which shows the items again. Clicks stay off until connectWindows
 * hands in the other windows, and the lists and the gallery open them through m_peers.
 */
#include "app/tform1.h"

#include "app/resultslist.h"
#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "core/utilities.h"
#include "core/wait.h"
#include "live/liveview.h"
#include "live/ticketcheckerview.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QResource>
#include <QScreen>

#include <cstring>


namespace voreravu {

namespace {


constexpr int kMenuLeft = 16;
// Five rows 48 pixels apart.
constexpr int kMenuTops[TForm1::kMenuItems] = {144, 192, 240, 288, 336};
constexpr int kMenuFrameWidth = 329;
constexpr int kMenuFrameHeight = 33;

// Fold counts at which the items disappear, and unfold counts at which they
// come back, top to bottom.
constexpr int kFoldHideAt[TForm1::kMenuItems] = {16, 17, 18, 20, 21};
constexpr int kFoldStopAt = 23;
// The menu comes back on counts 8 to 13, and the step stops at 14.
constexpr int kUnfoldShowAt[TForm1::kMenuItems] = {8, 9, 10, 12, 13};
constexpr int kUnfoldStopAt = 14;
// Counts 0 to 9 blink the clicked item: light green on odd counts, white on even ones, so it
// flashes five times.
constexpr int kBlinkBelow = 10;

constexpr int kListLeft = 32;
constexpr int kEntryWidth = 297;
constexpr int kMiniGameHeight = 81;
constexpr int kMiniGameFrameWidth = 289;
constexpr int kMiniGameFirstTop = 48;
// Entry tops 48, 136, 224, 312 and 400, each entry 81 pixels high.
constexpr int kMiniGamePitch = 88;

struct MenuEntry {
    const char *caption;
    TForm1::Section section;
};

// Indexed by menu row. The gallery and exit rows are handled in menuItemClicked before any fold,
// so their sections never reach foldTick.
const MenuEntry kMenuEntries[TForm1::kMenuItems] = {
    {"Чекер", TForm1::Section::Checker},
    {"Мини-игры", TForm1::Section::MiniGames},
    {"Галерея", TForm1::Section::Gallery},
    {"Результаты", TForm1::Section::Results},
    {"Выход", TForm1::Section::Nil},
};
// These must stay the positions of the gallery and exit rows in kMenuEntries.
constexpr int kGalleryItem = 2;
constexpr int kExitItem = 4;

struct MiniGameText {
    const char *title;
    const char *description;
};

const MiniGameText kMiniGameTexts[TForm1::kMiniGames] = {
    {"Анаграммы",
     "Собираем слова из букв. В базе более 11 тысяч слов - повторов точно не будет!"},
    {"Дешифровщик",
     "Декодируем цифры в буквы. Каждая цифра соответствует сразу нескольким буквам. "
     "Угадайте слово, пока не кончилось время!"},
    {"Словарный запас",
     "Не совсем игра, а такая познавательная экскурсия в мир неизвестных и малоизвестных терминов."},
    {"Zozaza вопроса",
     "Название отражает суть игры: не выиграете, пока не ответите на всё. Варианты расположены в "
     "клетках как и слова в билетах. Есть много попыток."},
    {"Пробная игра",
     "Точная копия IRC-игры, но с одним билетом. Зато можно влиять на ход игры, выбирать систему "
     "вознаграждений, и есть много-много попыток выиграть миллион."},
};

// A compiled-in design picture of the given size: its RGB32 words carried as
// the bytes of an 8-bit PGM four times as wide (see contentgen). The image
// reads them in place from the program's data: no decoding, no image plugin.
QImage designPicture(const char *name, QSize size)
{
    const QResource resource(QStringLiteral(":/design/") + QString::fromLatin1(name));
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    // For a width W and a height H, the header reads "P5\n<4W> <H>\n255\n". The resource must be
    // exactly that header followed by 4W·H bytes.
    const QByteArray header = "P5\n" + QByteArray::number(rowBytes) + ' ' + QByteArray::number(size.height()) + "\n255\n";
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray bytes = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
                                     : resource.uncompressedData();
    // A size or header mismatch gives a null image.
    if (bytes.size() != header.size() + rowBytes * size.height() || !bytes.startsWith(header))
        return {};
    const uchar *words = reinterpret_cast<const uchar *>(bytes.constData()) + header.size();
    // The image points into the resource's data only when that data is uncompressed, since
    // otherwise bytes is a local buffer freed on return. It must also be aligned for 32-bit words,
    // because RGB32 scanlines are read as words.
    if (inPlace && quintptr(words) % alignof(quint32) == 0)
        return QImage(words, size.width(), size.height(), rowBytes, QImage::Format_RGB32);
    // Otherwise the rows are copied into an image that owns its pixels.
    QImage copy(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(copy.scanLine(y), words + y * rowBytes, size_t(rowBytes));
    return copy;
}

// Sizes the "меню" link to its text and puts its hover frame around it. Done
// when the link shows, not with the window: measuring the text loads the
// link's font, which nothing else on the menu uses.
void fitMenuLink(Label *link, Shape *frame)
{
    link->adjustSize();
    // The frame reaches 4 pixels past each side and 2 past the top and bottom: a 40×18 link at
    // (312, 8) gets the frame (308, 6, 48, 22).
    frame->setGeometry(link->x() - 4, link->y() - 2, link->width() + 8, link->height() + 4);
}

// An empty, hidden panel of a list at its place in the client area.
QWidget *newListPanel(QWidget *client, const QString &name, const QRect &geometry)
{
    // The panels' children are made later by createMiniGameList and createResultSlots, which check
    // for a null frame to do it only once.
    auto *panel = new QWidget(client);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->hide();
    return panel;
}

void setFrameHighlight(Shape *frame, bool highlighted)
{
    frame->setBrushColor(highlighted ? kLightGreen : kWhite);
}

} // namespace

TForm1::TForm1(const Services &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services.boundTo(this))
{
    // The client area sits inside a 1-pixel border.
    setUpWindow(this, {QStringLiteral("Zozaza | Voreravu"), QSize(kClientWidth + 2, kClientHeight + 2), true});

    m_client = named(new QWidget(this), "client");
    m_client->setGeometry(1, 1, kClientWidth, kClientHeight);
    // Nothing takes a click before the other windows are connected.
    m_client->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_background = new Picture(m_client);
    m_background->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_background->setImage(designPicture("background.rgb32.pgm", QSize(kClientWidth, kClientHeight)));
    // Pressing the background starts dragging the window.
    connect(m_background, &Picture::pressed, this, [this] { startWindowMove(m_background); });

    createMenu();
    m_checker = named(new TicketCheckerView(m_client), "checker");
    // The panels of the mini-game list and of the finished-games list, empty
    // and hidden: what they show is made when a list first shows.
    for (int i = 0; i < kMiniGames; ++i) {
        m_miniGames[size_t(i)].panel = newListPanel(m_client, QStringLiteral("miniGame%1").arg(i + 1),
                                                    QRect(kListLeft, kMiniGameFirstTop + kMiniGamePitch * i,
                                                          kEntryWidth, kMiniGameHeight));
    }
    for (int i = 0; i < kResultSlotCount; ++i) {
        // Top 0 for now: showResultsList places each slot.
        m_slots[size_t(i)].panel = newListPanel(m_client, QStringLiteral("resultSlot%1").arg(i + 1),
                                                QRect(kListLeft, 0, kEntryWidth, kResultSlotHeight));
    }

    Host = named(new Label(m_client), "Host");
    Host->setFont(uiFont(16, true));
    Host->setAlignment(Qt::AlignCenter);
    Host->setWordWrap(true);
    // It is stretched over the whole client area: clicks go to what is below.
    Host->setAttribute(Qt::WA_TransparentForMouseEvents);
    Host->hide();

    createMenuLink();
    createLiveViewLink();

    // Ctrl+F12 asks the host for admin rights, from the hidden menu entry
    // "Админка" of the hidden menu "Скрыто"; the shortcut works all the same.
    auto *hiddenMenu = named(new QMenu(QStringLiteral("Скрыто"), this), "hiddenMenu");
    QAction *admin = named(hiddenMenu->addAction(QStringLiteral("Админка")), "adminAction");
    admin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    admin->setShortcutContext(Qt::WindowShortcut);
    addAction(admin);
    connect(admin, &QAction::triggered, this, [this] {
        if (m_live)
            m_live->requestAdmin();
    });

    m_foldStep = named(new TimerStep(40, false, [this](int count) { foldTick(count); }, this), "foldStep");
    m_unfoldStep = named(new TimerStep(40, false, [this](int count) { unfoldTick(count); }, this), "unfoldStep");
    m_miniGameListStep = named(new TimerStep(100, false, [this](int count) { miniGameListTick(count); }, this), "miniGameListStep");
    m_resultsListStep = named(new TimerStep(100, false, [this](int count) { resultsListTick(count); }, this), "resultsListStep");
    // The link is sized here, the first time it shows, not in the constructor.
    m_menuLinkStep = named(new TimerStep(2500, true, [this](int) {
        fitMenuLink(m_menuLink, m_menuLinkFrame);
        m_menuLink->show();
        m_menuLink->raise();
    }, this), "menuLinkStep");
    m_galleryStep = named(new TimerStep(100, true, [this](int) {
        // The gallery opened from the menu is always reset, unlike the one the live view opens,
        // which resets only for a different title.
        m_peers->gallery.openGallery(QStringLiteral("Бэкстейджи"),
                                     m_services.contentAddress(QStringLiteral("backstages.txt")),
                                     TForm2::ResetWhen::Always);
    }, this), "galleryStep");
    m_livePicturesStep = named(new TimerStep(100, true, [this](int) { startupPicturesTick(); }, this),
                               "livePicturesStep");
    m_placeholderStep = named(new TimerStep(100, true, [this](int) { placeholderTick(); }, this), "placeholderStep");
    // The live view's pictures load whether or not it is ever opened.
    m_livePicturesStep->start();
}

TForm1::~TForm1() = default;

void TForm1::connectWindows(const Peers &peers)
{
    // Every later use of m_peers depends on this call. The lists and the gallery are reachable
    // only by clicks, and clicks are off until it has run.
    m_peers.emplace(peers);
    // Same order as kMiniGameTexts, and LiveView's miniGameRequested numbers them from 1 in this
    // order.
    const std::array<QWidget *, kMiniGames> windows = {&peers.anagrams, &peers.decoder, &peers.vocabulary,
                                                       &peers.questions, &peers.trial};
    for (int i = 0; i < kMiniGames; ++i)
        m_miniGames[size_t(i)].window = windows[size_t(i)];
    m_client->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TForm1::createMenu()
{
    for (int i = 0; i < kMenuItems; ++i) {
        MenuItem &item = m_menu[size_t(i)];
        item.frame = new Shape(m_client);
        item.frame->setObjectName(QStringLiteral("menuFrame%1").arg(i + 1));
        item.frame->setPenColor(kGreen);
        item.frame->setBrushColor(kWhite);
        item.frame->setGeometry(kMenuLeft, kMenuTops[i], kMenuFrameWidth, kMenuFrameHeight);

        item.caption = new Label(QString::fromUtf8(kMenuEntries[i].caption), m_client);
        item.caption->setObjectName(QStringLiteral("menuCaption%1").arg(i + 1));
        item.caption->setFont(uiFont(16, true));
        item.caption->setTextColor(kBlack);
        item.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        item.caption->setGeometry(kMenuLeft, kMenuTops[i] + 4, kMenuFrameWidth, kMenuFrameHeight - 8);
        item.caption->setClickable(true);

        // The caption takes the clicks; frame and caption both react to hover.
        connect(item.caption, &Label::clicked, this, [this, i] { menuItemClicked(i); });
        connect(item.caption, &Label::entered, this, [this, i] { setMenuItemHover(i, true); });
        connect(item.caption, &Label::left, this, [this, i] { setMenuItemHover(i, false); });
        connect(item.frame, &Shape::entered, this, [this, i] { setMenuItemHover(i, true); });
        connect(item.frame, &Shape::left, this, [this, i] { setMenuItemHover(i, false); });
    }
}

void TForm1::createMenuLink()
{
    m_menuLinkFrame = named(new Shape(m_client), "menuLinkFrame");
    m_menuLinkFrame->setPenColor(kTeal);
    m_menuLinkFrame->setBrushColor(kWhite);
    m_menuLinkFrame->hide();

    m_menuLink = named(new Label(QStringLiteral("меню"), m_client), "menuLink");
    m_menuLink->setFont(uiFont(11));
    m_menuLink->setTextColor(kTeal);
    m_menuLink->move(312, 8);
    m_menuLink->setClickable(true);
    m_menuLink->hide();

    connect(m_menuLink, &Label::entered, this, [this] {
        m_menuLink->setTextColor(kBlack);
        m_menuLinkFrame->show();
        // The frame goes under the text, so it shows as the link's background.
        m_menuLinkFrame->stackUnder(m_menuLink);
    });
    connect(m_menuLink, &Label::left, this, [this] {
        m_menuLink->setTextColor(kTeal);
        m_menuLinkFrame->hide();
    });
    connect(m_menuLink, &Label::clicked, this, &TForm1::unfoldClicked);
}

void TForm1::createLiveViewLink()
{
    m_placeholder = named(new Picture(m_client), "placeholder");
    m_placeholder->setFit(Picture::Fit::Stretch);
    m_placeholder->hide();
    connect(m_placeholder, &Picture::pressed, this, [this] { startWindowMove(m_placeholder); });

    m_liveLinkFrame = named(new Shape(m_client), "liveLinkFrame");
    m_liveLinkFrame->setPenColor(kTeal);
    m_liveLinkFrame->setBrushColor(kWhite);
    m_liveLink = named(new Label(QStringLiteral("расширенный вид"), m_client), "liveLink");
    // Bold, like the menu: the first view needs no second face of the font.
    m_liveLink->setFont(uiFont(11, true));
    m_liveLink->setTextColor(kTeal);
    m_liveLink->adjustSize();
    m_liveLink->move(12, 10);
    m_liveLink->setClickable(true);
    // The frame leaves 4 pixels to the left of the text and 2 above it.
    m_liveLinkFrame->setGeometry(8, 8, m_liveLink->width() + 8, m_liveLink->height() + 4);
    m_liveLinkFrame->raise();
    m_liveLink->raise();
    connect(m_liveLink, &Label::clicked, this, &TForm1::openLiveView);
}

void TForm1::startupPicturesTick()
{
    const auto show = [this](const QString &text) { showMessage(text); };
    // The two pictures are fetched in order, and a failed first fetch skips the second.
    const StepResult<QImage> background = fetchPictureStepToTemp(
        m_services, m_services.contentAddress(QStringLiteral("image1.png")), QStringLiteral(".png"));
    if (!background) {
        showStepFailure(background.failure, QStringLiteral("Ошибка 103/1. Повторите попытку позднее."), show, 0);
        return;
    }
    // They are kept here, so a live view made later gets them in liveView().
    m_liveBoardBackground = *background;
    const StepResult<QImage> header = fetchPictureStepToTemp(
        m_services, m_services.contentAddress(QStringLiteral("image2.png")), QStringLiteral(".png"));
    if (!header) {
        showStepFailure(header.failure, QStringLiteral("Ошибка 103/2. Повторите попытку позднее."), show, 0);
        return;
    }
    m_liveHeader = *header;
    if (m_live)
        m_live->setStartupPictures(m_liveBoardBackground, m_liveHeader);
}

void TForm1::placeholderTick()
{
    // The link shows before the fetch, so it is there even when the picture fails.
    m_liveLink->show();
    m_liveLinkFrame->show();
    const StepResult<QImage> picture = fetchPictureStepToTemp(
        m_services, m_services.contentAddress(QStringLiteral("zaglushka-new.png")), QStringLiteral(".png"));
    if (!picture) {
        showStepFailure(picture.failure, QStringLiteral("Ошибка 101/1. Повторите попытку позднее."),
                        [this](const QString &text) { showMessage(text); }, 0);
        return;
    }
    // The placeholder covers the whole client area, and pressing it also moves the window.
    m_placeholder->setGeometry(0, 0, m_client->width(), m_client->height());
    m_placeholder->setImage(*picture);
    m_placeholder->show();
}

LiveView *TForm1::liveView()
{
    if (m_live)
        return m_live;
    // Made on first use, hidden, and parented to the client area.
    m_live = new LiveView(m_services, m_client);
    m_live->hide();
    m_live->setStartupPictures(m_liveBoardBackground, m_liveHeader);
    connect(m_live, &LiveView::closeRequested, this, &TForm1::closeLiveView);
    // Asking for the menu leaves the live view and then runs the same unfold as the "меню" link.
    connect(m_live, &LiveView::menuRequested, this, [this] {
        closeLiveView();
        unfoldClicked();
    });
    connect(m_live, &LiveView::messageRequested, this, &TForm1::showMessage);
    connect(m_live, &LiveView::galleryRequested, this, [this](const QString &title, const QString &listPath) {
        m_peers->gallery.openGallery(title, m_services.contentAddress(listPath), TForm2::ResetWhen::TitleDiffers);
    });
    connect(m_live, &LiveView::miniGameRequested, this,
            [this](int game) { showWindow(m_miniGames[size_t(game - 1)].window); });
    return m_live;
}

void TForm1::openLiveView()
{
    // The link is hidden during a fold, so a click then does nothing.
    if (!m_liveLink->isVisible())
        return;
    // A flash of 100 ms in aqua and 100 ms in white, with Delay keeping events running meanwhile.
    m_liveLinkFrame->setBrushColor(kAqua);
    Delay(100);
    m_liveLinkFrame->setBrushColor(kWhite);
    Delay(100);
    LiveView *live = liveView();
    // A strip along the right edge of the screen, as tall as the screen's
    // available area (not under a desktop panel).
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
    const int clientHeight = available.height() - 2;
    setFixedSize(kClientWidth + 2, clientHeight + 2);
    // With an available area of 1920×1040 at (0, 0), the client is 1038 high, the window is 1040
    // high, and its left edge is at 1920 minus the window's width.
    move(available.right() + 1 - width(), available.top());
    m_client->resize(kClientWidth, clientHeight);
    live->setGeometry(0, 0, LiveView::kWidth, clientHeight);
    live->show();
    live->raise();
    live->setOpen(true);
}

void TForm1::closeLiveView()
{
    if (!m_live || !m_live->isVisible())
        return;
    // The view is put back at the origin and the normal size is restored before the window is
    // centred again.
    m_live->move(0, 0);
    m_live->hide();
    m_live->setOpen(false);
    setFixedSize(kClientWidth + 2, kClientHeight + 2);
    m_client->resize(kClientWidth, kClientHeight);
    centreOnScreen(this);
}

// The entries' frames, titles and descriptions, made in their panels when
// the list first shows.
void TForm1::createMiniGameList()
{
    for (int i = 0; i < kMiniGames; ++i) {
        MiniGameEntry &entry = m_miniGames[size_t(i)];
        entry.frame = new Shape(entry.panel);
        entry.frame->setPenColor(kGreen);
        entry.frame->setBrushColor(kWhite);
        entry.frame->setGeometry(0, 0, kMiniGameFrameWidth, kMiniGameHeight);

        entry.title = new Label(QString::fromUtf8(kMiniGameTexts[i].title), entry.panel);
        entry.title->setFont(uiFont(16, true));
        entry.title->setGeometry(10, 5, kEntryWidth - 20, 22);
        entry.description = new Label(QString::fromUtf8(kMiniGameTexts[i].description), entry.panel);
        entry.description->setFont(uiFont(10));
        entry.description->setWordWrap(true);
        entry.description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        entry.description->setGeometry(10, 27, kEntryWidth - 20, kMiniGameHeight - 30);

        // Both texts take clicks and light the frame, and the frame itself does not react.
        for (Label *label : {entry.title, entry.description}) {
            label->setClickable(true);
            connect(label, &Label::clicked, this, [this, i] { showWindow(m_miniGames[size_t(i)].window); });
            connect(label, &Label::entered, this, [this, i] { setFrameHighlight(m_miniGames[size_t(i)].frame, true); });
            connect(label, &Label::left, this, [this, i] { setFrameHighlight(m_miniGames[size_t(i)].frame, false); });
        }
    }
}

// The slots' frames, titles and dates, made in their panels when the list
// first shows.
void TForm1::createResultSlots()
{
    for (int i = 0; i < kResultSlotCount; ++i) {
        ResultSlot &slot = m_slots[size_t(i)];
        slot.frame = new Shape(slot.panel);
        slot.frame->setBrushColor(kWhite);
        slot.frame->setGeometry(0, 0, kEntryWidth, kResultSlotHeight);
        slot.title = new Label(slot.panel);
        slot.title->setFont(uiFont(16, true));
        slot.title->setGeometry(10, 2, kEntryWidth - 20, 21);
        slot.date = new Label(slot.panel);
        slot.date->setFont(uiFont(11));
        slot.date->setGeometry(10, 23, kEntryWidth - 20, 15);
        for (Label *label : {slot.title, slot.date}) {
            label->setClickable(true);
            connect(label, &Label::clicked, this, [this, i] { openResults(i); });
            connect(label, &Label::entered, this, [this, i] { setFrameHighlight(m_slots[size_t(i)].frame, true); });
            connect(label, &Label::left, this, [this, i] { setFrameHighlight(m_slots[size_t(i)].frame, false); });
        }
    }
}

void TForm1::setMenuItemHover(int index, bool hovered)
{
    const MenuItem &item = m_menu[size_t(index)];
    item.caption->setTextColor(hovered ? kNavy : kBlack);
    setFrameHighlight(item.frame, hovered);
}

void TForm1::menuItemClicked(int index)
{
    // A click that arrives after a fold has hidden the item does nothing.
    if (!m_menu[size_t(index)].caption->isVisible())
        return;
    if (index == kExitItem) {
        close();
        return;
    }
    if (index == kGalleryItem) {
        // The gallery opens beside the menu with no fold, so the menu stays in place.
        m_section = Section::Gallery;
        m_galleryStep->start();
        return;
    }
    startFold(index, kMenuEntries[index].section);
}

void TForm1::startFold(int index, Section section)
{
    // A click during a fold restarts it from count 0 with the new section;
    // a checker still waiting to open would otherwise cover the new view.
    if (section != Section::Checker)
        m_checker->cancelOpening();
    // m_foldTarget steers foldTick's branches, and m_section keeps the section for elsewhere.
    m_section = section;
    m_foldTarget = section;
    m_foldItem = index;
    // The live view is offered with the menu only.
    m_liveLink->hide();
    m_liveLinkFrame->hide();
    m_foldStep->start();
}

void TForm1::foldTick(int count)
{
    // The item's text is reset to black, ending its hover colour while it blinks.
    if (count < kBlinkBelow) {
        const MenuItem &item = m_menu[size_t(m_foldItem)];
        item.caption->setTextColor(kBlack);
        item.frame->setBrushColor(count % 2 == 1 ? kLightGreen : kWhite);
    }
    for (int i = 0; i < kMenuItems; ++i) {
        if (count == kFoldHideAt[i]) {
            m_menu[size_t(i)].frame->hide();
            m_menu[size_t(i)].caption->hide();
        }
    }
    // The step stops from count 23 onward, and the switch below still runs on that tick.
    if (count >= kFoldStopAt)
        m_foldStep->disable();

    switch (m_foldTarget) {
    case Section::Checker:
        // The checker is asked to open and the link step is enabled on every tick of the fold,
        // from count 0 onward.
        m_checker->startOpening();
        m_menuLinkStep->enable();
        break;
    case Section::MiniGames:
        // The list step's count is held at 0 until count 21, when the last item hides, and its
        // ticks start from there.
        if (count < 21)
            m_miniGameListStep->setCount(0);
        if (count == 21)
            m_miniGameListStep->enable();
        if (count == 20)
            m_menuLinkStep->enable();
        break;
    case Section::Results:
        if (count == 21) {
            m_resultsListStep->start();
            m_menuLinkStep->enable();
        }
        break;
    case Section::Nil:
    case Section::Gallery:
        break;
    }
}

void TForm1::unfoldClicked()
{
    m_menuLinkFrame->setBrushColor(kAqua);
    Delay(50);
    m_menuLinkFrame->setBrushColor(kWhite);
    // The new generation stops a finished-games cascade that is still under way in
    // showResultsList.
    ++m_unfoldGeneration;
    for (const ResultSlot &slot : m_slots)
        slot.panel->hide();
    for (const MiniGameEntry &entry : m_miniGames)
        entry.panel->hide();
    m_unfoldStep->start();
}

void TForm1::unfoldTick(int count)
{
    // Everything outside the menu is hidden on every tick, not only the first.
    m_checker->hideControls();
    m_menuLink->hide();
    m_menuLinkFrame->hide();
    Host->hide();
    m_placeholder->hide();
    for (const MenuItem &item : m_menu) {
        item.caption->setTextColor(kBlack);
        item.frame->setBrushColor(kWhite);
    }
    for (int i = 0; i < kMenuItems; ++i) {
        if (count == kUnfoldShowAt[i]) {
            m_menu[size_t(i)].frame->show();
            m_menu[size_t(i)].caption->show();
        }
    }
    if (count >= kUnfoldStopAt) {
        m_unfoldStep->disable();
        // A fold started meanwhile leads away from the menu: no link then.
        if (m_foldStep->isEnabled())
            return;
        m_liveLinkFrame->show();
        m_liveLink->show();
        m_liveLinkFrame->raise();
        m_liveLink->raise();
    }
}

void TForm1::miniGameListTick(int count)
{
    // The list's widgets are made on its first tick, not with the window.
    if (!m_miniGames[0].frame)
        createMiniGameList();
    // The panels are put back at their places on every tick.
    for (int i = 0; i < kMiniGames; ++i)
        m_miniGames[size_t(i)].panel->move(kListLeft, kMiniGameFirstTop + kMiniGamePitch * i);
    // Counts 1 to 5 each show one entry: count 1 shows Анаграммы and count 5 the trial game.
    if (count >= 1 && count <= kMiniGames) {
        const MiniGameEntry &entry = m_miniGames[size_t(count - 1)];
        entry.frame->resize(kEntryWidth, kMiniGameHeight);
        entry.panel->show();
        entry.panel->raise();
    }
    // Once all five are shown, further ticks would only put them where they
    // are: the list rests until the next fold shows it again.
    if (count >= kMiniGames)
        m_miniGameListStep->disable();
}

void TForm1::resultsListTick(int count)
{
    // On count 1 the message covers the client area, on count 4 it goes, and on count 6 the list
    // is fetched.
    if (count == 1) {
        Host->setGeometry(0, 0, kClientWidth, kClientHeight);
        showMessage(QStringLiteral("Идёт подключение..."));
    } else if (count == 4) {
        Host->hide();
    } else if (count == 6) {
        // The step is disabled before the fetch, so it cannot tick again during it.
        m_resultsListStep->disable();
        const StepResult<QStringList> lines =
            fetchTextStep(m_services, m_services.contentAddress(QStringLiteral("results/list.txt")));
        // A cancelled wait, for example when the window closes, shows nothing.
        if (lines.failure == StepFailure::Cancelled)
            return;
        if (!lines) {
            showMessage(QStringLiteral("Ошибка 101/2. Повторите попытку позднее."));
            return;
        }
        // An empty file means that no game has finished yet, not an error.
        if (lines->isEmpty()) {
            showMessage(QStringLiteral("Результаты будут доступны после окончания игры."));
            return;
        }
        showResultsList(*lines);
    }
}

void TForm1::showResultsList(const QStringList &lines)
{
    // At most seven games are listed; the layout centres the lines shown.
    const int shown = int(qMin<qsizetype>(lines.size(), kResultSlotCount));
    // This uses the window's height, border included. With a height of 500 and three lines, the
    // first slot's top is 164.
    const int firstTop = firstResultSlotTop(height(), shown);
    const std::vector<ResultsListEntry> entries = parseResultsList(lines);
    // A list whose first line is already broken leaves nothing to show: say
    // so rather than leave an empty view.
    if (entries.empty()) {
        showMessage(QStringLiteral("Ошибка 101/2. Повторите попытку позднее."));
        return;
    }
    if (!m_slots[0].frame)
        createResultSlots();
    // The generation is read before the cascade, so an unfold during a Delay ends it.
    const int generation = m_unfoldGeneration;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ResultsListEntry &entry = entries[i];
        ResultSlot &slot = m_slots[i];
        slot.panel->move(kListLeft, firstTop + kResultSlotPitch * int(i));
        setElidedText(slot.title, entry.title);
        setElidedText(slot.date, entry.date);
        slot.shortFile = entry.shortFile;
        slot.fullFile = entry.fullFile;
        slot.frame->setPenColor(kGreen);
        slot.frame->move(0, 0);
        slot.panel->show();
        slot.panel->raise();
        // The 50 ms Delay between slots keeps events running, which is how an unfold can arrive
        // mid-cascade.
        Delay(50);
        // Back to the menu during the cascade: no further slot appears over it.
        if (generation != m_unfoldGeneration)
            return;
    }
}

void TForm1::showMessage(const QString &text)
{
    Host->setText(text);
    Host->show();
    Host->raise();
}

void TForm1::openResults(int slot)
{
    m_peers->results.openGame(m_slots[size_t(slot)].shortFile, m_slots[size_t(slot)].fullFile);
}

void TForm1::showWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(kGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // m_painted makes the signal fire once, and Registry makes the hidden windows in answer to it.
    if (!m_painted) {
        m_painted = true;
        Q_EMIT firstPainted();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends any wait under way and the program at once.
    event->accept();
    // Waits are cancelled first, so steps still waiting return before the program quits.
    Wait::cancelAll();
    // The live game closes its connection first.
    if (m_live)
        m_live->shutDown();
    // quit is needed because prepareApplication turns off quitting when the last window closes.
    QCoreApplication::quit();
}

} // namespace voreravu
