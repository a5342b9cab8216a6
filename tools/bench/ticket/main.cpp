// bench_ticket [REPETITIONS]
//
// Derives the grids of 10,000 random source strings (as the checker does on
// a keystroke: Windows-1251 conversion and the MD5 chain) and, in the same
// run, times the floor: as many MD5 digests of 32-byte inputs alone as the
// derivations needed. The two are timed side by side, in alternating chunks
// of 250 sources on the thread's processor clock, so that the load of the
// machine weighs on both alike; each repetition covers all sources, and the
// medians over the repetitions are compared. The last line reads
//   ticket: X us per grid, ratio R to the MD5 floor
#include "live/ticketgrid.h"

#include "core/cp1251.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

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

    std::vector<double> gridNs, floorNs, conversionNs, chainNs;
    unsigned checksum = 0; // keeps every result in use
    QCryptographicHash md5(QCryptographicHash::Md5);
    char input[32] = "0123456789abcdef0123456789abcde";
    CpuTimer timer;
    for (int r = 0; r < repetitions; ++r) {
        double grid = 0, floor = 0, conversion = 0, chain = 0;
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
                md5.reset();
                md5.addData(QByteArrayView(input, sizeof input));
                input[i & 31] ^= md5.resultView()[0];
            }
            floor += timer.nsecsElapsed();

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
        checksum += unsigned(static_cast<unsigned char>(input[0]));
        gridNs.push_back(grid);
        floorNs.push_back(floor);
        conversionNs.push_back(conversion);
        chainNs.push_back(chain);
    }

    const double grid = PerGridUs(Median(gridNs));
    const double floor = PerGridUs(Median(floorNs));
    std::printf("sources: %d random strings, %lld MD5 digests (%.1f per grid), %d repetitions\n",
                kSources, digests, double(digests) / kSources, repetitions);
    std::printf("median per grid: derivation %.3f us (Windows-1251 conversion %.3f us, MD5 chain %.3f us), "
                "MD5 floor %.3f us (checksum %u)\n",
                grid, PerGridUs(Median(conversionNs)), PerGridUs(Median(chainNs)), floor, checksum);
    std::printf("ticket: %.3f us per grid, ratio %.2f to the MD5 floor\n", grid, grid / floor);
    return 0;
}
