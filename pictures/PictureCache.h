#pragma once

#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <functional>
#include <vector>

class QThreadPool;

// A fixed set of pictures, each decoded once by whichever thread asks for it first and
// shared after. A request while another thread decodes the same picture waits for it and
// gets the same image, so a decoding started early on a worker thread and the GUI thread's
// own request never decode twice. A picture that fails to decode (a null image) is tried
// again at the next request.
class PictureCache
{
public:
    // `decode` makes picture `slot` (0..count - 1); it runs on whichever thread decodes.
    PictureCache(int count, std::function<QImage(int slot)> decode);

    // The picture of a slot, decoded now on this thread unless it is decoded already or
    // another thread is decoding it (then this waits). A null image for a slot out of range.
    QImage picture(int slot);

    // Starts decoding a slot on a thread of `pool` if none is decoding it or about to, it is
    // not decoded yet and the pool has a thread free at once (a busy pool would make a later
    // request wait for work ahead of it: it decodes itself instead). A request that comes
    // before the worker begins decodes the slot itself, and the worker then does nothing.
    // True if a worker was started.
    bool decodeAhead(int slot, QThreadPool* pool);

private:
    // Queued: a worker is to decode it, but has not begun.
    enum class State
    {
        NotDecoded,
        Queued,
        Decoding,
        Decoded
    };

    // Decodes a slot with the lock held on entry and on return, unlocked meanwhile.
    QImage decodeLocked(int slot, QMutexLocker<QMutex>& lock);

    const std::function<QImage(int)> m_decode;
    QMutex m_mutex;
    QWaitCondition m_decoded;
    std::vector<State> m_states;
    std::vector<QImage> m_pictures;
};
