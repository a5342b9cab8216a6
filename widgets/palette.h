#pragma once

#include <QColor>
#include <QPalette>

namespace voreravu {

// The colours the windows draw with, one constant each. Every text and
// background of the program takes its colour from here, never from the
// desktop's theme.
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kGreen{0x00, 0x80, 0x00};        // outlines of frames, notices
inline const QColor kLightGreen{0x89, 0xFE, 0xBE};   // a hovered frame
inline const QColor kNavy{0x00, 0x00, 0x80};         // a hovered menu caption, links
inline const QColor kTeal{0x40, 0x80, 0x80};         // the "меню" link
inline const QColor kAqua{0x00, 0xFF, 0xFF};         // the "меню" link's flash
inline const QColor kGray{0x80, 0x80, 0x80};         // borders, empty cells' text
inline const QColor kSilver{0xC0, 0xC0, 0xC0};       // empty cells, bars
inline const QColor kDarkGray{0x40, 0x40, 0x40};     // secondary text
inline const QColor kLightYellow{0xFF, 0xFF, 0x80};  // number squares, link markers
inline const QColor kPaleYellow{0xFF, 0xFF, 0xA8};   // an entry holding a source string
inline const QColor kPink{0xFF, 0xB4, 0xB4};         // an entry with text it cannot use
inline const QColor kSkyBlue{0x00, 0x80, 0xFF};      // separator lines and markers
inline const QColor kCounterGray{0xE6, 0xE6, 0xDF};  // the gallery's counter
inline const QColor kCream{0xFF, 0xFF, 0xD5};        // the gallery's notice
inline const QColor kLogGreen{0x00, 0x80, 0x40};     // console: progress lines
inline const QColor kLogBlue{0x13, 0x00, 0xF9};      // console: matches, counters, results
inline const QColor kLogRed{0xF0, 0x1E, 0x23};       // console: game starts, hints, banners
inline const QColor kOrange{0xFF, 0x80, 0x00};       // a typed letter's tile
inline const QColor kPeach{0xFF, 0xEA, 0xDF};        // a typed letter
inline const QColor kRightGreen{0x47, 0xDD, 0x22};   // a tile judged right
inline const QColor kMint{0xDD, 0xFF, 0xEE};         // letters on a tile judged right
inline const QColor kWrongRed{0xDF, 0x00, 0x00};     // a tile judged wrong
inline const QColor kBlush{0xFF, 0xE1, 0xE1};        // letters on a tile judged wrong
inline const QColor kMist{0xE7, 0xED, 0xF1};         // clues and definitions on dark pictures
inline const QColor kBarRed{0xFF, 0x00, 0x00};       // the share of wrong answers
inline const QColor kLime{0x00, 0xFF, 0x00};         // the share of right answers
inline const QColor kInk{0x00, 0x00, 0x48};          // the answer counters over the bar
inline const QColor kApricot{0xFF, 0xDE, 0xCE};      // letters on a tile that may be clicked
inline const QColor kDenim{0x00, 0x40, 0x80};        // letters on a tile already clicked
inline const QColor kFrost{0xF2, 0xFF, 0xFF};        // the quiz's question text
inline const QColor kPaleCyan{0xDD, 0xFF, 0xFF};     // the quiz's prompts and prize messages
inline const QColor kCobalt{0x00, 0x63, 0xC6};       // the trial game's number-entry panel
inline const QColor kChartreuse{0x93, 0xFC, 0x12};   // the number-entry card while it is open
inline const QColor kIceBlue{0xB7, 0xFF, 0xFF};      // a hovered ticket card
inline const QColor kPaleLime{0xC1, 0xFD, 0x79};     // the hovered number-entry card
inline const QColor kLightAqua{0x80, 0xFF, 0xFF};    // a hovered button, the chosen hash
inline const QColor kPlatinum{0xE9, 0xE9, 0xE9};     // outlines of the hash rows
inline const QColor kMatchedInk{0x19, 0x19, 0x19};   // a crossed-out ticket letter
inline const QColor kRose{0xFB, 0xB7, 0xB5};         // a hovered button of the trial game's notice
inline const QColor kOxblood{0x5F, 0x07, 0x05};      // that button's text
inline const QColor kSteelBlue{0x73, 0xBD, 0xDD};    // the trial game's letters-of-the-next-move dialog
inline const QColor kDeepInk{0x00, 0x00, 0x35};      // the letter picked in that dialog
inline const QColor kPaleTeal{0xC8, 0xF7, 0xF3};     // a hovered letter tile there

// A palette with every role of every group set, light on dark text: given
// to each window, so that nothing inside it inherits the desktop's colours.
// The window role is the given background.
QPalette fixedPalette(const QColor &background = kWhite);

} // namespace voreravu
