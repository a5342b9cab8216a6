#include "live/ticketgrid.h"

#include "app/core/cp1251.h"

#include <QCryptographicHash>

#include <array>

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

// Reading a pass as a state machine over the digest's bytes. A byte holds
// two hex characters, so it completes at most one digit pair. The state is
// the digit waiting for its partner (0 to 9) or kNoDigit. An entry gives the
// next state in its low four bits and, in its high byte, the number 1 to 32
// of the letter that the byte places, or 0 when it places none.
constexpr unsigned kNoDigit = 10;
constexpr int kStates = 11;

struct PassTables {
    std::array<quint16, kStates * 256> wholeByte{}; // both hex characters read
    std::array<quint16, kStates * 256> firstHalf{};  // only the first one read
};

constexpr PassTables MakePassTables()
{
    PassTables tables;
    for (unsigned state = 0; state < kStates; ++state) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (int characters = 1; characters <= 2; ++characters) {
                const unsigned hex[2] = {byte >> 4, byte & 0x0F};
                unsigned pending = state;
                unsigned letter = 0;
                for (int c = 0; c < characters; ++c) {
                    if (hex[c] > 9)
                        continue;
                    if (pending == kNoDigit) {
                        pending = hex[c];
                        continue;
                    }
                    const unsigned n = pending * 10 + hex[c];
                    if (n >= 1 && n <= 32)
                        letter = n;
                    pending = kNoDigit;
                }
                const auto entry = static_cast<quint16>(pending | (letter << 8));
                (characters == 2 ? tables.wholeByte : tables.firstHalf)[state * 256 + byte] = entry;
            }
        }
    }
    return tables;
}

constexpr PassTables kPassTables = MakePassTables();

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

// Runs on every keystroke of the checker, so the chain works on raw bytes
// and a pass is read through tables rather than by branching on each
// character (which characters are digits is as random as the digest).
QString TicketLettersFromBytes(const QByteArray &source, int *digests)
{
    const QChar *alphabet = Alphabet32().constData();
    // Room for the letters a last pass yields beyond the 63rd (a pass
    // reads 15 bytes, each places at most one letter).
    QChar placedLetters[kTicketLetters + kReadCharacters / 2 + 1];
    int placed = 0;

    QCryptographicHash md5(QCryptographicHash::Md5);
    char h[kHexLength];
    md5.addData(QByteArrayView(source));
    WriteHex(md5.resultView(), h);
    int count = 1;

    while (placed < kTicketLetters) {
        md5.reset();
        md5.addData(QByteArrayView(h, kHexLength));
        const QByteArrayView digest = md5.resultView();
        WriteHex(digest, h);
        ++count;

        // Characters 1 to 29 are bytes 0 to 13 whole and the first half
        // of byte 14; a digit still waiting at the end is dropped.
        const auto *bytes = reinterpret_cast<const unsigned char *>(digest.data());
        unsigned state = kNoDigit;
        for (int i = 0; i <= kReadCharacters / 2; ++i) {
            const auto &table = i < kReadCharacters / 2 ? kPassTables.wholeByte : kPassTables.firstHalf;
            const unsigned entry = table[state * 256 + bytes[i]];
            const unsigned letter = entry >> 8;
            placedLetters[placed] = alphabet[(letter - 1) & 31];
            placed += int(letter != 0);
            state = entry & 0x0F;
        }
    }
    if (digests)
        *digests = count;
    return QString(placedLetters, kTicketLetters);
}

std::optional<QString> TicketLetters(const QString &source)
{
    const std::optional<QByteArray> bytes = ToCp1251(source);
    if (!bytes)
        return std::nullopt;
    return TicketLettersFromBytes(*bytes);
}

} // namespace voreravu
