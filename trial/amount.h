#pragma once

#include <QString>

namespace voreravu {

// An amount of roubles as the trial game writes it: the digits grouped in
// threes by "," with no decimals, no currency sign and no blank after
// (1000000 is "1,000,000", 0 is "0"). The program-wide number format is
// left as it is.
QString amountText(qint64 amount);

} // namespace voreravu
