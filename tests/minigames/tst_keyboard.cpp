// The letters the keys type, whatever the layout, and the typed answer the
// decoder and the vocabulary game share.
#include "minigames/keyboard.h"
#include "minigames/keycode.h"

#include <QKeyEvent>
#include <QTest>

using namespace voreravu;

namespace {

// The Russian layout's letter on each key of a US keyboard, with the key's
// virtual-key code and its X keycode.
struct KeyRow {
    // Only the first character of cap is read, and each cap in the table is one character.
    const char *cap;
    int virtualKey;
    quint32 xKeycode;
    char16_t letter;
};
// Thirty-two rows, one for each letter of the alphabet except Ё.
const KeyRow kTable[] = {
    {"F", 70, 41, u'А'},  {",", 188, 59, u'Б'}, {"D", 68, 40, u'В'},  {"U", 85, 30, u'Г'},  {"L", 76, 46, u'Д'},
    {"T", 84, 28, u'Е'},  {";", 186, 47, u'Ж'}, {"P", 80, 33, u'З'},  {"B", 66, 56, u'И'},  {"Q", 81, 24, u'Й'},
    {"R", 82, 27, u'К'},  {"K", 75, 45, u'Л'},  {"V", 86, 55, u'М'},  {"Y", 89, 29, u'Н'},  {"J", 74, 44, u'О'},
    {"G", 71, 42, u'П'},  {"H", 72, 43, u'Р'},  {"C", 67, 54, u'С'},  {"N", 78, 57, u'Т'},  {"E", 69, 26, u'У'},
    {"A", 65, 38, u'Ф'},  {"[", 219, 34, u'Х'}, {"W", 87, 25, u'Ц'},  {"X", 88, 53, u'Ч'},  {"I", 73, 31, u'Ш'},
    {"O", 79, 32, u'Щ'},  {"]", 221, 35, u'Ъ'}, {"S", 83, 39, u'Ы'},  {"M", 77, 58, u'Ь'},  {"'", 222, 48, u'Э'},
    {".", 190, 60, u'Ю'}, {"Z", 90, 52, u'Я'},
};

// The Qt key a US layout gives for the key cap.
int usQtKey(const char *cap)
{
    // Qt's key code for a printable ASCII key is the character's own code, in capitals for
    // letters; toUpper leaves punctuation as it is.
    return int(QChar::fromLatin1(cap[0]).toUpper().unicode());
}

int virtualKeyOf(int qtKey, quint32 scanCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event carries the Qt key, the modifiers and the scan code, and both native virtual key
    // and native modifiers are 0, so VirtualKeyOf can rely only on the first three.
    const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0);
    return VirtualKeyOf(event);
}

// The reports of the presses are dropped; only the text typed at the end is returned.
QString typeKeys(AnswerEntry &entry, const QList<int> &keys)
{
    for (int key : keys)
        entry.press(key);
    return entry.typed();
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyTable_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<quint32>("xKeycode");
        QTest::addColumn<int>("usKey");
        QTest::addColumn<QChar>("letter");
        for (const KeyRow &row : kTable) {
            // Each row is named by its key cap, so a failure names the key.
            QTest::addRow("%s", row.cap) << row.virtualKey << row.xKeycode << usQtKey(row.cap) << QChar(row.letter);
        }
    }
    // Every key of the table types its letter: by its code, by its place on
    // the keyboard, and by what the US and the Russian layouts report.
    void keyTable()
    {
        QFETCH(int, virtualKey);
        QFETCH(quint32, xKeycode);
        QFETCH(int, usKey);
        QFETCH(QChar, letter);
        QCOMPARE(KeyToLetter(virtualKey), letter);
        QCOMPARE(LetterToKey(letter), virtualKey);
        // With the X keycode given, the result must be the same whether the layout reports the US
        // character or the Russian letter.
        QCOMPARE(virtualKeyOf(usKey, xKeycode), virtualKey);
        QCOMPARE(virtualKeyOf(int(letter.unicode()), xKeycode), virtualKey);
        // With a scan code of 0, the Qt key alone must still lead to the same code, in both
        // layouts.
        QCOMPARE(virtualKeyOf(usKey, 0), virtualKey);
        QCOMPARE(virtualKeyOf(int(letter.unicode()), 0), virtualKey);
    }

    // Exactly the 32 letters of the alphabet, each on one key.
    void everyLetterOnce()
    {
        QString typed;
        // Scans every code from 0 to 255; 32 letters in all, each alphabet letter once, means no
        // letter is on two keys and none is missing.
        for (int code = 0; code < 256; ++code) {
            if (!KeyToLetter(code).isNull())
                typed += KeyToLetter(code);
        }
        QCOMPARE(typed.size(), 32);
        for (QChar letter : QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"))
            QCOMPARE(typed.count(letter), 1);
    }

    void keysWithoutLetter_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("Space") << 32;
        QTest::newRow("Esc") << 27;
        QTest::newRow("digit 0") << 48;
        QTest::newRow("digit 5") << 53;
        QTest::newRow("digit 9") << 57;
        // The key that carries Ё types nothing, in keeping with the 32 letters without Ё.
        QTest::newRow("backquote, Ё in Russian") << 192;
        QTest::newRow("minus") << 189;
        QTest::newRow("nothing") << 0;
    }
    void keysWithoutLetter()
    {
        QFETCH(int, virtualKey);
        QCOMPARE(KeyToLetter(virtualKey), QChar());
    }

    void keyEvents_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<quint32>("xKeycode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("virtualKey");
        // The key right of L: ";" with a US layout, Ж with a Russian one.
        QTest::newRow("Ж key, Russian layout") << int(u'Ж') << 47u << 0 << 186;
        QTest::newRow("Ж key, US layout") << int(Qt::Key_Semicolon) << 47u << 0 << 186;
        QTest::newRow("Ж key, Russian layout, no scan code") << int(u'Ж') << 0u << 0 << 186;
        QTest::newRow("Ж key, US layout, no scan code") << int(Qt::Key_Semicolon) << 0u << 0 << 186;
        // Shift turns ";" into ":", which still maps to the key's code 186.
        QTest::newRow("Ж key with Shift, US layout, no scan code") << int(Qt::Key_Colon) << 0u << int(Qt::ShiftModifier)
                                                                   << 186;
        // A small ж is taken like the capital.
        QTest::newRow("Ж in lower case, no scan code") << int(u'ж') << 0u << 0 << 186;
        // The scan code decides: another layout's character on the key changes nothing.
        QTest::newRow("scan code over the Qt key") << int(Qt::Key_Z) << 47u << 0 << 186;
        // Shift, Ctrl and Alt do not change the code: F stays 70, and Shift+[ reported as "{"
        // stays 219.
        QTest::newRow("Shift+F") << int(Qt::Key_F) << 41u << int(Qt::ShiftModifier) << 70;
        QTest::newRow("Shift+F, no scan code") << int(Qt::Key_F) << 0u << int(Qt::ShiftModifier) << 70;
        QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << 41u << int(Qt::ControlModifier | Qt::AltModifier) << 70;
        QTest::newRow("Shift+[, no scan code") << int(Qt::Key_BraceLeft) << 0u << int(Qt::ShiftModifier) << 219;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 9u << 0 << 27;
        QTest::newRow("Esc, no scan code") << int(Qt::Key_Escape) << 0u << 0 << 27;
        QTest::newRow("Space") << int(Qt::Key_Space) << 65u << 0 << 32;
        QTest::newRow("Space, no scan code") << int(Qt::Key_Space) << 0u << 0 << 32;
        // Digit 1 gives 49 from its Qt key alone but 0 once its scan code is given, so a given
        // scan code that maps to nothing is not replaced by the Qt key.
        QTest::newRow("digit 1") << int(Qt::Key_1) << 10u << 0 << 0;
        QTest::newRow("digit 1, no scan code") << int(Qt::Key_1) << 0u << 0 << 49;
        // Ё and Enter map to 0 with or without a scan code.
        QTest::newRow("Ё, no scan code") << int(u'Ё') << 0u << 0 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 36u << 0 << 0;
        QTest::newRow("Enter, no scan code") << int(Qt::Key_Return) << 0u << 0 << 0;
    }
    void keyEvents()
    {
        QFETCH(int, qtKey);
        QFETCH(quint32, xKeycode);
        QFETCH(int, modifiers);
        QFETCH(int, virtualKey);
        // modifiers travels through the table as an int and is turned back into flags here.
        QCOMPARE(virtualKeyOf(qtKey, xKeycode, Qt::KeyboardModifiers(modifiers)), virtualKey);
    }

    void shiftFTypesA()
    {
        AnswerEntry entry(AnswerEntry::kGuessing);
        entry.setAnswer(QStringLiteral("АА"));
        // Shift does not change the letter: the F key with Shift still types А.
        entry.press(virtualKeyOf(Qt::Key_F, 41, Qt::ShiftModifier));
        QCOMPARE(entry.typed(), QStringLiteral("А"));
    }

    void presses_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("endState");
        const QString guessing = AnswerEntry::kGuessing;
        const QList<int> more = {74, 72, 84}; // О Р Е
        // ОРЕ does not match the start of МОРЕ, yet each letter is typed, so letters are taken
        // whether or not they fit the answer.
        QTest::newRow("letters while guessing") << guessing << more << QStringLiteral("ОРЕ") << guessing;
        // Keys are codes from the key table; of these only 74, the О, types a letter, and the
        // others leave the text and the state alone.
        QTest::newRow("keys without a letter add nothing") << guessing << QList<int>{32, 49, 74, 192, 13}
                                                           << QStringLiteral("О") << guessing;
        // Esc empties the О and the Р, then 86 types М as the start of a new word.
        QTest::newRow("Esc starts the word again") << guessing << QList<int>{74, 72, 27, 86}
                                                   << QStringLiteral("М") << guessing;
        QTest::newRow("the last letter completes") << guessing << QList<int>{86, 74, 72, 84}
                                                   << QStringLiteral("МОРЕ") << QString(AnswerEntry::kAccepted);
        // After completion the extra Е and the Esc are both ignored, so МОРЕ stays.
        QTest::newRow("a letter after the last is ignored") << guessing << QList<int>{86, 74, 72, 84, 84, 27}
                                                            << QStringLiteral("МОРЕ")
                                                            << QString(AnswerEntry::kAccepted);
        // In every state but guessing, including a text that is no known state, neither letters
        // nor Esc type anything, and the state stays as it was.
        for (const QString &state : {QString(AnswerEntry::kWaiting), QString(AnswerEntry::kDrawing),
                                     QString(AnswerEntry::kAccepted), QStringLiteral("всё готово к игре")}) {
            QTest::addRow("Esc and letters do nothing in %s", qPrintable(state))
                << state << QList<int>{86, 27, 74} << QString() << state;
        }
    }
    // The answer is МОРЕ throughout.
    void presses()
    {
        QFETCH(QString, state);
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(QString, endState);
        AnswerEntry entry(state);
        entry.setAnswer(QStringLiteral("МОРЕ"));
        QCOMPARE(typeKeys(entry, keys), typed);
        QCOMPARE(entry.state(), endState);
    }

    // Esc while guessing empties what was typed; in any other state what was
    // typed stays.
    void escapeOnlyWhileGuessing_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("typed");
        QTest::newRow("guessing") << QString(AnswerEntry::kGuessing) << QString();
        QTest::newRow("accepted") << QString(AnswerEntry::kAccepted) << QStringLiteral("МО");
        QTest::newRow("drawing") << QString(AnswerEntry::kDrawing) << QStringLiteral("МО");
        QTest::newRow("waiting") << QString(AnswerEntry::kWaiting) << QStringLiteral("МО");
    }
    void escapeOnlyWhileGuessing()
    {
        QFETCH(QString, state);
        QFETCH(QString, typed);
        AnswerEntry entry(AnswerEntry::kGuessing);
        entry.setAnswer(QStringLiteral("МОРЕ"));
        // МО is typed while guessing; setState then changes only the state, so the typed letters
        // are there for Esc to clear or keep.
        typeKeys(entry, {86, 74});
        entry.setState(state);
        const AnswerEntry::Press press = entry.press(kKeyEscape);
        QCOMPARE(entry.typed(), typed);
        // press.cleared is true only when Esc actually emptied the text.
        QCOMPARE(press.cleared, state == AnswerEntry::kGuessing);
    }

    // Space in "ждём начала" starts a question and types nothing; the
    // state tag is read afresh, so the same press is not also a key typed.
    void spaceStartsAQuestion()
    {
        AnswerEntry entry(AnswerEntry::kWaiting);
        // The answer is empty, so the press cannot complete anything.
        entry.setAnswer(QString());
        const AnswerEntry::Press press = entry.press(kKeySpace);
        QVERIFY(press.startQuestion);
        QVERIFY(!press.completed);
        QCOMPARE(entry.state(), QString(AnswerEntry::kDrawing));
        // The entry is now drawing, so a second Space starts nothing.
        QVERIFY(!entry.press(kKeySpace).startQuestion);
    }

    void completionReported()
    {
        AnswerEntry entry(AnswerEntry::kGuessing);
        entry.setAnswer(QStringLiteral("ДА"));
        // 76 types Д and 70 types А. completed is set only on the press that types the last
        // letter, and a press after it reports false.
        QVERIFY(!entry.press(76).completed);
        QVERIFY(entry.press(70).completed);
        QVERIFY(!entry.press(70).completed);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
