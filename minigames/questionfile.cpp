#include "minigames/questionfile.h"

namespace voreravu {

namespace {
constexpr int kQuestionFileLines = 1 + kQuestionOptions + 1;
} // namespace

QuestionFile ParseQuestionFile(const QStringList &lines)
{
    // A rejected file carries no part of its question.
    const auto rejected = [](QuestionFileProblem problem) { return QuestionFile{Question{}, problem}; };
    if (lines.size() < kQuestionFileLines)
        return rejected(QuestionFileProblem::TooFewLines);
    QuestionFile file;
    file.question.text = lines.at(0);
    for (int i = 0; i < kQuestionOptions; ++i) {
        const QString &option = lines.at(1 + i);
        if (option.isEmpty())
            return rejected(QuestionFileProblem::EmptyOption);
        if (option.size() > kOptionCells)
            return rejected(QuestionFileProblem::OptionTooLong);
        file.question.options[size_t(i)] = option;
    }
    // The number is matched as text against the clicked row's number, so
    // " 3", "03" or "3." name no row.
    const QString &right = lines.at(kQuestionFileLines - 1);
    if (right.size() != 1 || right.at(0) < QLatin1Char('1') || right.at(0) > QLatin1Char('7'))
        return rejected(QuestionFileProblem::BadRightOption);
    file.question.rightOption = right.at(0).unicode() - '0';
    return file;
}

QStringList ParseQuestionIndex(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            names.append(line);
    }
    return names;
}

} // namespace voreravu
