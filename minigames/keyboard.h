#pragma once

#include <QChar>
#include <QString>

namespace voreravu {

// Virtual-key codes the typing games react to besides the letters.
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;

// The letter of Alphabet32 that the key with this virtual-key code types: the
// standard Russian layout's letter on that key of a US keyboard (F is А,
// ";" is Ж). Null for every other key; no key types Ё.
QChar KeyToLetter(int virtualKey);

// The virtual-key code of the key that types this capital letter of
// Alphabet32, or 0 for any other character.
int LetterToKey(QChar letter);

// The typed answer of the decoder and the vocabulary game: the window's state
// tag, the expected word and the letters typed so far. A window asks it what
// a key press does and draws the answer tiles from what it says.
class AnswerEntry
{
public:
    // The state tags the typing reads and sets; each window adds its own
    // before and after these.
    static const QString kWaiting;   // "ждём начала": waiting for Space
    static const QString kDrawing;   // "подбираем вопрос": a question is being drawn
    static const QString kGuessing;  // "угадываем": the player types
    static const QString kAccepted;  // "ответ принят": the answer is complete

    // What one key press did.
    struct Press {
        bool startQuestion = false; // Space taken: the window draws a question
        bool cleared = false;       // Esc: the answer's tiles are empty again
        bool typing = false;        // the typed word's tiles are to be redrawn
        bool completed = false;     // the answer is complete: the window checks it
    };

    explicit AnswerEntry(const QString &initialState);

    QString state() const { return m_state; }
    void setState(const QString &state) { m_state = state; }

    // The expected word, in capitals; its length is the number of tiles in use.
    QString answer() const { return m_answer; }
    void setAnswer(const QString &answer) { m_answer = answer; }

    QString typed() const { return m_typed; }
    void clearTyped() { m_typed.clear(); }

    // Runs one key press. Space in "ждём начала" starts a question and does
    // nothing else; in "угадываем" Esc starts the word again and a letter key
    // adds its letter while the word is shorter than the answer (any other
    // key adds nothing); the word reaching the answer's length completes it.
    // In every other state a key does nothing.
    Press press(int virtualKey);

private:
    QString m_state;
    QString m_answer;
    QString m_typed;
};

} // namespace voreravu
