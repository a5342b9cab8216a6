#pragma once

#include "core/services.h"
#include "minigames/bank.h"
#include "minigames/quiz.h"

#include "widgets/formwindow.h"

#include <QImage>

#include <array>
#include <vector>

namespace voreravu {

class Label;
class Picture;
class Shape;
class TimerStep;

// The forty-two questions quiz: seven options in rows of letter cells, the
// player clicks the right one; wrong clicks lower the prize, a lost question
// lowers the top prize of every later one. The bank shows in digit pictures,
// a tree shows the tries left. Showing it the first time loads its pictures
// and its question index.
class TForm6 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm6(const Services &services, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1Timer(int count);
    void Timer2Timer(int count);
    void Timer3Timer(int count);
    void Timer4Timer();
    void Timer5Timer(int count);
    void Timer6Timer();
    void Timer7Timer(int count);
    void Timer8Timer(int count);
    void Timer9Timer();
    void Timer10Timer();
    void OptionRowClick(int row);
    void OptionRowEnter(int row);
    void OptionRowLeave(int row);

    bool loadPictures();
    // Fetches question files until one can be played; false when none could
    // be had and the step has ended.
    bool fetchQuestion();
    void setState(QuizState state);
    void showMessage(const QString &text);
    void showTree(int number);
    void drawRow(int row);
    void paintRow(int row, RowLook look);
    void clearRow(int row);
    void showOptionRows();
    void hideOptionRows();
    void showBankSymbol(int slot, int symbol);
    void showFinalPicture(const FinalPicture &ending);

    Services m_services;
    Quiz m_quiz;

    Label *StateTag = nullptr;       // hidden: the window's phase, as its fixed word
    Picture *LeftArea = nullptr;     // question background, plain or final picture
    Shape *LeftFrame = nullptr;      // frame around the left area
    Label *QuestionText = nullptr;   // the question (or the next try) over the grid
    QWidget *LetterGrid = nullptr;   // the seven option rows
    // Cells of the grid: row 1..7, column 0 the option number, 1..9 the
    // option's characters (Cell<row>_<column>).
    std::array<std::array<Shape *, 1 + kOptionCells>, kQuestionOptions> m_cells{};
    // Transparent strips over columns 1..9 taking the clicks on an option;
    // clickable (hand cursor) while the option is untried (OptionRow<row>).
    std::array<Label *, kQuestionOptions> OptionRow{};
    Label *Message = nullptr;        // prompts and errors over the left area
    Picture *Tree = nullptr;         // tries left, or the tree after a lost question
    Shape *RightFrame = nullptr;     // frame around the right area
    QWidget *BankDisplay = nullptr;  // eight slots: the bank text and the rouble sign
    std::array<Picture *, kBankSlots> m_slots{}; // BankDisplay's slots (Slot0..Slot7)
    Shape *BankLine = nullptr;       // line under BankDisplay
    Label *PrizeMessage = nullptr;   // prize messages after a lost question

    TimerStep *Timer1 = nullptr;  // first loading
    TimerStep *Timer2 = nullptr;  // draws and shows a question
    TimerStep *Timer3 = nullptr;  // right answer and the bank's redraw
    TimerStep *Timer4 = nullptr;  // one-shot: wrong answer
    TimerStep *Timer5 = nullptr;  // announces the next try (two ticks)
    TimerStep *Timer6 = nullptr;  // one-shot: lowers the top level after a lost question
    TimerStep *Timer7 = nullptr;  // clears the grid between questions
    TimerStep *Timer8 = nullptr;  // reveals the right option of a lost question
    TimerStep *Timer9 = nullptr;  // one-shot: game over
    TimerStep *Timer10 = nullptr; // one-shot: victory

    // Pictures loaded once by the first loading.
    QImage m_background;
    QImage m_plain;
    QImage m_rouble;
    QImage m_comma;
    QImage m_empty;
    QImage m_treeAfterLoss;
    std::array<QImage, 10> m_digits;
    std::array<QImage, kFirstTopLevel + 2> m_trees;

    std::array<RowLook, kQuestionOptions> m_looks{};
    std::vector<BankFrame> m_bankFrames; // the redraw under way
    int m_revealColumn = 1;              // next cell of the revealed row
};

} // namespace voreravu
