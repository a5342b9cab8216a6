#pragma once

#include <QtGlobal>

namespace voreravu {

// The colours the live view's rules choose between, as 0xRRGGBB values.
// A window passes one straight to QColor (QColor(QRgb) reads red, green and
// blue and sets full opacity), so the rules stay free of Qt GUI.
using LiveRgb = quint32;

inline constexpr LiveRgb kLiveWhite = 0xFFFFFF;
inline constexpr LiveRgb kLiveBlack = 0x000000;
inline constexpr LiveRgb kLiveGray = 0x808080;             // empty cells, "=" cells, hidden result rows
inline constexpr LiveRgb kLiveSilver = 0xC0C0C0;           // the "=" letter, result rows of nothing
inline constexpr LiveRgb kQuestionFill = 0x0080C0;         // a "?" cell
inline constexpr LiveRgb kQuestionLetter = 0xE1F5FF;
inline constexpr LiveRgb kBlinkFill = 0xFEDD6B;            // the newest cell, highlighted
inline constexpr LiveRgb kBlinkLetter = 0x713800;
inline constexpr LiveRgb kBlinkQuestionFill = 0xFF0000;    // a "?" newest cell, highlighted
inline constexpr LiveRgb kBlinkQuestionLetter = 0xFFEAEA;
inline constexpr LiveRgb kResultRowText = 0xDDFFEE;        // a current-results row with something in it

} // namespace voreravu
