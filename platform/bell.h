// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// The system beep. Neither call waits for anything outside the program.
class Bell {
public:
    virtual ~Bell() = default;
    // Gets ready to ring on time: called when ringing is about to start.
    virtual void prepare() = 0;
    // One beep, at once.
    virtual void ring() = 0;
};

} // namespace platform
