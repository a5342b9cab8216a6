#pragma once

#include <QtGlobal>

#include <random>

namespace voreravu {

// The one random generator of the program. It is seeded from the clock at
// start; tests seed it (or an instance of their own) to replay a sequence.
class Random
{
public:
    explicit Random(quint64 seed = 0);

    void seed(quint64 seed);
    void seedFromClock();

    // A whole number in [0, n); 0 when n is not positive.
    int below(int n);

    static Random &shared();

private:
    std::mt19937_64 m_engine;
};

} // namespace voreravu
