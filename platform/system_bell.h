// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/bell.h"
#include "platform/sound_server.h"

#include <functional>
#include <memory>

namespace platform {

// The desktop's bell sound through the sound server where there is one, else the windowing
// system's bell. A worker thread of the bell's own does everything that talks to the server
// (connecting, loading the sound, playing it), so a server that does not answer holds up only
// that thread. The caller's thread hands it each beep and never waits for it: a beep that finds
// it still busy with the one before, or without a connection, is the windowing system's bell
// instead. Beeps never queue up.
class SystemBell final : public Bell {
public:
    // libcanberra and QApplication::beep().
    SystemBell();
    // connect runs on the worker's thread (empty: no sound server, every beep is windowBell);
    // windowBell on the caller's.
    SystemBell(SoundConnector connect, std::function<void()> windowBell);
    // Returns at once: a worker waiting on the server is left to end by itself once the server
    // answers or the client library gives up on it.
    ~SystemBell() override;
    SystemBell(const SystemBell&) = delete;
    SystemBell& operator=(const SystemBell&) = delete;

    // Starts a fresh connection on a fresh worker, so that a server that died, stopped or was
    // replaced since the last alarm is noticed, and a worker still stuck on it is left behind.
    void prepare() override;
    void ring() override;

    // Whether a beep now goes to the sound server.
    bool soundServerReady() const;

private:
    class Worker;
    SoundConnector connect_;
    std::function<void()> windowBell_;
    std::shared_ptr<Worker> worker_;
};

} // namespace platform
