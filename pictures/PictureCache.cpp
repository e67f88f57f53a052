/*
 * Decodes each slot once and shares it between threads. A Queued state lets a worker started by
 * decodeAhead step aside when a request gets there first. picture and the worker both go through
 * decodeLocked, which marks the slot Decoding, decodes with the mutex released, then stores the
 * image and wakes every waiter.
 */
#include "pictures/PictureCache.h"

#include <QThreadPool>

PictureCache::PictureCache(int count, std::function<QImage(int slot)> decode)
    : m_decode(std::move(decode)), m_states(std::size_t(qMax(0, count)), State::NotDecoded),
      m_pictures(std::size_t(qMax(0, count)))
{
}

QImage PictureCache::picture(int slot)
{
    if (slot < 0 || std::size_t(slot) >= m_states.size())
        return {};
    QMutexLocker lock(&m_mutex);
    while (m_states[std::size_t(slot)] == State::Decoding)
        m_decoded.wait(&m_mutex);
    if (m_states[std::size_t(slot)] == State::Decoded)
        return m_pictures[std::size_t(slot)];
    // Not decoded, or a worker is yet to begin: decoding here is sooner than waiting.
    return decodeLocked(slot, lock);
}

bool PictureCache::decodeAhead(int slot, QThreadPool* pool)
{
    if (slot < 0 || std::size_t(slot) >= m_states.size() || !pool)
        return false;
    QMutexLocker lock(&m_mutex);
    State& state = m_states[std::size_t(slot)];
    if (state != State::NotDecoded)
        return false;
    // The slot is claimed before tryStart, so a second decodeAhead for it returns false. The claim
    // is reverted if no thread was free, so the slot is not left Queued with no worker.
    state = State::Queued;
    // The worker decodes only what no request has taken up meanwhile.
    const bool started = pool->tryStart([this, slot] {
        QMutexLocker workerLock(&m_mutex);
        if (m_states[std::size_t(slot)] == State::Queued)
            decodeLocked(slot, workerLock);
    });
    if (!started)
        state = State::NotDecoded;
    return started;
}

QImage PictureCache::decodeLocked(int slot, QMutexLocker<QMutex>& lock)
{
    const auto at = std::size_t(slot);
    m_states[at] = State::Decoding;
    lock.unlock();
    const QImage image = m_decode(slot);
    lock.relock();
    m_pictures[at] = image;
    // A null image returns the slot to NotDecoded, so the next request retries it.
    m_states[at] = image.isNull() ? State::NotDecoded : State::Decoded;
    m_decoded.wakeAll();
    return image;
}
