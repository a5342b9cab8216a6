#include "trial/amount.h"

namespace voreravu {

QString amountText(qint64 amount)
{
    // The magnitude as unsigned, so the lowest qint64 has one too.
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    const QString digits = QString::number(magnitude);
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.append(u',');
        text.append(digits[i]);
    }
    return negative ? QStringLiteral("-") + text : text;
}

} // namespace voreravu
