#pragma once

#include "minigames/questionfile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace voreravu {

class Random;

// The quiz is won with this many right answers.
inline constexpr int kQuestionsToWin = 42;
// A new game starts every question at this level; it is also the number of
// tries a question allows.
inline constexpr int kFirstTopLevel = 5;

// Thousands of roubles a right answer earns at levels 1..5 (index 0 unused).
inline constexpr std::array<int, 6> PrizeByLevel = {0, 1, 2, 3, 5, 10};

// The ordinal word of attempts 1..5 (index 0 unused).
const std::array<QString, 6> &AttemptNames();

// "Вторая попытка." for attempt 2: shown in place of the question while the
// next try is announced.
QString AttemptAnnouncement(int attempt);

// The message shown after a lost question has lowered the top level to
// 4, 3, 2 or 1; empty for any other level.
QString TopLevelMessage(int topLevel);

// The prompt before the first question, and before the question after the
// given number of right answers.
QString FirstPrompt();
QString NextPrompt(int questionNumber);

// Shown when no question is left to draw.
QString NoQuestionsLeftText();

// The picture that ends the game in the left area: its path under the
// questions' folder, the local file it is fetched into and the text shown
// when it cannot be had.
struct FinalPicture {
    QString path;
    QString localName;
    QString errorText;

    bool operator==(const FinalPicture &) const = default;
};
// A lost game ends on the end picture three times in four, on the other
// one otherwise.
FinalPicture LossPicture(Random &random);
// A won game ends on one of four victory pictures, drawn uniformly.
FinalPicture VictoryPicture(Random &random);

// The phases of the window, each with its fixed tag.
enum class QuizState {
    Status,            // made, never shown
    LoadingBackground, // the left area's pictures
    LoadingSymbols,    // the bank's pictures
    LoadingTree,       // the trees and the question index
    WaitingToStart,    // a prompt: Space draws a question
    FindingQuestion,   // a question is fetched and drawn
    TimeRunning,       // the rows take clicks
    AnswerTaken,       // a row was clicked and is being judged
    Victory,
    Lost,
};
QString StateTag(QuizState state);

// The rules of one game: levels, tries, the bank and the question index.
// The window calls these as its steps reach them and draws what they leave.
class Quiz
{
public:
    QuizState state() const { return m_state; }
    void setState(QuizState state) { m_state = state; }

    int questionNumber() const { return m_questionNumber; } // right answers so far
    int level() const { return m_level; }                   // tries left; prize step
    int topLevel() const { return m_topLevel; }             // level of each new question
    int attempt() const { return m_attempt; }               // try under way, 1..5
    int bank() const { return m_bank; }                     // thousands of roubles
    int chosenOption() const { return m_chosen; }
    const Question &question() const { return m_question; }

    // Loading is over: the question index, no right answer yet, levels at 5
    // and an empty bank.
    void finishLoading(const QStringList &index);

    // Space: true when it starts the search for a question.
    bool takeSpace();

    // A name drawn uniformly from the index; nothing when it is empty.
    std::optional<QString> drawName(Random &random) const;
    // Takes the name out of the index, however often it stands there, so
    // that no question comes twice.
    void removeName(const QString &name);

    // A new question: the first try at the top level. Its rows are drawn
    // next; they take clicks once the time runs.
    void startQuestion(const Question &question);
    // The rows take clicks: after the drawing, and after each next try is
    // announced.
    void runTime();

    // Whether a click on the row of the option counts: the time runs and the
    // option has not been tried at this question.
    bool isOpen(int option) const;
    // Whether the option has been clicked at this question.
    bool wasTried(int option) const;

    enum class Verdict { Ignored, Right, Wrong };
    // A click on the row of the option: the row is closed and judged.
    Verdict choose(int option);

    // A right answer is paid at the level reached and counted.
    void takeRightAnswer();
    // A wrong answer costs a level and starts the next try; true when no
    // level is left, so the question is lost.
    bool takeWrongAnswer();
    // A lost question lowers the top level; true while the game goes on.
    bool lowerTopLevel();

    bool allAnswered() const { return m_questionNumber >= kQuestionsToWin; }

private:
    QuizState m_state = QuizState::Status;
    int m_questionNumber = 0;
    int m_level = kFirstTopLevel;
    int m_topLevel = kFirstTopLevel;
    int m_attempt = 1;
    int m_bank = 0;
    int m_chosen = 0;
    Question m_question;
    std::array<bool, kQuestionOptions> m_tried{};
    QStringList m_index; // question files not drawn yet
};

// The column (1..9) where an option of the given length starts: the offset
// s is drawn uniformly from 0..(9 - length), so the option stands anywhere
// in its row that it fits.
int OptionStartColumn(int length, Random &random);

// The nine cells of a row holding the option from the given column: each
// character in capitals, a space in every other cell.
std::array<QChar, kOptionCells> PlaceOption(const QString &option, int startColumn);

// Colours the rules choose for the grid, as 0xRRGGBB values (a window passes
// one straight to QColor).
using QuizRgb = quint32;
inline constexpr QuizRgb kQuizBlack = 0x000000;
inline constexpr QuizRgb kQuizWhite = 0xFFFFFF;
inline constexpr QuizRgb kQuizSilver = 0xC0C0C0;        // a cell of no letter
inline constexpr QuizRgb kQuizGray = 0x808080;          // a character that is no letter
inline constexpr QuizRgb kQuizNumberFill = 0xFFFF80;    // the option number
inline constexpr QuizRgb kQuizHoverSilver = 0xE1E1E1;   // a no-letter cell under the mouse
inline constexpr QuizRgb kQuizHoverWhite = 0xE6FFFF;    // a letter cell under the mouse
inline constexpr QuizRgb kQuizClickedSilver = 0xFFE7CE; // a no-letter cell of the clicked row
inline constexpr QuizRgb kQuizClickedLetter = 0xFF8000; // a letter cell of the clicked row
inline constexpr QuizRgb kQuizRightFill = 0x47DD22;     // a letter of a right or revealed row
inline constexpr QuizRgb kQuizRightText = 0xDDFFEE;
inline constexpr QuizRgb kQuizWrongFill = 0xDF0000;     // a letter of a wrong row
inline constexpr QuizRgb kQuizWrongText = 0xFFE1E1;

// How a row of options looks.
enum class RowLook {
    Plain,    // as drawn
    Hover,    // clickable, under the mouse
    Clicked,  // just clicked, being judged
    Right,    // judged right
    Wrong,    // judged wrong
    Revealed, // the right option of a lost question
};

struct CellColors {
    QuizRgb fill = kQuizSilver;
    QuizRgb text = kQuizGray;

    bool operator==(const CellColors &) const = default;
};

// The colours of a cell of columns 1..9 showing the character (a space for
// a cell outside the option) in a row of the given look. A cell holding a
// letter of Alphabet32 is white with a black letter as drawn; any other
// character, and a space, sits on silver in grey. A space keeps its grey
// text whatever the look.
CellColors OptionCellColors(QChar shown, RowLook look);

// The option number's cell in column 0.
inline constexpr CellColors kNumberCellColors{kQuizNumberFill, kQuizBlack};

} // namespace voreravu
