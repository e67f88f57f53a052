#pragma once

#include <QList>
#include <random>

// The program's one pseudo-random generator of uniform values 0 <= r < 1. Start-up seeds
// it from the clock and the refer-a-friend window reseeds it. Tests queue the values it gives.
class RandomSource
{
public:
    void seedFromClock();
    // The next value r, 0 <= r < 1.
    float next();

    // Tests: the next calls return these values, in order, before the generator is asked again.
    void queueValues(const QList<float>& values) { m_queued += values; }

private:
    std::mt19937 m_engine{5489u};
    QList<float> m_queued;
};
