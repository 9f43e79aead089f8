// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/timer.h"

#include "platform/clock.h"

namespace forms {
namespace {

// Ticks of second-aligned timers come this long after the second turns, so that the time
// read in the tick is safely inside the new second.
constexpr int kAfterSecondMs = 2;

QDateTime startOfSecond(const QDateTime& t)
{
    return t.addMSecs(-t.time().msec());
}

} // namespace

Timer::Timer(platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , wakeUp_(clock.createWakeUp([this] { wake(); }))
{
}

Timer::~Timer() = default;

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::setInterval(int msec)
{
    if (msec == interval_)
        return;
    interval_ = msec;
    restart();
}

void Timer::restart()
{
    if (!isRunning()) {
        wakeUp_->stop();
        return;
    }
    if (!isSecondAligned()) {
        wakeUp_->start(interval_, platform::WakeUp::Mode::Repeating);
        return;
    }
    // The first tick: at the turn of a second nearest to one interval from now (the earlier of
    // two as near), never more than half an interval from where an unaligned timer ticks.
    const QDateTime now = clock_.now();
    const QDateTime target = now.addMSecs(interval_);
    const QDateTime before =
        startOfSecond(target.addMSecs(-kAfterSecondMs)).addMSecs(kAfterSecondMs);
    const QDateTime after = before.addSecs(1);
    due_ = target.msecsTo(after) < before.msecsTo(target) ? after : before;
    wakeUp_->start(int(now.msecsTo(due_)), platform::WakeUp::Mode::Once);
}

void Timer::wake()
{
    if (!isSecondAligned()) {
        emit tick();
        return;
    }
    const QDateTime now = clock_.now();
    const qint64 early = now.msecsTo(due_);
    if (early > 0 && early <= interval_) {
        // Woken before the second turned (the wall clock and the timers' time base are not
        // the same clock): wait for the rest.
        wakeUp_->start(int(early), platform::WakeUp::Mode::Once);
        return;
    }
    // Due, late, or the wall clock was set back: tick now and aim at the next turn after it.
    scheduleNextSecond(now);
    emit tick();
}

void Timer::scheduleNextSecond(const QDateTime& from)
{
    due_ = startOfSecond(from).addMSecs(interval_ + kAfterSecondMs);
    wakeUp_->start(int(from.msecsTo(due_)), platform::WakeUp::Mode::Once);
}

} // namespace forms
