/*
 * Decodes each slot once and shares it across threads. picture marks a slot Decoding under the
 * mutex, decodes with the mutex released, then stores the image and wakes every waiter.
 * decodeAhead hands that same picture call to a pool thread.
 */
#include "oracle/PictureCache.h"

#include <QMutexLocker>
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
    const auto at = std::size_t(slot);
    QMutexLocker lock(&m_mutex);
    // Waits only while another thread decodes this slot; wait releases the mutex and retakes it
    // before the state is read again.
    while (m_states[at] == State::Decoding)
        m_decoded.wait(&m_mutex);
    if (m_states[at] == State::Decoded)
        return m_pictures[at];
    m_states[at] = State::Decoding;
    lock.unlock();
    const QImage image = m_decode(slot);
    lock.relock();
    m_pictures[at] = image;
    // A null image goes back to NotDecoded, so the next request tries the decoding again instead
    // of keeping the failure.
    m_states[at] = image.isNull() ? State::NotDecoded : State::Decoded;
    m_decoded.wakeAll();
    return image;
}

bool PictureCache::decodeAhead(int slot, QThreadPool* pool)
{
    if (slot < 0 || std::size_t(slot) >= m_states.size() || !pool)
        return false;
    {
        const QMutexLocker lock(&m_mutex);
        if (m_states[std::size_t(slot)] != State::NotDecoded)
            return false;
    }
    // A request that comes before the worker begins decodes itself; the worker then finds
    // the picture decoded and returns.
    return pool->tryStart([this, slot] { picture(slot); });
}
