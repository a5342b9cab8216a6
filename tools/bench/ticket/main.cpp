// bench_ticket [REPETITIONS]
//
// Derives the grids of 10,000 random source strings (as the checker does on
// a keystroke: Windows-1251 conversion and the MD5 chain) and, in the same
// run, times the floor: as many MD5 digests of 32-byte inputs alone as the
// derivations needed, each input depending on the digest before it as in
// the chain, computed by the fastest MD5 on the machine, OpenSSL's. OpenSSL
// offers it two ways, the one-shot MD5() and EVP with one context reused
// for every digest; both are timed and the faster median is the floor. The
// client itself keeps Qt's hash: OpenSSL is only the yardstick here.
//
// Everything is timed side by side, in alternating chunks of 250 sources on
// the thread's processor clock, so that the load of the machine weighs on
// all alike; each repetition covers all sources, and the medians over the
// repetitions are compared. The last line reads
//   ticket: X us per grid, ratio R to the MD5 floor
#include "live/ticketgrid.h"

#include "core/cp1251.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

namespace {

constexpr int kSources = 10000;
constexpr int kChunk = 250;

// Source strings like the ones players type: Cyrillic and Latin letters,
// digits, blanks and punctuation, 1 to 40 characters.
std::vector<QString> RandomSources(QRandomGenerator &random)
{
    const QString pool = QStringLiteral(
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-№");
    std::vector<QString> sources;
    sources.reserve(kSources);
    for (int i = 0; i < kSources; ++i) {
        QString s;
        const int length = random.bounded(1, 41);
        for (int j = 0; j < length; ++j)
            s += pool[random.bounded(int(pool.size()))];
        sources.push_back(s);
    }
    return sources;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The processor time of this thread: a time slice given to another process
// of a busy machine is not counted against whichever loop was running.
class CpuTimer
{
public:
    void start() { m_start = now(); }
    double nsecsElapsed() const { return now() - m_start; }

private:
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    }
    double m_start = 0;
};

double PerGridUs(double totalNs)
{
    return totalNs / kSources / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QRandomGenerator random(20180211);
    const std::vector<QString> sources = RandomSources(random);

    // The digests each chunk of derivations needs: the floor of that chunk.
    std::vector<QByteArray> sourceBytes;
    std::vector<long long> chunkDigests(kSources / kChunk, 0);
    long long digests = 0;
    for (int i = 0; i < kSources; ++i) {
        sourceBytes.push_back(*voreravu::ToCp1251(sources[i]));
        int count = 0;
        voreravu::TicketLettersFromBytes(sourceBytes.back(), &count);
        chunkDigests[i / kChunk] += count;
        digests += count;
    }

    std::vector<double> gridNs, oneShotNs, evpNs, conversionNs, chainNs;
    unsigned checksum = 0; // keeps every result in use
    unsigned char input[32] = "0123456789abcdef0123456789abcde";
    unsigned char digest[MD5_DIGEST_LENGTH];
    // EVP: the algorithm fetched once, one context set up once and reused.
    EVP_MD *const evpMd5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX *const evp = EVP_MD_CTX_new();
    if (!evpMd5 || !evp || !EVP_DigestInit_ex2(evp, evpMd5, nullptr)) {
        std::fprintf(stderr, "ticket: OpenSSL offers no MD5\n");
        return 1;
    }
    CpuTimer timer;
    for (int r = 0; r < repetitions; ++r) {
        double grid = 0, oneShot = 0, evpFloor = 0, conversion = 0, chain = 0;
        for (int chunk = 0; chunk < kSources / kChunk; ++chunk) {
            const int begin = chunk * kChunk;
            const int end = begin + kChunk;

            // A source string is fresh in the cache when the checker
            // derives its grid, just typed: bring the chunk's strings in.
            for (int i = begin; i < end; ++i)
                checksum += unsigned(qHash(sources[i]));

            timer.start();
            for (int i = begin; i < end; ++i)
                checksum += voreravu::TicketLetters(sources[i])->at(62).unicode();
            grid += timer.nsecsElapsed();

            timer.start();
            for (long long i = 0; i < chunkDigests[chunk]; ++i) {
                MD5(input, sizeof input, digest);
                input[i & 31] ^= digest[0];
            }
            oneShot += timer.nsecsElapsed();

            timer.start();
            for (long long i = 0; i < chunkDigests[chunk]; ++i) {
                unsigned int length = 0;
                EVP_DigestInit_ex2(evp, nullptr, nullptr);
                EVP_DigestUpdate(evp, input, sizeof input);
                EVP_DigestFinal_ex(evp, digest, &length);
                input[i & 31] ^= digest[0];
            }
            evpFloor += timer.nsecsElapsed();

            // The two parts of a derivation, for the record.
            timer.start();
            for (int i = begin; i < end; ++i)
                checksum += unsigned(voreravu::ToCp1251(sources[i])->size());
            conversion += timer.nsecsElapsed();
            timer.start();
            for (int i = begin; i < end; ++i)
                checksum += voreravu::TicketLettersFromBytes(sourceBytes[i]).at(62).unicode();
            chain += timer.nsecsElapsed();
        }
        checksum += input[0];
        gridNs.push_back(grid);
        oneShotNs.push_back(oneShot);
        evpNs.push_back(evpFloor);
        conversionNs.push_back(conversion);
        chainNs.push_back(chain);
    }

    EVP_MD_CTX_free(evp);
    EVP_MD_free(evpMd5);

    const double grid = PerGridUs(Median(gridNs));
    const double oneShot = PerGridUs(Median(oneShotNs));
    const double evpFloor = PerGridUs(Median(evpNs));
    const double floor = std::min(oneShot, evpFloor);
    std::printf("sources: %d random strings, %lld MD5 digests (%.1f per grid), %d repetitions\n",
                kSources, digests, double(digests) / kSources, repetitions);
    std::printf("median per grid: derivation %.3f us (Windows-1251 conversion %.3f us, MD5 chain %.3f us), "
                "MD5 floor %.3f us (checksum %u)\n",
                grid, PerGridUs(Median(conversionNs)), PerGridUs(Median(chainNs)), floor, checksum);
    std::printf("%s: MD5() %.3f us, EVP with a reused context %.3f us; the floor is %s\n",
                OpenSSL_version(OPENSSL_VERSION), oneShot, evpFloor, oneShot <= evpFloor ? "MD5()" : "EVP");
    std::printf("ticket: %.3f us per grid, ratio %.2f to the MD5 floor\n", grid, grid / floor);
    return 0;
}
