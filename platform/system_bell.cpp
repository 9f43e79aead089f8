// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_bell.h"

#include <QApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// One sound-server connection on a detached thread of its own, which shares the worker with the
// bell: whichever lets go last frees it, so nothing the thread uses goes away under it. The bell
// only ever takes the lock for a moment; the thread never holds it while it talks to the server.
class SystemBell::Worker {
public:
    static std::shared_ptr<Worker> start(SoundConnector connect)
    {
        auto worker = std::make_shared<Worker>();
        try {
            std::thread([worker, connect = std::move(connect)] { worker->run(connect); }).detach();
        } catch (const std::system_error&) {
            return nullptr;
        }
        return worker;
    }

    // Hands the worker a beep when it is connected and idle.
    bool tryPlay()
    {
        const std::lock_guard lock(mutex_);
        if (state_ != State::Ready || retired_)
            return false;
        state_ = State::Playing;
        changed_.notify_all();
        return true;
    }

    bool isReady() const
    {
        const std::lock_guard lock(mutex_);
        return state_ == State::Ready && !retired_;
    }

    // The worker closes its connection and ends as soon as it is not talking to the server.
    void retire()
    {
        const std::lock_guard lock(mutex_);
        retired_ = true;
        changed_.notify_all();
    }

    // As retire(); when the worker is idle, also waits for it to close its connection, which
    // takes no word from the server, so that the program does not end under it.
    void end()
    {
        std::unique_lock lock(mutex_);
        retired_ = true;
        changed_.notify_all();
        if (state_ == State::Ready || state_ == State::Unconnected)
            changed_.wait_for(lock, std::chrono::seconds(1),
                              [this] { return state_ == State::Ended; });
    }

private:
    enum class State { Connecting, Ready, Playing, Unconnected, Ended };

    void run(const SoundConnector& connect)
    {
        std::unique_ptr<SoundConnection> connection = connect();
        bool hasPlayed = false; // whether this connection has played the sound yet
        std::unique_lock lock(mutex_);
        for (;;) {
            state_ = connection ? State::Ready : State::Unconnected;
            changed_.notify_all();
            changed_.wait(lock, [this] { return retired_ || state_ == State::Playing; });
            if (retired_)
                break;
            lock.unlock();
            const bool played = connection->play();
            if (!played)
                connection.reset();
            lock.lock();
            if (played) {
                hasPlayed = true;
            } else if (hasPlayed && !retired_) {
                // A connection that has played and fails now has lost its server (it died or
                // was replaced): connect again at once. One that never played cannot play
                // here; the windowing system's bell rings instead until the next alarm.
                hasPlayed = false;
                lock.unlock();
                connection = connect();
                lock.lock();
            }
        }
        lock.unlock();
        connection.reset();
        lock.lock();
        state_ = State::Ended;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Connecting;
    bool retired_ = false;
};

SystemBell::SystemBell()
    : SystemBell(desktopSoundServer(), [] { QApplication::beep(); })
{
}

SystemBell::SystemBell(SoundConnector connect, std::function<void()> windowBell)
    : connect_(std::move(connect))
    , windowBell_(std::move(windowBell))
{
}

SystemBell::~SystemBell()
{
    if (worker_)
        worker_->end();
}

void SystemBell::prepare()
{
    if (!connect_)
        return;
    if (worker_)
        worker_->retire();
    worker_ = Worker::start(connect_);
}

void SystemBell::ring()
{
    if (worker_ && worker_->tryPlay())
        return;
    windowBell_();
}

bool SystemBell::soundServerReady() const
{
    return worker_ && worker_->isReady();
}

} // namespace platform
