// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_clock.h"

#include <QTimer>

namespace platform {
namespace {

class TimerWakeUp final : public WakeUp {
public:
    explicit TimerWakeUp(std::function<void()> onWake)
    {
        // Precise: a one-second timer must not wander off the wall-clock second it aims at.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onWake));
    }
    void start(int msec, Mode mode) override
    {
        timer_.setSingleShot(mode == Mode::Once);
        timer_.start(msec);
    }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::unique_ptr<WakeUp> SystemClock::createWakeUp(std::function<void()> onWake)
{
    return std::make_unique<TimerWakeUp>(std::move(onWake));
}

} // namespace platform
