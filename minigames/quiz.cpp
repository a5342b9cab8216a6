/*
 * Keeps the quiz's rules apart from any window: the texts it shows, the closing pictures, the
 * state tags, the Quiz class that tracks levels, tries, bank and index, and the layout and colours
 * of an option row. A window calls finishLoading once, takeSpace on Space, drawName then
 * removeName to pick a question file, startQuestion then runTime, choose on a click, then
 * takeRightAnswer or takeWrongAnswer, and lowerTopLevel when a question is lost. The level is both
 * the tries left and the prize step: each wrong answer lowers it, and each new question sets it
 * back to the top level.
 */
#include "minigames/quiz.h"

#include "core/letters.h"
#include "core/random.h"

namespace voreravu {

const std::array<QString, 6> &AttemptNames()
{
    static const std::array<QString, 6> names = {
        QString(),
        QStringLiteral("Первая"),
        QStringLiteral("Вторая"),
        QStringLiteral("Третья"),
        QStringLiteral("Четвёртая"),
        QStringLiteral("Пятая"),
    };
    return names;
}

QString AttemptAnnouncement(int attempt)
{
    // Index 0 holds no name, so attempt 0, a negative attempt or 6 and above give an empty text;
    // attempt 3 gives "Третья попытка.".
    if (attempt < 1 || attempt >= int(AttemptNames().size()))
        return QString();
    return AttemptNames()[size_t(attempt)] + QStringLiteral(" попытка.");
}

QString TopLevelMessage(int topLevel)
{
    // Top level 5, the start, and 0, the end of the game, have no message.
    switch (topLevel) {
    case 4:
        return QStringLiteral("Ваш максимальный приз за каждый вопрос снижен до 5,000 руб.");
    case 3:
        return QStringLiteral("Максимальный приз за каждый вопрос снова уменьшен. Теперь он составляет 3,000 руб.");
    case 2:
        return QStringLiteral("Приз за верный ответ теперь равен 2,000 руб.");
    case 1:
        return QStringLiteral(
            "В случае неверного ответа на любой из последующих вопросов, ваша игра закончится.");
    default:
        return QString();
    }
}

QString FirstPrompt()
{
    return QStringLiteral("Вопрос №1.\r\r\nНажмите пробел для начала игры.");
}

QString NextPrompt(int questionNumber)
{
    // The number counts right answers, so the next question is one more: after 2 right answers the
    // prompt names question 3.
    return QStringLiteral("Вопрос №") + QString::number(questionNumber + 1)
        + QStringLiteral(".\r\r\nДля продолжения нажмите пробел.");
}

QString NoQuestionsLeftText()
{
    return QStringLiteral("Вопросы закончились. Продолжить игру нельзя.");
}

FinalPicture LossPicture(Random &random)
{
    // Three of the four draws land on the end picture; only the fourth shows the other one, and
    // both are fetched into the same local file.
    if (random.below(4) < 3)
        return {QStringLiteral("end.png"), QStringLiteral("end.png"), QStringLiteral("Ошибка подключения. 125/1.")};
    return {QStringLiteral("potracheno.png"), QStringLiteral("end.png"), QStringLiteral("Ошибка подключения. 125/0.")};
}

FinalPicture VictoryPicture(Random &random)
{
    // The drawn number picks one of pobeda0.png to pobeda3.png, and all four are fetched under the
    // one local name pobeda.png.
    return {QStringLiteral("pobeda%1.png").arg(random.below(4)), QStringLiteral("pobeda.png"),
            QStringLiteral("Ошибка подключения. 124/0.")};
}

QString StateTag(QuizState state)
{
    switch (state) {
    case QuizState::Status:
        return QStringLiteral("статус");
    case QuizState::LoadingBackground:
        return QStringLiteral("загрузка фона");
    case QuizState::LoadingSymbols:
        return QStringLiteral("загрузка символов");
    case QuizState::LoadingTree:
        return QStringLiteral("загрузка дерева");
    case QuizState::WaitingToStart:
        return QStringLiteral("ждём начала");
    case QuizState::FindingQuestion:
        return QStringLiteral("поиск вопроса");
    case QuizState::TimeRunning:
        return QStringLiteral("время пошло");
    case QuizState::AnswerTaken:
        return QStringLiteral("ответ принят");
    case QuizState::Victory:
        return QStringLiteral("победа");
    case QuizState::Lost:
        return QStringLiteral("потрачено");
    }
    // Reached only for a value outside the enum; every listed state returns its own tag above.
    return QString();
}

void Quiz::finishLoading(const QStringList &index)
{
    // The state, attempt, chosen option, question and tried rows are left alone here;
    // startQuestion resets those, and the window sets the state.
    m_index = index;
    m_questionNumber = 0;
    m_level = kFirstTopLevel;
    m_topLevel = kFirstTopLevel;
    m_bank = 0;
}

bool Quiz::takeSpace()
{
    // Only WaitingToStart moves on, so a second Space while a question is being found returns
    // false and starts no second search.
    if (m_state != QuizState::WaitingToStart)
        return false;
    m_state = QuizState::FindingQuestion;
    return true;
}

std::optional<QString> Quiz::drawName(Random &random) const
{
    if (m_index.isEmpty())
        return std::nullopt;
    // The name stays in the index until removeName; a caller that skips it can draw the same file
    // again.
    return m_index.at(random.below(int(m_index.size())));
}

void Quiz::removeName(const QString &name)
{
    // removeAll drops every copy, so an index naming one file twice still plays it once.
    m_index.removeAll(name);
}

void Quiz::startQuestion(const Question &question)
{
    m_question = question;
    m_attempt = 1;
    m_level = m_topLevel;
    m_chosen = 0;
    // Clearing the tried rows reopens all seven for the new question; a chosen value of 0 means no
    // row was clicked yet.
    m_tried.fill(false);
}

void Quiz::runTime()
{
    m_state = QuizState::TimeRunning;
}

bool Quiz::isOpen(int option) const
{
    // The range check comes before the array index, so options 0 or 8 are refused rather than read
    // out of bounds.
    return m_state == QuizState::TimeRunning && option >= 1 && option <= kQuestionOptions
        && !m_tried[size_t(option - 1)];
}

bool Quiz::wasTried(int option) const
{
    return option >= 1 && option <= kQuestionOptions && m_tried[size_t(option - 1)];
}

Quiz::Verdict Quiz::choose(int option)
{
    if (!isOpen(option))
        return Verdict::Ignored;
    // The row is marked before judging, so a wrong row stays closed for the next tries of this
    // question; the state moves to AnswerTaken, so further clicks are ignored until runTime.
    m_tried[size_t(option - 1)] = true;
    m_chosen = option;
    m_state = QuizState::AnswerTaken;
    return option == m_question.rightOption ? Verdict::Right : Verdict::Wrong;
}

void Quiz::takeRightAnswer()
{
    // Paid at the level reached: a right first try at level 5 adds 10, and a right third try, at
    // level 3 after two wrong ones, adds 3.
    m_bank += PrizeByLevel[size_t(qBound(0, m_level, kFirstTopLevel))];
    ++m_questionNumber;
}

bool Quiz::takeWrongAnswer()
{
    // From level 5, a wrong answer leaves 4 and attempt 2; with a top level of 2, the second wrong
    // answer reaches 0 and loses the question.
    m_level = qMax(0, m_level - 1);
    ++m_attempt;
    return m_level == 0;
}

bool Quiz::lowerTopLevel()
{
    // The first lost question takes 5 to 4; a fifth one reaches 0 and returns false, which ends
    // the game.
    m_topLevel = qMax(0, m_topLevel - 1);
    return m_topLevel > 0;
}

int OptionStartColumn(int length, Random &random)
{
    // Length 4 leaves 5 free cells, so the start is 1 to 6 and the last letter falls on column 9
    // at most; a length of 9 or more leaves no room and starts at 1.
    const int room = kOptionCells - qBound(0, length, kOptionCells);
    return 1 + random.below(room + 1);
}

std::array<QChar, kOptionCells> PlaceOption(const QString &option, int startColumn)
{
    std::array<QChar, kOptionCells> cells;
    cells.fill(QLatin1Char(' '));
    for (qsizetype k = 0; k < option.size(); ++k) {
        const qsizetype column = startColumn + k;
        // Characters past column 9 are dropped; a start below 1 stops at the first character and
        // leaves the whole row blank.
        if (column < 1 || column > kOptionCells)
            break;
        cells[size_t(column - 1)] = option.at(k).toUpper();
    }
    return cells;
}

CellColors OptionCellColors(QChar shown, RowLook look)
{
    const bool letter = IsAlphabet32Letter(shown);
    // A space keeps its grey; other characters follow the look.
    const bool space = shown == QLatin1Char(' ');
    // Only the Clicked, Right, Revealed and Wrong looks give non-letter text a colour of their
    // own, and this keeps a space grey even in those.
    const auto text = [space](QuizRgb colour) { return space ? kQuizGray : colour; };
    switch (look) {
    case RowLook::Plain:
        return letter ? CellColors{kQuizWhite, kQuizBlack} : CellColors{kQuizSilver, kQuizGray};
    case RowLook::Hover:
        return letter ? CellColors{kQuizHoverWhite, kQuizBlack} : CellColors{kQuizHoverSilver, kQuizGray};
    case RowLook::Clicked:
        // A digit in a clicked row is black on the light clicked fill, while a space in the same
        // row stays grey.
        return letter ? CellColors{kQuizClickedLetter, kQuizBlack}
                      : CellColors{kQuizClickedSilver, text(kQuizBlack)};
    case RowLook::Right:
    case RowLook::Revealed:
        return letter ? CellColors{kQuizRightFill, kQuizRightText} : CellColors{kQuizSilver, text(kQuizRightText)};
    case RowLook::Wrong:
        return letter ? CellColors{kQuizWrongFill, kQuizWrongText} : CellColors{kQuizSilver, text(kQuizWrongText)};
    }
    // Reached only for a look outside the enum; it gives the default silver fill with grey text.
    return {};
}

} // namespace voreravu
