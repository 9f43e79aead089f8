// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "support/fakes.h"

#include <algorithm>
#include <optional>

// Each wake-up adds itself to its clock's list when made and takes itself out when destroyed, so
// FakeClock::advance only walks live wake-ups.
class FakeWakeUp final : public platform::WakeUp {
public:
    FakeWakeUp(FakeClock& clock, std::function<void()> onWake)
        : clock_(clock)
        , onWake_(std::move(onWake))
    {
        clock_.wakeUps_.push_back(this);
    }
    ~FakeWakeUp() override { std::erase(clock_.wakeUps_, this); }

    void start(int msec, Mode mode) override
    {
        // Due times count on the timers' time base, so setWallClock never moves them.
        due_ = clock_.elapsed_ + msec;
        interval_ = msec;
        mode_ = mode;
        // Among wake-ups due at the same moment, the one started earlier fires first.
        order_ = ++clock_.starts_;
    }
    void stop() override { due_.reset(); }

    std::optional<qint64> due_;
    qint64 interval_ = 0;
    Mode mode_ = Mode::Once;
    quint64 order_ = 0;

    void fire()
    {
        // The next due time is set before onWake_ runs, so a start or stop from the callback
        // stands; stepping at least 1 ms lets a zero interval still reach the target.
        if (mode_ == Mode::Repeating)
            due_ = *due_ + std::max<qint64>(interval_, 1);
        else
            due_.reset();
        onWake_();
    }

private:
    FakeClock& clock_;
    std::function<void()> onWake_;
};

FakeClock::~FakeClock() = default;

std::unique_ptr<platform::WakeUp> FakeClock::createWakeUp(std::function<void()> onWake)
{
    return std::make_unique<FakeWakeUp>(*this, std::move(onWake));
}

void FakeClock::advance(qint64 msec)
{
    const qint64 target = elapsed_ + msec;
    // The list is searched again after every firing, because a callback may start, stop, create or
    // destroy wake-ups.
    for (;;) {
        FakeWakeUp* next = nullptr;
        for (FakeWakeUp* w : wakeUps_) {
            if (!w->due_ || *w->due_ > target)
                continue;
            if (!next || *w->due_ < *next->due_ ||
                (*w->due_ == *next->due_ && w->order_ < next->order_))
                next = w;
        }
        if (!next)
            break;
        // Both clocks move by the same amount. For example, advance(2100) from 07:29:58 with a
        // 1000 ms repeating wake-up fires it at 1000 and 2000 and ends at 07:30:00.100.
        wall_ = wall_.addMSecs(*next->due_ - elapsed_);
        elapsed_ = *next->due_;
        next->fire();
    }
    wall_ = wall_.addMSecs(target - elapsed_);
    elapsed_ = target;
}

float ScriptedRandom::next()
{
    // Scripted numbers are used first, front first; the generator takes over once they run out.
    if (script.empty())
        return generator_.next();
    const float r = script.front();
    script.pop_front();
    return r;
}

bool FakeLauncher::start(const QString& program)
{
    if (!installed.contains(program) || broken.contains(program))
        return false;
    started.append(program);
    return true;
}
