// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/clock.h"

namespace platform {

// The desktop's clock; waits run on Qt's precise timers.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<WakeUp> createWakeUp(std::function<void()> onWake) override;
};

} // namespace platform
