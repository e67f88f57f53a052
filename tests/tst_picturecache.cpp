// Pictures decoded once by whichever thread asks first: a request while a worker decodes
// waits for it and gets its image, a request with no worker decodes on its own thread, and
// an early start is refused where it would only make a later request wait longer.

#include "pictures/PictureCache.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

constexpr int WaitMs = 5000;

// A picture that says which slot it is: each slot its own colour.
QImage pictureOf(int slot)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(0x10 * slot, 0x80, 0xFF - 0x10 * slot));
    return image;
}

// A decoder that counts its calls, notes the thread of the last one and, while `blocking`,
// holds each decoding until the test lets it go.
struct Decoder
{
    std::atomic<int> calls{0};
    std::atomic<QThread*> thread{nullptr};
    bool blocking = false;
    QSemaphore entered;
    QSemaphore release;

    QImage operator()(int slot)
    {
        ++calls;
        thread = QThread::currentThread();
        if (blocking) {
            entered.release();
            release.acquire();
        }
        return pictureOf(slot);
    }
};

} // namespace

class tst_PictureCache : public QObject
{
    Q_OBJECT

private slots:
    void requestWhileAWorkerDecodesWaitsForIt();
    void requestWithoutAWorkerDecodesItself();
    void earlyStartRefused_data();
    void earlyStartRefused();
    void failedDecodingIsTriedAgain();
};

void tst_PictureCache::requestWhileAWorkerDecodesWaitsForIt()
{
    Decoder decoder;
    decoder.blocking = true;
    PictureCache cache(4, [&](int slot) { return decoder(slot); });
    QThreadPool pool;
    QVERIFY(cache.decodeAhead(2, &pool));
    QVERIFY2(decoder.entered.tryAcquire(1, WaitMs), "the worker did not start decoding within 5 s");

    // The request comes from a thread of its own, so that a request that never returns
    // fails here instead of hanging the test.
    QImage received;
    std::unique_ptr<QThread> requester(QThread::create([&] { received = cache.picture(2); }));
    requester->start();
    QVERIFY2(!requester->wait(QDeadlineTimer(100)),
             "the request returned while the worker was still decoding");
    decoder.release.release();
    QVERIFY2(requester->wait(QDeadlineTimer(WaitMs)),
             "the request did not return within 5 s of the decoding");
    QVERIFY2(pool.waitForDone(WaitMs), "the worker did not finish within 5 s");

    QCOMPARE(decoder.calls.load(), 1);
    QVERIFY(decoder.thread.load() != requester.get());
    QCOMPARE(received, pictureOf(2));
    // Shared after: the same pixels, not a copy.
    QCOMPARE(cache.picture(2).constBits(), received.constBits());
    QCOMPARE(decoder.calls.load(), 1);
}

void tst_PictureCache::requestWithoutAWorkerDecodesItself()
{
    Decoder decoder;
    PictureCache cache(4, [&](int slot) { return decoder(slot); });
    QCOMPARE(cache.picture(3), pictureOf(3));
    QCOMPARE(decoder.calls.load(), 1);
    QCOMPARE(decoder.thread.load(), QThread::currentThread());
    QCOMPARE(cache.picture(3), pictureOf(3));
    QCOMPARE(decoder.calls.load(), 1);
    QVERIFY(cache.picture(4).isNull());
    QVERIFY(cache.picture(-1).isNull());
    QCOMPARE(decoder.calls.load(), 1);
}

void tst_PictureCache::earlyStartRefused_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("decodedBefore");
    QTest::addColumn<bool>("poolBusy");
    QTest::newRow("slot past the end") << 4 << false << false;
    QTest::newRow("negative slot") << -1 << false << false;
    QTest::newRow("decoded already") << 1 << true << false;
    QTest::newRow("no free thread") << 1 << false << true;
}

void tst_PictureCache::earlyStartRefused()
{
    QFETCH(int, slot);
    QFETCH(bool, decodedBefore);
    QFETCH(bool, poolBusy);
    Decoder decoder;
    PictureCache cache(4, [&](int s) { return decoder(s); });
    if (decodedBefore)
        QVERIFY(!cache.picture(slot).isNull());
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore busyRelease;
    if (poolBusy)
        pool.start([&] { busyRelease.acquire(); });
    const int callsBefore = decoder.calls.load();

    const bool started = cache.decodeAhead(slot, &pool);
    busyRelease.release();
    QVERIFY2(pool.waitForDone(WaitMs), "the pool did not finish within 5 s");
    QVERIFY(!started);
    QCOMPARE(decoder.calls.load(), callsBefore);
    // A request still gets the picture, decoding it itself where nothing did.
    if (slot >= 0 && slot < 4) {
        QCOMPARE(cache.picture(slot), pictureOf(slot));
        QCOMPARE(decoder.thread.load(), QThread::currentThread());
    }
}

void tst_PictureCache::failedDecodingIsTriedAgain()
{
    int calls = 0;
    PictureCache cache(1, [&](int slot) { return ++calls == 1 ? QImage() : pictureOf(slot); });
    QVERIFY(cache.picture(0).isNull());
    QCOMPARE(cache.picture(0), pictureOf(0));
    QCOMPARE(cache.picture(0), pictureOf(0));
    QCOMPARE(calls, 2);
}

QTEST_GUILESS_MAIN(tst_PictureCache)
#include "tst_picturecache.moc"
