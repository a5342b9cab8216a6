#include "live/ticketgrid.h"

#include "core/cp1251.h"

#include <QCryptographicHash>

#include <array>
#include <cstring>
#include <iterator>

namespace voreravu {

namespace {

constexpr int kHexLength = 32;
// Only the first 29 characters of each chained MD5 text are read.
constexpr int kReadCharacters = 29;

// Writes the 16 digest bytes as 32 lower-case hexadecimal digits, in two
// simple loops that the compiler turns into vector code.
void WriteHex(const unsigned char *digest, char *out)
{
    unsigned char nibbles[kHexLength];
    for (int i = 0; i < kHexLength / 2; ++i) {
        const unsigned char byte = digest[i];
        nibbles[2 * i] = byte >> 4;
        nibbles[2 * i + 1] = byte & 0x0F;
    }
    for (int i = 0; i < kHexLength; ++i)
        out[i] = static_cast<char>(nibbles[i] + '0' + (nibbles[i] > 9) * ('a' - '0' - 10));
}

constexpr char16_t kAlphabet32Codes[] = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
static_assert(std::size(kAlphabet32Codes) == 32 + 1);

// Reading a pass as a state machine over the digest's bytes. A byte holds
// two hex characters, so it completes at most one digit pair. The state is
// the digit waiting for its partner (0 to 9) or kNoDigit. A table entry for
// (state, byte) gives, in its low 16 bits, the next state times 256 (the
// offset of that state's row, so the next lookup needs no multiplication)
// and, above them, the UTF-16 code of the letter that the byte places, or 0
// when it places none.
constexpr unsigned kNoDigit = 10;
constexpr int kStates = 11;

struct PassTables {
    std::array<quint32, kStates * 256> wholeByte{}; // both hex characters read
    std::array<quint32, kStates * 256> firstHalf{};  // only the first one read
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
                const quint32 code = letter ? kAlphabet32Codes[letter - 1] : 0;
                const quint32 entry = (pending * 256) | (code << 16);
                (characters == 2 ? tables.wholeByte : tables.firstHalf)[state * 256 + byte] = entry;
            }
        }
    }
    return tables;
}

constexpr PassTables kPassTables = MakePassTables();

} // namespace

// Runs on every keystroke of the checker, so the chain works on raw bytes
// and a pass is read through tables rather than by branching on each
// character (which characters are digits is as random as the digest).
QString TicketLettersFromBytes(const QByteArray &source, int *digests)
{
    // Room for the letters a last pass yields beyond the 63rd (a pass
    // reads 15 bytes, each places at most one letter).
    char16_t placedLetters[kTicketLetters + kReadCharacters / 2 + 1];
    char16_t *next = placedLetters;
    char16_t *const full = placedLetters + kTicketLetters;

    // Setting a hasher up costs more than resetting one.
    thread_local QCryptographicHash md5(QCryptographicHash::Md5);
    md5.reset();
    unsigned char digest[kHexLength / 2]; // the latest digest of the chain
    char h[kHexLength];                   // its MD5 text
    const auto finishDigest = [&] {
        const QByteArrayView result = md5.resultView();
        std::memcpy(digest, result.data(), sizeof digest);
        WriteHex(digest, h);
    };
    md5.addData(QByteArrayView(source));
    finishDigest();
    int count = 1;

    for (bool chained = false;; chained = true) {
        md5.reset();
        md5.addData(QByteArrayView(h, kHexLength));
        // Read the latest chained digest here, before the next one is
        // finished: its rounds only run in resultView(), and the processor
        // overlaps them with this independent work.
        if (chained) {
            // Characters 1 to 29 are bytes 0 to 13 whole and the first half
            // of byte 14; a digit still waiting at the end is dropped.
            unsigned row = kNoDigit * 256;
            for (int i = 0; i <= kReadCharacters / 2; ++i) {
                const auto &table = i < kReadCharacters / 2 ? kPassTables.wholeByte : kPassTables.firstHalf;
                const quint32 entry = table[row + digest[i]];
                *next = char16_t(entry >> 16);
                next += entry > 0xFFFF;
                row = entry & 0xFFFF;
            }
            if (next >= full)
                break;
        }
        finishDigest();
        ++count;
    }
    if (digests)
        *digests = count;
    return QString::fromUtf16(placedLetters, kTicketLetters);
}

std::optional<QString> TicketLetters(const QString &source)
{
    const std::optional<QByteArray> bytes = ToCp1251(source);
    if (!bytes)
        return std::nullopt;
    return TicketLettersFromBytes(*bytes);
}

} // namespace voreravu
