#include "shell/RandomSource.h"

#include <QDateTime>

void RandomSource::seedFromClock()
{
    m_engine.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
}

float RandomSource::next()
{
    if (!m_queued.isEmpty())
        return m_queued.takeFirst();
    // generate_canonical may round up to 1.0 in single precision; keep r strictly below 1.
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    float r = uniform(m_engine);
    while (r >= 1.0f)
        r = uniform(m_engine);
    return r;
}
