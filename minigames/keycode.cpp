#include "minigames/keycode.h"

#include "minigames/keyboard.h"

#include <QKeyEvent>

#include <array>

namespace voreravu {

namespace {

struct CodePair {
    quint32 from;
    int virtualKey;
};

// X keycodes (evdev + 8) of the keys the games use.
constexpr std::array<CodePair, 34> kXKeycodes{{
    {9, kKeyEscape}, {65, kKeySpace},
    {24, 81},  {25, 87},  {26, 69},  {27, 82},  {28, 84},  {29, 89},  {30, 85},  {31, 73},  {32, 79},  {33, 80},
    {34, 219}, {35, 221},                                                                     // [ ]
    {38, 65},  {39, 83},  {40, 68},  {41, 70},  {42, 71},  {43, 72},  {44, 74},  {45, 75},  {46, 76},
    {47, 186}, {48, 222},                                                                     // ; '
    {52, 90},  {53, 88},  {54, 67},  {55, 86},  {56, 66},  {57, 78},  {58, 77},
    {59, 188}, {60, 190},                                                                     // , .
}};

// Qt keys of the US layout's punctuation, unshifted and shifted.
constexpr std::array<CodePair, 12> kPunctuation{{
    {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},      {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Period, 190},       {Qt::Key_Greater, 190},    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
}};

int lookUp(const auto &table, quint32 code)
{
    for (const CodePair &pair : table) {
        if (pair.from == code)
            return pair.virtualKey;
    }
    return 0;
}

int virtualKeyOfQtKey(int key)
{
    if (key == Qt::Key_Escape)
        return kKeyEscape;
    if (key == Qt::Key_Space)
        return kKeySpace;
    // Letters and digits: Qt's key is the character's code, as the
    // virtual-key code is.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (const int punctuation = lookUp(kPunctuation, quint32(key)))
        return punctuation;
    // A letter of the Russian layout: Qt's key is its Unicode code.
    if (key > 0 && key <= 0xFFFF)
        return LetterToKey(QChar(char16_t(key)).toUpper());
    return 0;
}

} // namespace

int VirtualKeyOf(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return lookUp(kXKeycodes, event.nativeScanCode());
    return virtualKeyOfQtKey(event.key());
}

} // namespace voreravu
