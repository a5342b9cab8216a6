#pragma once

#include "core/services.h"
#include "minigames/answertiles.h"
#include "minigames/cluelist.h"
#include "minigames/keyboard.h"
#include "minigames/stepscript.h"

#include "widgets/formwindow.h"

#include <array>
#include <memory>

namespace voreravu {

class Label;
class Picture;
class Shape;
class TimerStep;

// The decoder game: a clue and its answer as a row of digits, one per
// letter; the player types the word. Right answers in a row climb a ladder
// of ten levels, each worth its level in thousands, shown by a tree on the
// right. Showing the window the first time loads the game.
class TForm4 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm4(const Services &services, QWidget *parent = nullptr);

    // The state tags of the game besides the typing's own.
    static const QString kReady;    // "всё готово к игре": nothing loaded yet
    static const QString kFinished; // "вопросы закончились": the end screen

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void startQuestion();
    void endTest();
    // Shows a message of the left panel (loading, errors) over its picture.
    void showLeftMessage(const QString &text);

    Services m_services;
    AnswerEntry m_entry;
    QList<ClueEntry> m_questions; // the questions not asked yet
    int m_level = 0;              // the current question's worth in thousands; picks the tree
    bool m_lastRight = true;
    int m_asked = 0;              // questions drawn since the window opened
    int m_total = 0;              // sum of the levels of the right answers

    QWidget *Panel1 = nullptr;   // left: picture, clue, tiles
    QWidget *Panel2 = nullptr;   // right: round, score, tree
    Picture *Image1 = nullptr;   // left panel's background, the end picture at the end
    Label *Label1 = nullptr;     // left panel's loading and error texts
    Label *Label2 = nullptr;     // the clue, and the prompts for Space
    Label *Label3 = nullptr;     // keyboard hint, shown for three seconds after loading
    Shape *Shape1 = nullptr;     // the "Раунд" box
    Label *Label4 = nullptr;     // "Раунд"
    Label *Label5 = nullptr;     // questions drawn
    Shape *Shape2 = nullptr;     // the "Счёт" box
    Label *Label6 = nullptr;     // "Счёт"
    Label *Label7 = nullptr;     // the score, "55,000"
    Picture *Image2 = nullptr;   // the tree for the current level
    Label *Label8 = nullptr;     // the tree's loading and error texts
    std::array<Shape *, kMaxAnswerLength> m_digitTiles{};  // DigitTile1..9: the answer's digits
    std::unique_ptr<AnswerTiles> m_answerTiles;             // AnswerTile1..9: the typed letters
    TimerStep *Timer1 = nullptr; // first loading
    TimerStep *Timer2 = nullptr; // hides the keyboard hint
    TimerStep *Timer3 = nullptr; // draws a question
    TimerStep *Timer4 = nullptr; // checks the typed word
    TimerStep *Timer5 = nullptr; // shows a right answer
    TimerStep *Timer6 = nullptr; // shows a wrong answer and the right one
    TimerStep *Timer7 = nullptr; // loads the tree for the level
    TimerStep *Timer8 = nullptr; // end screen
    std::unique_ptr<StepScript> m_loading;
    std::unique_ptr<StepScript> m_drawing;
    std::unique_ptr<StepScript> m_checking;
    std::unique_ptr<StepScript> m_right;
    std::unique_ptr<StepScript> m_wrong;
    std::unique_ptr<StepScript> m_ending;
};

} // namespace voreravu
