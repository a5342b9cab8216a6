#pragma once

#include <QtGlobal>

#include <random>

namespace voreravu {

// The random source of the program: one instance for the run, seeded once
// from the clock and handed to the windows; tests seed their own to replay
// a sequence.
class Random
{
public:
    explicit Random(quint64 seed = 0);

    void seed(quint64 seed);
    void seedFromClock();

    // A whole number in [0, n); 0 when n is not positive.
    int below(int n);

private:
    std::mt19937_64 m_engine;
};

} // namespace voreravu
