#include "live/ticketgrid.h"

#include "app/core/cp1251.h"

#include <QCryptographicHash>

namespace voreravu {

namespace {

constexpr int kHexLength = 32;
// Only the first 29 characters of each chained MD5 text are read.
constexpr int kReadCharacters = 29;

// Writes the 16 digest bytes as 32 lower-case hexadecimal digits.
void WriteHex(QByteArrayView digest, char *out)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < digest.size(); ++i) {
        const auto byte = static_cast<unsigned char>(digest[i]);
        out[2 * i] = kDigits[byte >> 4];
        out[2 * i + 1] = kDigits[byte & 0x0F];
    }
}

} // namespace

const QString &Alphabet32()
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    return letters;
}

QByteArray Md5Text(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QString TicketLettersFromBytes(const QByteArray &source, int *digests)
{
    const QChar *alphabet = Alphabet32().constData();
    QString letters(kTicketLetters, QChar());
    QChar *out = letters.data();
    int placed = 0;

    QCryptographicHash md5(QCryptographicHash::Md5);
    char h[kHexLength];
    md5.addData(QByteArrayView(source));
    WriteHex(md5.resultView(), h);
    int count = 1;

    while (placed < kTicketLetters) {
        md5.reset();
        md5.addData(QByteArrayView(h, kHexLength));
        WriteHex(md5.resultView(), h);
        ++count;

        int pair = -1; // the first digit of a pair, or -1 when the pair is empty
        for (int i = 0; i < kReadCharacters && placed < kTicketLetters; ++i) {
            const char c = h[i];
            if (c < '0' || c > '9')
                continue;
            if (pair < 0) {
                pair = c - '0';
                continue;
            }
            const int n = pair * 10 + (c - '0');
            pair = -1;
            if (n >= 1 && n <= 32)
                out[placed++] = alphabet[n - 1];
        }
    }
    if (digests)
        *digests = count;
    return letters;
}

std::optional<QString> TicketLetters(const QString &source)
{
    const std::optional<QByteArray> bytes = ToCp1251(source);
    if (!bytes)
        return std::nullopt;
    return TicketLettersFromBytes(*bytes);
}

} // namespace voreravu
