#pragma once

#include "core/services.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace voreravu {

class Label;
class Shape;
class Picture;
class TForm2;
class TForm10;
class LiveView;
class TicketCheckerView;
class TimerStep;

// The main window: a borderless 360 x 525 client area inside a 1-pixel
// border, with the five-item menu, its fold and unfold animations, the
// mini-game list, the list of finished games, the ticket checker and
// (later) the live game.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The windows the main window opens; all live as long as it does.
    struct Peers {
        TForm2 &gallery;
        QWidget &anagrams;
        QWidget &decoder;
        QWidget &vocabulary;
        QWidget &questions;
        QWidget &trial;
        TForm10 &results;
    };

    static constexpr int kClientWidth = 360;
    static constexpr int kClientHeight = 525;
    static constexpr int kMenuItems = 5;
    static constexpr int kMiniGames = 5;

    // Which menu item was chosen last; never shown.
    enum class Section { Nil, Checker, MiniGames, Gallery, Results };
    explicit TForm1(const Services &services, QWidget *parent = nullptr);
    ~TForm1() override;

    // Hands the main window the windows it opens. Until then it takes no
    // click: nothing it could open exists yet.
    void connectWindows(const Peers &peers);

Q_SIGNALS:
    // The window has painted itself for the first time.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One menu item: a frame with a centred caption over it.
    struct MenuItem {
        Shape *frame = nullptr;
        Label *caption = nullptr;
    };

    // One slot of the finished-games list. The third and fourth field of
    // its list line name the game's short and full result files.
    struct ResultSlot {
        QWidget *panel = nullptr;
        Shape *frame = nullptr;
        Label *title = nullptr;
        Label *date = nullptr;
        QString shortFile;
        QString fullFile;
    };

    // One entry of the mini-game list.
    struct MiniGameEntry {
        QWidget *panel = nullptr;
        Shape *frame = nullptr;
        Label *title = nullptr;
        Label *description = nullptr;
        QWidget *window = nullptr;
    };

    void createMenu();
    void createMenuLink();
    void createLiveViewLink();
    void openLiveView();
    void closeLiveView();
    void startupPicturesTick();
    void placeholderTick();
    LiveView *liveView();
    void createMiniGameList();
    void createResultSlots();

    void menuItemClicked(int index);
    void setMenuItemHover(int index, bool hovered);
    void startFold(int index, Section section);
    void foldTick(int count);
    void unfoldClicked();
    void unfoldTick(int count);
    void miniGameListTick(int count);
    void resultsListTick(int count);
    void showResultsList(const QStringList &lines);
    void showMessage(const QString &text);
    void openResults(int slot);
    void showWindow(QWidget *window);

    Services m_services;
    std::optional<Peers> m_peers;
    QWidget *m_client = nullptr;        // the client area inside the border
    Picture *m_background = nullptr;    // the design picture; drags the window
    std::array<MenuItem, kMenuItems> m_menu;
    std::array<ResultSlot, 7> m_slots;
    std::array<MiniGameEntry, kMiniGames> m_miniGames;
    Label *m_menuLink = nullptr;        // "меню": back from a folded view
    Shape *m_menuLinkFrame = nullptr;   // shown around the link while hovered
    TicketCheckerView *m_checker = nullptr;
    Label *Host = nullptr;              // the message label: progress and error texts
    Label *m_liveLink = nullptr;        // "расширенный вид": opens the live view
    Shape *m_liveLinkFrame = nullptr;   // its small frame
    Picture *m_placeholder = nullptr;   // the live view's placeholder picture
    LiveView *m_live = nullptr;         // made when it first opens
    QImage m_liveBoardBackground;       // loaded at start for the live view
    QImage m_liveHeader;

    Section m_section = Section::Nil;
    // The view the running fold leads to. "Галерея" opens another window and
    // changes the section key without a fold: the fold it interrupts still
    // ends in its own view, with its "меню" link.
    Section m_foldTarget = Section::Nil;
    int m_foldItem = 0;                 // the item that blinks during a fold
    int m_unfoldGeneration = 0;         // raised by every unfold click
    bool m_painted = false;
    TimerStep *m_foldStep = nullptr;
    TimerStep *m_unfoldStep = nullptr;
    TimerStep *m_miniGameListStep = nullptr;
    TimerStep *m_resultsListStep = nullptr;
    TimerStep *m_menuLinkStep = nullptr;
    TimerStep *m_galleryStep = nullptr;
    TimerStep *m_livePicturesStep = nullptr; // one shot: the live view's pictures, at start
    TimerStep *m_placeholderStep = nullptr;  // one shot that nothing starts: the placeholder picture
};

} // namespace voreravu
