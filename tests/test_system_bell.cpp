// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The bell's sound worker against a sound server the test plays: one that answers, one that
// stops answering, dies, or is replaced by another on the same socket.

#include "platform/system_bell.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// How long a call on a stopped server waits for the test to let it go. A call the bell's caller
// waited for would hold the test up this long; the fake notes it and the test fails.
constexpr std::chrono::seconds kStopLimit(10);

// A sound server whose connections the sound worker makes and plays on its own thread. Each
// server that takes the socket is a new generation: connections to an earlier one fail (it died
// or was replaced). A stopped server holds its calls until it is resumed, as one stopped with
// SIGSTOP does.
class FakeSoundServer {
public:
    // Connections this test's bell made, and whether any call was held longer than kStopLimit.
    struct Record {
        int connectAttempts = 0;
        int open = 0;              // connections not yet destroyed
        int waiting = 0;           // calls held by a stopped server now
        std::vector<int> playedOn; // the generation each played sound went to
        bool heldTooLong = false;
    };

    platform::SoundConnector connector()
    {
        return [state = state_]() -> std::unique_ptr<platform::SoundConnection> {
            std::unique_lock lock(state->mutex);
            ++state->record.connectAttempts;
            const int generation = state->generation;
            state->holdWhileStopped(lock, generation);
            if (!state->up || state->generation != generation)
                return nullptr;
            ++state->record.open;
            return std::make_unique<Connection>(state, generation);
        };
    }

    // The server dies; nothing answers on its socket until start().
    void kill()
    {
        change([](State& s) { s.up = false; });
    }
    // A new server takes the socket.
    void start()
    {
        change([](State& s) {
            s.up = true;
            ++s.generation;
        });
    }
    // A new server takes the socket while the one before stays stopped.
    void replaceStopped()
    {
        change([](State& s) { ++s.generation; });
    }
    void stop()
    {
        change([](State& s) { s.stopped = s.generation; });
    }
    void resume()
    {
        change([](State& s) { s.stopped = -1; });
    }
    // The sound cannot be played (no such sound on this desktop), though the server answers.
    void loseSound()
    {
        change([](State& s) { s.soundMissing = true; });
    }

    Record record() const
    {
        const std::lock_guard lock(state_->mutex);
        return state_->record;
    }
    int generation() const
    {
        const std::lock_guard lock(state_->mutex);
        return state_->generation;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool up = true;
        int generation = 1;
        int stopped = -1; // the generation that is stopped
        bool soundMissing = false;
        Record record;

        void holdWhileStopped(std::unique_lock<std::mutex>& lock, int callerGeneration)
        {
            ++record.waiting;
            if (!changed.wait_for(lock, kStopLimit, [&] { return stopped != callerGeneration; }))
                record.heldTooLong = true;
            --record.waiting;
        }
    };

    class Connection final : public platform::SoundConnection {
    public:
        Connection(std::shared_ptr<State> state, int generation)
            : state_(std::move(state))
            , generation_(generation)
        {
        }
        ~Connection() override
        {
            const std::lock_guard lock(state_->mutex);
            --state_->record.open;
        }
        bool play() override
        {
            std::unique_lock lock(state_->mutex);
            state_->holdWhileStopped(lock, generation_);
            if (!state_->up || state_->generation != generation_ || state_->soundMissing)
                return false;
            state_->record.playedOn.push_back(generation_);
            return true;
        }

    private:
        std::shared_ptr<State> state_;
        int generation_;
    };

    template <typename Change> void change(Change apply)
    {
        const std::lock_guard lock(state_->mutex);
        apply(*state_);
        state_->changed.notify_all();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct WindowBell {
    int rings = 0;
    std::function<void()> function()
    {
        return [this] { ++rings; };
    }
};

} // namespace

class TestSystemBell : public QObject {
    Q_OBJECT

private slots:
    void ringsThroughTheServerOnceConnected();
    void beatWhileBusyRingsTheWindowBell();
    void serverThatNeverAnswers_data();
    void serverThatNeverAnswers();
    void stuckConnectionReplacedAtTheNextAlarm();
    void serverDiesOrIsReplaced_data();
    void serverDiesOrIsReplaced();
    void soundThatCannotBePlayed();
    void withoutSoundServer();
};

// One beep handed to the worker and played; waits until the worker is idle again.
#define RING_THROUGH_SERVER(bell, server, windowBell, plays)                                       \
    do {                                                                                           \
        const int windowRings = (windowBell).rings;                                                \
        (bell).ring();                                                                             \
        QTRY_COMPARE(int((server).record().playedOn.size()), (plays));                             \
        QTRY_VERIFY((bell).soundServerReady());                                                    \
        QCOMPARE((windowBell).rings, windowRings);                                                 \
    } while (false)

void TestSystemBell::ringsThroughTheServerOnceConnected()
{
    FakeSoundServer server;
    WindowBell windowBell;
    {
        platform::SystemBell bell(server.connector(), windowBell.function());
        // Nothing connects before the first alarm.
        QCOMPARE(server.record().connectAttempts, 0);
        bell.prepare();
        QTRY_VERIFY(bell.soundServerReady());
        for (int beat = 1; beat <= 3; ++beat)
            RING_THROUGH_SERVER(bell, server, windowBell, beat);
        QCOMPARE(server.record().connectAttempts, 1);
        QCOMPARE(server.record().open, 1);
    }
    // An idle worker has closed its connection by the time the bell is gone.
    QCOMPARE(server.record().open, 0);
    QCOMPARE(windowBell.rings, 0);
}

void TestSystemBell::beatWhileBusyRingsTheWindowBell()
{
    FakeSoundServer server;
    WindowBell windowBell;
    platform::SystemBell bell(server.connector(), windowBell.function());
    bell.prepare();
    QTRY_VERIFY(bell.soundServerReady());
    RING_THROUGH_SERVER(bell, server, windowBell, 1);

    // The server stops answering: the next beep holds the worker up, and the beats meanwhile
    // ring the windowing system's bell, at once.
    server.stop();
    bell.ring();
    QTRY_COMPARE(server.record().waiting, 1);
    bell.ring();
    bell.ring();
    QCOMPARE(windowBell.rings, 2);

    // Answering again, it plays the one beep it was given; nothing was queued meanwhile.
    server.resume();
    QTRY_VERIFY(bell.soundServerReady());
    QCOMPARE(int(server.record().playedOn.size()), 2);
    RING_THROUGH_SERVER(bell, server, windowBell, 3);
    QCOMPARE(windowBell.rings, 2);
    QVERIFY(!server.record().heldTooLong);
}

void TestSystemBell::serverThatNeverAnswers_data()
{
    QTest::addColumn<bool>("stopsWhileRinging");
    QTest::newRow("stopped before the alarm") << false;
    QTest::newRow("stops while ringing") << true;
}

void TestSystemBell::serverThatNeverAnswers()
{
    QFETCH(bool, stopsWhileRinging);
    FakeSoundServer server;
    WindowBell windowBell;
    auto bell = std::make_unique<platform::SystemBell>(server.connector(), windowBell.function());
    if (stopsWhileRinging) {
        bell->prepare();
        QTRY_VERIFY(bell->soundServerReady());
        RING_THROUGH_SERVER(*bell, server, windowBell, 1);
        server.stop();
        bell->ring();
    } else {
        server.stop();
        bell->prepare();
    }
    QTRY_COMPARE(server.record().waiting, 1);
    const int rungBefore = windowBell.rings;

    // Each beat rings the windowing system's bell; the next alarm's load does not wait either.
    for (int beat = 0; beat < 5; ++beat)
        bell->ring();
    bell->prepare();
    bell->ring();
    QCOMPARE(windowBell.rings, rungBefore + 6);

    // The program ends without waiting for the worker.
    bell.reset();
    QVERIFY(!server.record().heldTooLong);
    const int played = int(server.record().playedOn.size());

    // When the server answers at last, the workers left behind close their connections by
    // themselves and play nothing more.
    QVERIFY(server.record().open + server.record().waiting > 0);
    server.resume();
    QTRY_COMPARE(server.record().waiting, 0);
    QTRY_COMPARE(server.record().open, 0);
    QVERIFY(int(server.record().playedOn.size()) <= played + (stopsWhileRinging ? 1 : 0));
    QVERIFY(!server.record().heldTooLong);
}

void TestSystemBell::stuckConnectionReplacedAtTheNextAlarm()
{
    FakeSoundServer server;
    WindowBell windowBell;
    platform::SystemBell bell(server.connector(), windowBell.function());
    bell.prepare();
    QTRY_VERIFY(bell.soundServerReady());
    RING_THROUGH_SERVER(bell, server, windowBell, 1);
    server.stop();
    bell.ring();
    QTRY_COMPARE(server.record().waiting, 1);

    // The next alarm, with a working server on the socket: a fresh connection beeps while the
    // stuck one is left as it is, still open, to its worker.
    server.replaceStopped();
    bell.prepare();
    QTRY_VERIFY(bell.soundServerReady());
    RING_THROUGH_SERVER(bell, server, windowBell, 2);
    QCOMPARE(server.record().playedOn.back(), server.generation());
    QCOMPARE(server.record().open, 2);
    QCOMPARE(server.record().waiting, 1);

    // Its worker closes it once its call returns, and makes no other.
    server.resume();
    QTRY_COMPARE(server.record().open, 1);
    QTRY_COMPARE(server.record().waiting, 0);
    RING_THROUGH_SERVER(bell, server, windowBell, 3);
    QCOMPARE(server.record().connectAttempts, 2);
    QVERIFY(!server.record().heldTooLong);
}

void TestSystemBell::serverDiesOrIsReplaced_data()
{
    QTest::addColumn<bool>("serverAtFirstAlarm");
    QTest::addColumn<bool>("goesWhileRinging");
    QTest::addColumn<bool>("backAtOnce");
    QTest::newRow("none at the first alarm, started before the next") << false << false << false;
    QTest::newRow("replaced between alarms") << true << false << true;
    QTest::newRow("replaced while ringing") << true << true << true;
    QTest::newRow("killed while ringing, restarted before the next alarm") << true << true << false;
}

void TestSystemBell::serverDiesOrIsReplaced()
{
    QFETCH(bool, serverAtFirstAlarm);
    QFETCH(bool, goesWhileRinging);
    QFETCH(bool, backAtOnce);
    FakeSoundServer server;
    WindowBell windowBell;
    platform::SystemBell bell(server.connector(), windowBell.function());
    if (!serverAtFirstAlarm) {
        server.kill();
        bell.prepare();
        QTRY_COMPARE(server.record().connectAttempts, 1);
        bell.ring();
        bell.ring();
        QCOMPARE(windowBell.rings, 2);
    } else {
        bell.prepare();
        QTRY_VERIFY(bell.soundServerReady());
        RING_THROUGH_SERVER(bell, server, windowBell, 1);
        server.kill();
        if (backAtOnce)
            server.start();
    }
    if (goesWhileRinging) {
        // This beat finds its server gone: the worker connects again at once.
        bell.ring();
        QTRY_COMPARE(server.record().connectAttempts, 2);
        if (backAtOnce) {
            QTRY_VERIFY(bell.soundServerReady());
            RING_THROUGH_SERVER(bell, server, windowBell, 2);
            QCOMPARE(server.record().playedOn.back(), server.generation());
        } else {
            // Nobody there yet: the windowing system's bell for the rest of this alarm.
            QTRY_COMPARE(server.record().open, 0);
            const int rung = windowBell.rings;
            bell.ring();
            bell.ring();
            QCOMPARE(windowBell.rings, rung + 2);
        }
    }
    if (!backAtOnce)
        server.start();

    // The next alarm beeps through the server running then.
    const int attempts = server.record().connectAttempts;
    bell.prepare();
    QTRY_VERIFY(bell.soundServerReady());
    QCOMPARE(server.record().connectAttempts, attempts + 1);
    const int played = int(server.record().playedOn.size());
    RING_THROUGH_SERVER(bell, server, windowBell, played + 1);
    QCOMPARE(server.record().playedOn.back(), server.generation());
    QTRY_COMPARE(server.record().open, 1);
}

void TestSystemBell::soundThatCannotBePlayed()
{
    // A server that answers but cannot play the sound: after the one beat that finds out, every
    // beat is the windowing system's bell, never silence.
    FakeSoundServer server;
    WindowBell windowBell;
    platform::SystemBell bell(server.connector(), windowBell.function());
    server.loseSound();
    bell.prepare();
    QTRY_VERIFY(bell.soundServerReady());
    bell.ring();
    QTRY_COMPARE(server.record().open, 0);
    for (int beat = 0; beat < 3; ++beat)
        bell.ring();
    QCOMPARE(windowBell.rings, 3);
    QCOMPARE(server.record().connectAttempts, 1);
}

void TestSystemBell::withoutSoundServer()
{
    WindowBell windowBell;
    platform::SystemBell bell({}, windowBell.function());
    bell.prepare();
    QVERIFY(!bell.soundServerReady());
    bell.ring();
    bell.ring();
    QCOMPARE(windowBell.rings, 2);
}

QTEST_GUILESS_MAIN(TestSystemBell)
#include "test_system_bell.moc"
