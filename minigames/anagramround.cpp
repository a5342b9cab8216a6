/*
 * Draws and shuffles anagram words and keeps one word's state: begin() opens it, click() and
 * escape() change the attempt only while it is open, countdownStep() closes it at zero seconds,
 * and takeSecond() then drains whatever seconds are left.
 */
#include "minigames/anagramround.h"

#include "core/random.h"

namespace voreravu {

int wordCount(const WordLists &lists)
{
    int count = 0;
    for (const QStringList &list : lists)
        count += int(list.size());
    return count;
}

std::optional<DrawnWord> drawWord(WordLists &lists, Random &random)
{
    // Checked first, since the redraw loop below ends only when some list holds a word.
    if (wordCount(lists) == 0)
        return std::nullopt;
    // Redrawing past empty lists keeps the non-empty difficulties equally likely: with indices 1
    // and 3 empty, 0 and 2 each come half the time.
    int index = random.below(kAnagramDifficulties);
    while (lists[size_t(index)].isEmpty())
        index = random.below(kAnagramDifficulties);
    QStringList &list = lists[size_t(index)];
    const QString word = list.takeAt(random.below(int(list.size())));
    return DrawnWord{index + 1, word.toUpper()};
}

std::vector<QString> shuffleSteps(const QString &word, Random &random)
{
    std::vector<QString> steps;
    steps.reserve(kShuffleSwaps);
    QString letters = word;
    const int length = int(word.size());
    for (int i = 0; i < kShuffleSwaps; ++i) {
        // An empty word still yields 25 unchanged steps, so the caller always gets kShuffleSwaps
        // entries.
        if (length > 0) {
            const int first = random.below(length);
            const int second = random.below(length);
            const QChar kept = letters[first];
            letters[first] = letters[second];
            letters[second] = kept;
        }
        steps.push_back(letters);
    }
    return steps;
}

QString countdownClockText(const QDateTime &now)
{
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

void AnagramRound::begin(const QString &word, const QString &tiles, int seconds, const QString &clockText)
{
    // Cut to the tile count, as m_clicked holds only kAnagramTiles flags.
    m_word = word.left(kAnagramTiles);
    m_tiles = tiles.left(kAnagramTiles);
    m_built.clear();
    m_clock = clockText;
    m_clicked.fill(false);
    m_seconds = seconds;
    m_open = true;
    m_timedOut = false;
}

bool AnagramRound::isClickable(int tile) const
{
    return m_open && tile >= 0 && tile < m_tiles.size() && !m_clicked[size_t(tile)];
}

bool AnagramRound::click(int tile)
{
    if (!isClickable(tile))
        return false;
    m_clicked[size_t(tile)] = true;
    m_built += m_tiles[tile];
    // A complete word closes here, so the countdown can no longer time it out.
    if (isComplete())
        m_open = false;
    return true;
}

bool AnagramRound::isComplete() const
{
    return !m_word.isEmpty() && m_built.size() == m_word.size();
}

bool AnagramRound::escape()
{
    if (!m_open)
        return false;
    m_built.clear();
    m_clicked.fill(false);
    return true;
}

bool AnagramRound::countdownStep(const QString &clockText)
{
    // Repeating the last clock text costs no second.
    if (!m_open || clockText == m_clock)
        return false;
    m_clock = clockText;
    --m_seconds;
    // Starting from 1 second, the first changed text leaves 0 and times the word out.
    if (m_seconds <= 0) {
        m_seconds = 0;
        m_open = false;
        m_timedOut = true;
    }
    return true;
}

bool AnagramRound::isCorrect() const
{
    return isComplete() && m_built == m_word;
}

bool AnagramRound::takeSecond()
{
    if (m_seconds <= 0)
        return false;
    --m_seconds;
    return true;
}

} // namespace voreravu
