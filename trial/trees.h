#pragma once

#include "trial/trialstate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace voreravu {

// The list of trees, trial/trees.txt: its first three lines name the three
// tree files, relative to "trial/", in order. Nothing when it has fewer
// than three lines; lines after the third are ignored.
std::optional<std::array<QString, kTrees>> parseTreeList(const QStringList &lines);

// A tree file, one value per line, lines counted from 0:
//    0  a title of the content's own      12  prize for 7 lines
//    2  the tree's picture path           14  starting uses of bonus 1
//    4  the description                   15  starting uses of bonus 2
//    6  prize for 1 line                  16  starting uses of bonus 3
//    7  prize for 2 lines                 18  what the row bonus adds
//    ...                                  20  the bonus picture's path
//                                         22  the colour (parseTreeColor)
// Lines 1, 3, 5, 13, 17, 19 and 21 are not read. A number line holds a
// whole number from 0 to 999,999,999 in decimal digits (blanks around it
// allowed). Nothing when the file has fewer than 23 lines, a number line
// holds anything else, or the colour is none of the accepted forms.
std::optional<TreeRules> parseTreeFile(const QStringList &lines);

inline constexpr qint64 kLargestTreeNumber = 999'999'999;

// A whole number of a tree file: decimal digits only, blanks around them
// allowed, 0 to 999,999,999.
std::optional<qint64> parseTreeNumber(const QString &text);

// A colour as the toolkit writes it:
// - a standard name, letter case ignored: clBlack clMaroon clGreen clOlive
//   clNavy clPurple clTeal clGray clSilver clRed clLime clYellow clBlue
//   clFuchsia clAqua clWhite clMoneyGreen clSkyBlue clCream clMedGray;
// - a decimal number 0 to 16777215;
// - "$" and one to eight hexadecimal digits, value at most $FFFFFF;
// a number's bytes read blue, green, red from the highest down, so
// "$0000FF" and 255 are red and "$FF0000" is blue. Blanks around the text
// are allowed. The toolkit's system colours (numbers above $FFFFFF) are not
// accepted.
std::optional<TreeColor> parseTreeColor(const QString &text);

} // namespace voreravu
