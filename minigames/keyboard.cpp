/*
 * Maps virtual-key codes to Russian capitals by a fixed table, and moves AnswerEntry through its
 * state strings: press() goes from waiting to drawing on Space and from guessing to accepted when
 * the typed word reaches the answer's length; keys in other states do nothing.
 */
#include "minigames/keyboard.h"

#include <array>

namespace voreravu {

namespace {

struct KeyLetter {
    int virtualKey;
    char16_t letter;
};

// The Russian layout's letters on a US keyboard, by virtual-key code.
constexpr std::array<KeyLetter, 32> kKeyLetters{{
    {70, u'А'},  {188, u'Б'}, {68, u'В'},  {85, u'Г'},  {76, u'Д'},  {84, u'Е'},  {186, u'Ж'}, {80, u'З'},
    {66, u'И'},  {81, u'Й'},  {82, u'К'},  {75, u'Л'},  {86, u'М'},  {89, u'Н'},  {74, u'О'},  {71, u'П'},
    {72, u'Р'},  {67, u'С'},  {78, u'Т'},  {69, u'У'},  {65, u'Ф'},  {219, u'Х'}, {87, u'Ц'},  {88, u'Ч'},
    {73, u'Ш'},  {79, u'Щ'},  {221, u'Ъ'}, {83, u'Ы'},  {77, u'Ь'},  {222, u'Э'}, {190, u'Ю'}, {90, u'Я'},
}};

} // namespace

// A key outside the table gives a null QChar.
QChar KeyToLetter(int virtualKey)
{
    for (const KeyLetter &entry : kKeyLetters) {
        if (entry.virtualKey == virtualKey)
            return QChar(entry.letter);
    }
    return QChar();
}

// Small letters give 0, as the table holds only capitals.
int LetterToKey(QChar letter)
{
    for (const KeyLetter &entry : kKeyLetters) {
        if (entry.letter == letter.unicode())
            return entry.virtualKey;
    }
    return 0;
}

const QString AnswerEntry::kWaiting = QStringLiteral("ждём начала");
const QString AnswerEntry::kDrawing = QStringLiteral("подбираем вопрос");
const QString AnswerEntry::kGuessing = QStringLiteral("угадываем");
const QString AnswerEntry::kAccepted = QStringLiteral("ответ принят");

AnswerEntry::AnswerEntry(const QString &initialState)
    : m_state(initialState)
{
}

AnswerEntry::Press AnswerEntry::press(int virtualKey)
{
    Press done;
    if (m_state == kWaiting && virtualKey == kKeySpace) {
        m_state = kDrawing;
        done.startQuestion = true;
        return done;
    }
    if (m_state != kGuessing)
        return done;
    // Esc falls through, so with an empty answer it also completes it.
    if (virtualKey == kKeyEscape) {
        m_typed.clear();
        done.cleared = true;
    }
    // A key without a letter adds nothing, so only a letter can lengthen
    // the word; an empty answer is complete at the first key.
    if (m_typed.size() < m_answer.size()) {
        const QChar letter = KeyToLetter(virtualKey);
        if (!letter.isNull())
            m_typed.append(letter);
        // Set even for a key without a letter, which redraws the same tiles.
        done.typing = true;
    }
    // The fifth letter of a five-letter answer accepts it at once.
    if (m_typed.size() == m_answer.size()) {
        m_state = kAccepted;
        done.completed = true;
    }
    return done;
}

} // namespace voreravu
