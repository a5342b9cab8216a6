#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace voreravu {

// The number of options of a question and the most characters an option may
// have: one per cell of its row.
inline constexpr int kQuestionOptions = 7;
inline constexpr int kOptionCells = 9;

// One question of the quiz.
struct Question {
    QString text;
    std::array<QString, kQuestionOptions> options; // option 1 first
    int rightOption = 0;                           // 1..7

    bool operator==(const Question &) const = default;
};

// Why a question file cannot be played.
enum class QuestionFileProblem {
    None,
    TooFewLines,       // fewer than nine lines
    EmptyOption,       // an option with no character: a blank row to click
    OptionTooLong,     // an option longer than the nine cells of its row
    BadRightOption,    // line 9 is not exactly one of "1" to "7"
};

struct QuestionFile {
    Question question;
    QuestionFileProblem problem = QuestionFileProblem::None;

    bool ok() const { return problem == QuestionFileProblem::None; }
    bool operator==(const QuestionFile &) const = default;
};

// A question file, as lines:
//   line 1      the question text
//   lines 2..8  options 1..7, each of 1 to 9 characters, taken as they stand
//   line 9      the number of the right option: exactly "1" to "7", nothing
//               else on the line
// Lines after the ninth are ignored. A file that breaks a rule is reported
// with the first problem found, reading lines in order.
QuestionFile ParseQuestionFile(const QStringList &lines);

// The question index: one file name per line, relative to the questions'
// folder. A blank line names no file and is left out.
QStringList ParseQuestionIndex(const QStringList &lines);

} // namespace voreravu
