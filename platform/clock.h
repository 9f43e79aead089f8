// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace platform {

// A wake-up on a clock's time base: once started it calls its callback from the event loop
// after the given delay, and again every delay while repeating.
class WakeUp {
public:
    virtual ~WakeUp() = default;
    enum class Mode { Once, Repeating };
    // Replaces whatever was started before.
    virtual void start(int msec, Mode mode) = 0;
    virtual void stop() = 0;
};

// The local clock: the date and time of day, and the time base timers wait on.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<WakeUp> createWakeUp(std::function<void()> onWake) = 0;
};

} // namespace platform
