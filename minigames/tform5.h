#pragma once

#include "core/services.h"
#include "minigames/answertiles.h"
#include "minigames/cluelist.h"
#include "minigames/keyboard.h"
#include "minigames/stepscript.h"

#include "widgets/formwindow.h"

#include <memory>

namespace voreravu {

class Label;
class Picture;
class Shape;
class TimerStep;

// The vocabulary game: a definition, and a row of empty tiles for the word
// it defines, which the player types; a bar along the top shows the shares of
// wrong and right answers. Showing the window the first time loads the game.
class TForm5 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm5(const Services &services, QWidget *parent = nullptr);

    // The state tags of the game besides the typing's own.
    static const QString kReady;    // "всё готово к игре": nothing loaded yet
    static const QString kFinished; // "слова закончились": the end screen

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void showText(const QString &text);

    Services m_services;
    AnswerEntry m_entry;
    QList<ClueEntry> m_words; // the entries not asked yet
    int m_wrong = 0;
    int m_right = 0;

    Picture *Image1 = nullptr; // background, the end picture at the end
    Label *Label1 = nullptr;   // prompts, the definition, error texts
    Label *Label2 = nullptr;   // wrong answers, top left
    Label *Label3 = nullptr;   // right answers, top right
    Shape *Shape1 = nullptr;   // the wrong share of the bar, from the left
    Shape *Shape2 = nullptr;   // the right share of the bar, from the right
    std::unique_ptr<AnswerTiles> m_tiles; // AnswerTile1..9: the typed letters
    TimerStep *Timer1 = nullptr; // first loading
    TimerStep *Timer2 = nullptr; // draws an entry
    TimerStep *Timer3 = nullptr; // checks the typed word
    TimerStep *Timer4 = nullptr; // shows a right answer
    TimerStep *Timer5 = nullptr; // shows a wrong answer and the right word
    TimerStep *Timer6 = nullptr; // redraws the bar
    TimerStep *Timer7 = nullptr; // next entry or the end
    TimerStep *Timer8 = nullptr; // end screen
    std::unique_ptr<StepScript> m_loading;
    std::unique_ptr<StepScript> m_drawing;
    std::unique_ptr<StepScript> m_checking;
    std::unique_ptr<StepScript> m_showRight;
    std::unique_ptr<StepScript> m_showWrong;
};

} // namespace voreravu
