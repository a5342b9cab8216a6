#pragma once

#include "core/services.h"
#include "live/joker.h"
#include "live/liveboard.h"
#include "live/livepanels.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace voreravu {

class Label;
class Picture;
class Shape;
class TIdIRC;
class TimerStep;
struct TIdIRCChannel;
struct TIdIRCUser;

// The live view of the main window: a black strip along the right edge of
// the screen that joins the game's IRC channel and draws what the host
// sends: the board, the drawn letters, the current results and the joker.
// It covers the main window's client area while it is open; the main window
// moves and sizes itself around it.
//
// The connection is kept for the run: a lost connection is shown in the
// status line and mended by reconnecting to the same server and channel,
// first after 2 s, then after twice as long each time, up to a minute.
class LiveView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 361;

    explicit LiveView(const Services &services, QWidget *parent);
    ~LiveView() override;

    // The view is shown or hidden by the main window. A closed view rests:
    // the steps that only draw on it (the joker, the blink) pause and go on
    // when it opens again; a board the host drew meanwhile shows at once.
    void setOpen(bool open);

    // The board background and the header strip, loaded by the main window
    // at start whether or not the view is ever opened.
    void setStartupPictures(const QImage &boardBackground, const QImage &header);

    // Ctrl+F12: asks the host for admin rights.
    void requestAdmin();

    // Ends the connection for good: the program is closing.
    void shutDown();

Q_SIGNALS:
    // The "обычный вид" link: back to the ordinary view.
    void closeRequested();
    // The "меню" link: back to the ordinary view and its menu.
    void menuRequested();
    // A text for the main window's message label (a picture that failed).
    void messageRequested(const QString &text);
    // The links panel's windows: a gallery reset when its title differs,
    // and mini-games 1..5 (anagrams, decoder, vocabulary, questions, trial).
    void galleryRequested(const QString &title, const QString &listPath);
    void miniGameRequested(int game);

private:
    void createControls();
    void connectClicked();
    void connectionStep();
    void failConnection(const QString &text);
    void showConnectCaption();
    bool connectToGame();
    void animationTick(int count);
    void animationSecondTick(int count);
    void revealTick(int count);
    void showBoardAtOnce();
    void statusWordArrived(const QString &word);

    void onMessage(const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content);
    void onJoined();
    void onConnectionLost();
    void reconnectTick();
    void keepaliveTick();

    void boardUpdateTick();
    void blinkTick(int count);
    void drawnLetterTick(int count);
    void currentResultsTick(int count);
    void tablePicturesTick();
    void jokerPicturesTick();
    void jokerTick(int count);
    void say(const QByteArray &text);
    void showAdminPanel();
    void setSegmentVisible(int segment, bool visible);

    Services m_services;
    TIdIRC *IdIRC1 = nullptr;           // the game's IRC connection

    Label *m_menuLink = nullptr;        // "меню"
    Label *m_ordinaryLink = nullptr;    // "обычный вид"
    Shape *m_ordinaryFrame = nullptr;   // its frame, flashed on a click
    Label *m_prompt = nullptr;          // prompt line: the invitation, progress and errors
    Label *m_connect = nullptr;         // "Подключиться."
    Picture *m_headerPicture = nullptr; // header strip
    Label *m_statusLine = nullptr;      // over the header strip
    Picture *m_boardBackground = nullptr;
    LiveBoardView *m_board = nullptr;
    QWidget *m_drawnLetter = nullptr;   // drawn-letter panel over the board
    Picture *m_drawnLetterPicture = nullptr;
    LinksPanel *m_links = nullptr;
    CurrentResultsPanel *m_results = nullptr;
    JokerPanel *m_joker = nullptr;
    AdminPanel *m_admin = nullptr;
    std::array<Shape *, 15> m_segments{}; // the bar at the bottom
    std::array<bool, 15> m_segmentWhite{};

    // What the host's messages filled.
    QString m_boardText;
    QString m_letterText;
    QString m_statusText;
    QStringList m_resultsItems;
    std::optional<LiveCellPosition> m_blinkTarget;

    // The connection.
    QString m_channel;                   // the game channel, from channel.txt
    QString m_serverHost;
    QByteArray m_nick;
    bool m_joined = false;               // in the game channel now
    bool m_everJoined = false;
    bool m_revealed = false;             // the board reveal has run, or the board was shown at once
    bool m_open = false;
    bool m_shutDown = false;
    QString m_statusBeforeLoss;
    int m_reconnectDelayMs = 2000;
    qint64 m_lastActivityMs = 0;         // when a line last arrived (services' clock)
    qint64 m_pingSentMs = -1;            // our own PING waiting for any answer
    bool m_adminBoxOpen = false;

    // Pictures loaded after the join.
    std::array<QImage, 8> m_tablePictures;
    int m_nextTablePicture = 0;
    int m_tableRetryMs = 0;              // the wait before a failed picture is tried again
    std::array<std::array<QImage, kJokerVariants>, kJokerSlots> m_jokerPictures;
    int m_jokerPictureCount = kJokerPicturesFirstCount;
    JokerPermutation m_permutation{};
    QImage m_headerImage;

    // Steps that only draw on the view and rest while it is closed.
    bool m_blinkWasRunning = false;
    bool m_jokerWasRunning = false;

    TimerStep *m_connection = nullptr;
    TimerStep *m_animation = nullptr;
    TimerStep *m_animationSecond = nullptr;
    TimerStep *m_reveal = nullptr;
    TimerStep *m_boardUpdate = nullptr;
    TimerStep *m_blink = nullptr;
    TimerStep *m_drawnLetterStep = nullptr;
    TimerStep *m_currentResults = nullptr;
    TimerStep *m_tableLoader = nullptr;
    TimerStep *m_jokerLoader = nullptr;
    TimerStep *m_jokerStep = nullptr;
    TimerStep *m_reconnect = nullptr;
    TimerStep *m_keepalive = nullptr;
};

} // namespace voreravu
