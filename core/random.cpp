/*
 * Wraps one seeded 64-bit Mersenne Twister; below() maps its output uniformly onto [0, n).
 */
#include "core/random.h"

#include <QDateTime>

namespace voreravu {

Random::Random(quint64 seed)
    : m_engine(seed)
{
}

void Random::seed(quint64 seed)
{
    m_engine.seed(seed);
}

void Random::seedFromClock()
{
    m_engine.seed(quint64(QDateTime::currentMSecsSinceEpoch()));
}

int Random::below(int n)
{
    // A range of 0 to n - 1 would break the distribution's precondition.
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> range(0, n - 1);
    return range(m_engine);
}

} // namespace voreravu
