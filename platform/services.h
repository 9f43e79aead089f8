// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

class Bell;
class Clock;
class MessageBoxes;
class ProgramLauncher;
class RandomSource;
class TrayHost;

// What the windows need of the platform, passed in so that tests can stand in for each. Each
// service has a header of its own, with the desktop's implementation beside it.
struct Services {
    Clock& clock;
    RandomSource& random;
    Bell& bell;
    ProgramLauncher& launcher;
    MessageBoxes& messages;
    TrayHost& tray;
};

} // namespace platform
