// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QObject>

#include <memory>

namespace platform {
class Clock;
class WakeUp;
} // namespace platform

namespace forms {

// A window's timer: ticks every interval milliseconds while it is enabled and its interval is
// above zero. A new window's timer is enabled with interval 0, so it stays quiet until a handler
// gives it an interval.
//
// Timers whose interval is a whole number of seconds tick just after the wall-clock second
// turns, so a clock shown from their ticks never skips or repeats a second and several such
// timers share one wake-up. Their first tick comes at the turn of a second nearest to one
// interval after start.
class Timer final : public QObject {
    Q_OBJECT

public:
    Timer(platform::Clock& clock, QObject* parent);
    ~Timer() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    void setInterval(int msec);

    // Whether ticks are due: enabled with an interval above zero.
    bool isRunning() const { return enabled_ && interval_ > 0; }

signals:
    void tick();

private:
    bool isSecondAligned() const { return interval_ % 1000 == 0; }
    void restart();
    void wake();
    void scheduleNextSecond(const QDateTime& from);

    platform::Clock& clock_;
    std::unique_ptr<platform::WakeUp> wakeUp_;
    bool enabled_ = true;
    int interval_ = 0;
    QDateTime due_; // the wall-clock time of the next tick of a second-aligned timer
};

} // namespace forms
