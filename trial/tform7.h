#pragma once

#include "core/services.h"
#include "trial/trialstate.h"

#include "widgets/formwindow.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QLineEdit;

namespace voreravu {

class Label;
class Picture;
class Shape;
class TForm8;
class TForm9;
class TimerStep;
struct GameEnd;

// The trial game: a single-ticket copy of the live letter game. Its first
// show loads the trees and pictures from "trial/"; then it deals nine ticket
// cards (card 1 loads a ticket by its number), the player confirms a ticket,
// chooses one of three trees and one of nine hashes, and plays 63 moves
// with the space bar.
class TForm7 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm7(const Services &services, QWidget *parent = nullptr);

    // The prize window it loads and shows, and the console it logs to and
    // shows on F12.
    void connectWindows(TForm8 &prizeWindow, TForm9 &console);

    // The game's state, as the window's handlers leave it.
    const TrialState &state() const { return m_state; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTicketSide();
    void createMessagePanel();
    void createRightSide();
    void createHashList();
    void createBoard();

    void log(const QString &text, int kind);
    // Space, F2 and F12: true when the key is one of the window's own.
    bool gameKey(int key);
    // Shows the text in the message label and the message panel.
    void showMessage(const QString &text);
    // Hides the message label; after 200 ms it shows the text, then runs the
    // continuation.
    void showMessageLater(const QString &text, std::function<void()> then = {});

    void Timer1Timer();   // loading
    bool loadTrees();
    bool loadPictures();
    void Timer2Timer();   // deal
    bool dealCards();
    void Label70Click(int card);
    void Label78MouseEnter(int card);
    void Label78MouseLeave(int card);
    bool showCardTicket(int card);
    void fillTicketGrid(const TicketFile &ticket);
    void showTicketNumber(const QString &caption);
    void Label164Click(); // "Загрузить"
    void Label165Click(); // "Отказаться"
    void Timer11Timer();  // the number prompt again after "not found"
    void Label82Click();  // the prompt line: confirms the ticket
    void cascadeTick(int count);
    void treeEntered(int tree);
    void treeLeft(int tree);
    void Label83Click(int tree);
    void treeChoiceTick(int count);
    void showHashList();
    void Timer3Timer();   // hash generation
    void Label88MouseEnter(int hash);
    void Label88MouseLeave(int hash);
    void Label88Click(int hash);
    void Timer4Timer();   // start of play
    void Timer5Timer(int count); // cell blinker
    void makeMove();      // the space bar
    void showBonusState(int bonus, int state);
    void refreshBonusCounters();
    void Timer7Timer();   // the row bonus's picture goes back
    void openNotice();
    void Label158Click(); // "Сменить хэш"
    void Label159Click(); // "Отказаться" under the notice
    void Timer10Timer();  // unlimited bonuses
    void finishGame(const GameEnd &end);
    void Timer9Timer();   // the prize window shows
    void startNewGame();  // F2
    void createBonus2Dialog();
    void Label107Click(); // opens the letters of the next move
    void Timer12Timer();  // fills the letters dialog
    void bonus2TileClick(int place);
    void Label178Click(); // "Подтвердить"
    void Label179Click(); // "Отмена"
    void closeBonus2(bool spendUse);
    void createReview();
    void resetReviewCells();
    void Label137Click(); // "посмотреть исходник"
    void copySource(int hash); // "Копировать исх.строку"
    void Label150Click(); // "закрыть"
    void Timer8Timer();   // the new game's reset
    void setHashRowStyle(int hash, const QColor &pen, const QColor &fill, const QColor &text, bool bold);
    void setCardFrame(int card, const QColor &color);

    Services m_services;
    TrialState m_state;
    QPointer<TForm8> m_prizeWindow;
    QPointer<TForm9> m_console;
    bool m_startLogged = false;
    bool m_dealFailed = false;
    int m_pendingTree = 0;
    QString m_pendingMessage;
    std::function<void()> m_afterMessage;

    // Ticket side.
    QWidget *Panel1 = nullptr;             // the ticket side on the left
    Picture *Image2 = nullptr;             // its background, trial/fon.png
    std::array<Shape *, kCards> m_cardFrames{};  // CardFrames: the cards' frames
    std::array<Label *, kCards> m_cardLabels{};  // CardLabels: Label70..Label78, the cards' captions
    Picture *Image1 = nullptr;             // the ticket picture
    Picture *Image30 = nullptr;            // hidden store: the ordinary ticket background
    Label *Label79 = nullptr;              // the ticket number's silver shadow
    Label *Label80 = nullptr;              // the ticket number in dark blue
    std::array<std::array<Shape *, kTicketColumns>, kTicketRows> m_ticketCells{}; // TicketCells [row][column]

    // Message panel over the ticket picture.
    QWidget *Panel2 = nullptr;             // the message panel
    Label *host = nullptr;                 // the message label
    QLineEdit *Edit2 = nullptr;            // the typed ticket number
    Shape *m_loadFrame = nullptr;          // frame of "Загрузить"
    Label *Label164 = nullptr;             // "Загрузить"
    Shape *m_refuseFrame = nullptr;        // frame of "Отказаться"
    Label *Label165 = nullptr;             // "Отказаться"

    // Right side.
    Picture *Image3 = nullptr;             // the background, trial/bg.png
    QWidget *Panel3 = nullptr;             // the prompt strip
    Label *Label82 = nullptr;              // the prompt line, clickable to confirm a ticket
    std::array<QWidget *, kTrees> m_treePanels{};     // Panel4..Panel6: the tree columns
    std::array<Picture *, kTrees> m_treePictures{};   // Image4..Image6: the trees' pictures
    std::array<Picture *, kTrees> m_treeOverlays{};   // Image7..Image9: hover overlays
    std::array<Label *, kTrees> m_treeLabels{};       // Label83..Label85: click areas

    // Hash list.
    QWidget *Panel8 = nullptr;             // the hash list
    Picture *Image31 = nullptr;            // its background, trial/bg4.png
    std::array<Shape *, kHashes> m_hashNumberFrames{}; // HashRows: number boxes
    std::array<Label *, kHashes> m_hashNumbers{};
    std::array<Shape *, kHashes> m_hashTextFrames{};   // HashRows: digest boxes
    std::array<Label *, kHashes> m_hashTexts{};
    Shape *Shape117 = nullptr;             // the chosen tree's colour strip
    Label *Label108 = nullptr;             // the chosen tree's description

    // Game board.
    QWidget *Panel9 = nullptr;             // the draw board
    Picture *Image10 = nullptr;            // its background, trial/bg5.png
    Shape *m_hashLineFrame = nullptr;      // frame of the hash line
    Label *Label199 = nullptr;             // the digest of the hash in play
    std::array<Picture *, kBonuses> m_bonusPictures{};  // Image11..Image13
    std::array<Label *, kBonuses> m_bonusLabels{};      // Label106, Label107, Label109: hints over them
    std::array<Shape *, kBonuses> m_bonusCircles{};     // green circles under the counters
    std::array<Label *, kBonuses> m_bonusCounters{};    // Label136, Label115, Label153: uses left
    std::array<std::array<Shape *, kTicketColumns + 1>, kTicketRows + 1> m_boardFrames{}; // trial<row><column>
    std::array<std::array<Label *, kTicketColumns + 1>, kTicketRows + 1> m_boardLabels{}; // Pimpa<row><column>

    // Bonus-1 notice.
    QWidget *Panel7 = nullptr;
    Picture *Image26 = nullptr;            // its background, trial/bg3.png
    Label *m_noticeText = nullptr;         // the notice's fixed text
    Shape *m_changeFrame = nullptr;        // frame of "Сменить хэш"
    Label *Label158 = nullptr;             // "Сменить хэш"
    Shape *m_keepFrame = nullptr;          // frame of "Отказаться"
    Label *Label159 = nullptr;             // "Отказаться"
    std::vector<Picture *> m_matchMarks;   // MatchMarks: copies of the match mark on the ticket

    // Bonus-2 dialog: the letters of the next move.
    QWidget *Panel11 = nullptr;
    Label *Label177 = nullptr;             // the instruction
    std::array<Shape *, kHashes> m_bonus2Frames{};  // Bonus2Frames: bonus2_1..bonus2_9, the tiles
    std::array<Label *, kHashes> m_bonus2Letters{}; // Bonus2Letters: bonus2lb_1..bonus2lb_9
    std::array<Label *, kHashes> m_bonus2Numbers{}; // Bonus2Numbers: bonus2n_1..bonus2n_9, hidden hash numbers
    Label *Label181 = nullptr;             // the refusal text
    Shape *m_confirmFrame = nullptr;       // frame of "Подтвердить"
    Label *Label178 = nullptr;             // "Подтвердить"
    Shape *m_cancelFrame = nullptr;        // frame of "Отмена"
    Label *Label179 = nullptr;             // "Отмена"

    // Review of the game's nine hashes.
    Shape *m_sourceFrame = nullptr;        // frame of "посмотреть исходник" on the board
    Label *Label137 = nullptr;             // "посмотреть исходник"
    QWidget *Panel10 = nullptr;            // the review
    std::array<Label *, kHashes> m_reviewNumbers{};    // ReviewNumbers
    std::array<Label *, kHashes> m_reviewHashTexts{};  // ReviewHashTexts: the digests
    std::array<Label *, kHashes> m_reviewSources{};    // ReviewSources: hidden source strings
    std::array<Label *, kHashes> m_copyLinks{};        // Label140..Label148: "Копировать исх.строку"
    std::array<std::array<Shape *, kMoves>, kHashes> m_reviewFrames{}; // ReviewCells frames, a11..q79
    std::array<std::array<Label *, kMoves>, kHashes> m_reviewLabels{}; // ReviewCells labels, b11..r79
    Label *Label150 = nullptr;             // "закрыть"
    Label *m_copiedNotice = nullptr;       // "Скопировано в буфер"

    // Pictures kept for later.
    QImage m_crossed;                      // the match mark, trial/crossed.png
    std::array<std::array<QImage, 3>, kBonuses> m_lifelines; // [bonus][state]
    std::array<QImage, kTrees> m_treeBonusPictures;          // shown while the row bonus pays

    TimerStep *Timer1 = nullptr;   // one-shot: loading
    TimerStep *Timer2 = nullptr;   // one-shot: deal
    TimerStep *Timer3 = nullptr;   // one-shot: hash generation
    TimerStep *Timer4 = nullptr;   // one-shot: start of play
    TimerStep *Timer5 = nullptr;   // the cell blinker
    TimerStep *Timer11 = nullptr;  // one-shot: the number prompt again
    TimerStep *Timer7 = nullptr;   // one-shot: ends the row bonus's picture
    TimerStep *Timer9 = nullptr;   // one-shot: shows the prize window
    TimerStep *Timer10 = nullptr;  // one-shot: unlimited bonuses
    TimerStep *Timer8 = nullptr;   // one-shot: the new game's reset
    TimerStep *Timer12 = nullptr;  // one-shot: fills the letters dialog
    TimerStep *Timer6 = nullptr;   // one-shot: hides "Скопировано в буфер"
    TimerStep *m_bonus2CloseStep = nullptr; // one-shot: the letters dialog closes after a confirmed pick
    TimerStep *m_messageStep = nullptr;   // one-shot: a message shown 200 ms after its label hid
    TimerStep *m_cascadeStep = nullptr;   // the second and third tree columns, 150 ms apart
    TimerStep *m_treeChoiceStep = nullptr; // the chosen tree's move, then the hash list
    TimerStep *m_hashMarkStep = nullptr;  // one-shot: the chosen hash's row turns silver
};

} // namespace voreravu
