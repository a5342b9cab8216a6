#pragma once

#include "core/services.h"
#include "minigames/anagramround.h"

#include "widgets/formwindow.h"

#include <array>

namespace voreravu {

class Label;
class Shape;
class TimerStep;

// The anagrams game: a word drawn from four lists of growing length is
// shuffled onto nine letter tiles, and the player clicks the tiles in the
// word's order before the countdown runs out. A right word adds the seconds
// left to the score. The first showing plays the intro; Space starts a word
// and Esc starts the clicks of a word again.
class TForm3 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm3(const Services &services, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window's phase, as the player's keys and clicks are taken.
    enum class State {
        NoRuns,     // "нет запусков": not shown yet
        AllStarted, // "всё запущено": the intro plays
        Waiting,    // "ждём-с": waiting for Space (and while the lists load)
        Playing,    // "идёт игра": a word is on the tiles
    };

    void createTopPanel();
    void Timer2Timer(int count);
    void Timer3Timer(int count);
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer8Timer(int count);
    void Timer9Timer();
    void Timer10Timer();
    void Timer11Timer();
    void Timer12Timer();
    void spacePressed();
    void escapePressed();
    void tileClick(int tile);

    void setTile(int tile, const QString &letter, const QColor &fill, const QColor &letterColor);
    void setTileClickable(int tile, bool clickable);
    void showLetters(const QString &letters, const QColor &fill, const QColor &letterColor);
    void showPrompt(const QString &text);
    void showTimeLeft();
    // A verdict's common end: the letters in the verdict's colours, the
    // bottom line emptied, the prompt to go on, and back to waiting.
    void endWord(const QColor &fill, const QColor &letterColor);
    static int counter(const Label *label);
    static void addTo(Label *label, int amount);

    Services m_services;
    State m_state = State::NoRuns;
    WordLists m_lists;
    AnagramRound m_round;
    // Space was taken and the draw has not ended: no second load starts.
    bool m_loading = false;
    // The score counts up: the next word waits until it has ended.
    bool m_countingUp = false;
    // The prompt's blink waits while the window is hidden.
    bool m_blinkPaused = false;

    QWidget *Panel1 = nullptr;         // top panel: score, counters, time left
    Shape *Shape10 = nullptr;          // the score's frame
    Label *Label1 = nullptr;           // the score, large
    Label *Label2 = nullptr;           // "Текущее слово"
    Label *Label3 = nullptr;           // current word number
    Label *Label4 = nullptr;           // "Всего слов"
    Label *Label5 = nullptr;           // words left in the lists
    Label *Label6 = nullptr;           // "Верно"
    Label *Label7 = nullptr;           // words spelt right
    Label *Label8 = nullptr;           // "Неверно"
    Label *Label9 = nullptr;           // words spelt wrong or timed out
    Shape *Shape11 = nullptr;          // the time left's frame
    Label *Label10 = nullptr;          // seconds left for the word, large
    std::array<Shape *, kAnagramTiles> m_tiles{}; // Shape1..Shape9: the letter tiles
    Label *Label11 = nullptr;          // the prompt under the tiles
    QWidget *Panel2 = nullptr;         // bottom panel
    Label *Label12 = nullptr;          // the letters clicked so far, large

    TimerStep *Timer2 = nullptr;  // intro animation
    TimerStep *Timer3 = nullptr;  // prompt blink
    TimerStep *Timer4 = nullptr;  // one-shot: loads the word lists
    TimerStep *Timer5 = nullptr;  // one-shot: draws, shuffles and starts a word
    TimerStep *Timer6 = nullptr;  // one-shot, counts firings: the Esc hint
    TimerStep *Timer7 = nullptr;  // one-shot: hides the Esc hint
    TimerStep *Timer8 = nullptr;  // checks the clicked word, a tile a step
    TimerStep *Timer9 = nullptr;  // one-shot: the right-word display
    TimerStep *Timer10 = nullptr; // one-shot: the wrong-word or time-out display
    TimerStep *Timer11 = nullptr; // the countdown
    TimerStep *Timer12 = nullptr; // the score's count-up
};

} // namespace voreravu
